{ generated }
type
  TColor = (cRed, cGreen, cBlue, cGray, cWhite);
  TColors = set of TColor;
  TInts = array[1..4] of Integer;
  TRec = record a: Integer; b: Byte; s: string; d: Double; end;
  TRecs = array[0..2] of TRec;
var
  g0: Integer;
  g1: Integer;
  g2: Int64;
  g3: Double;
  g4: string;
  g5: string;
  g6: Boolean;
  g7: TColor;
  g8: TColors;
  g9: TInts;
  g10: array of Integer;
  g11: TRec;
  g12: TRecs;
  g13: Word;
  k32: Integer;
  k33: Integer;
  k34: Integer;
  k35: Integer;

function R14(p15: Integer; p16: string; p17: Integer): Integer;
var
  l18: Integer;
  l19: string;
  k20: Integer;
  k21: Integer;
  k22: Integer;
  k23: Integer;
  k24: Integer;
begin
  Result := g9[(((StrToIntDef(l19, 7) + g11.b)) and 3) + 1];
  if ((StrToInt64(IntToStr(-920406)) div (StrToIntDef(Int64ToStr(g2), 79) or 1)) > (StrToInt64(IntToStr(g11.b)) * StrToInt64(IntToStr(g9[((22) and 3) + 1])))) then
  begin
    g12[((g9[((Trunc(g3)) and 3) + 1]) and 1)] := g11;
    if Length(l19) < 120 then Insert(Copy(Int64ToStr(StrToInt64(IntToStr(Ord(g7)))), 1, 8), l19, g0);
  end
  else
  begin
    g6 := (g2 < (Int64(26) div (-20 or 1)));
    case ((g11.a shr 29)) and 7 of
      6:
      begin
        g8 := g8 + [cGray];
        try
          p15 := (-14 - 96);
          RaiseException(erCustomError, 'boom');
        finally
          k20 := 0;
          repeat
            g7 := cWhite;
            k20 := k20 + 1;
          until k20 >= 1;
        end;
      end;
      3:
      begin
        if (65 <= StrToIntDef(Trim(Int64ToStr(g2)), 14)) then
        begin
          k21 := 0;
          repeat
            g11.s := Copy(g5, 1, 120);
            g5 := Copy(g4, 1, 120);
            p16 := Copy(g5, 1, 120);
            k21 := k21 + 1;
          until k21 >= 1;
        end;
        Mess(Int64ToStr(Int64(g1)));
        g6 := (StrToIntDef(g5, -14) > g0);
      end;
      2:
      begin
        if GetArrayLength(g10) > 0 then g10[((StrToIntDef(Copy(l19, 472795, 8), 606614)) and 255) mod GetArrayLength(g10)] := Ord(cGray);
      end;
      4:
      begin
        Mess(Copy(IntToStr(g0), (0 shl 30), 1));
        if (-110116828 < Int64(Trunc((0 / 2)))) then
        begin
          for k22 := -2 to -1 do
          begin
            g13 := 238427;
            p15 := g0;
          end;
          Mess(Copy(g4, 1, 3));
        end;
      end;
      else
      begin
        g13 := g13 + 1;
        g11.b := 65535;
      end;
    end;
  end;
  Mess(IntToStr(Ord(cGreen)));
  Mess((LowerCase(StringOfChar('o', ((g1 mod p15)) and 7)) + Int64ToStr(g2)));
  try
    case ((p17 mod (((Ord(g7) - Round(g3))) or 1))) and 7 of
      5:
      begin
        Mess(g12[((StrToIntDef(g4, 81)) and 1)].s);
      end;
      7:
      begin
        for k23 := 2 to 6 do
        begin
          l19 := Copy(Int64ToStr(g2), 1, 120);
          try
            g13 := g13;
            g13 := p15;
            RaiseException(erCustomError, 'boom');
          except
            p16 := ExceptionToString(ExceptionType, ExceptionParam);
            RaiseLastException;
          end;
        end;
        p17 := p15;
      end;
      0:
      begin
        case (StrToIntDef(Copy(g4, 1, 3), 64)) and 7 of
          2:
          begin
            for k24 := 1 to 1 do
            begin
              p15 := 88;
              g3 := g3;
              g9[((g0) and 3) + 1] := p17;
            end;
            g8 := g8 - [cGreen];
            if Length(p16) < 120 then p16 := p16 + 'x';
          end;
          else
          begin
            try
              g7 := cWhite;
            except
              g5 := ExceptionToString(ExceptionType, ExceptionParam);
            end;
            if Length(g5) < 120 then Insert(Copy(IntToStr(g1), 1, 8), g5, GetArrayLength(g10));
          end;
        end;
      end;
      4:
      begin
        g12[((95) and 1)] := g11;
        Mess(IntToStr(g12[((l18) and 1)].b));
      end;
      else
      begin
        try
          p15 := (43 shr 2);
          g1 := g1 + 1;
          if (not g6 xor ((StrToInt64(IntToStr(g13)) div ((-128 * -3) or 1)) > (g2 mod (Round(g3) or 1)))) then
          begin
            l18 := 63;
          end
          else
          begin
            g13 := -2147483647;
            p15 := 69;
          end;
        except
          g5 := ExceptionToString(ExceptionType, ExceptionParam);
        end;
        l19[Length(l19)] := 'q';
        p15 := 0;
      end;
    end;
    RaiseException(erCustomError, 'boom');
  except
    p16 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
end;

function R25(p26: Integer): Integer;
var
  l27: Integer;
  l28: string;
  l29: Cardinal;
  l30: Integer;
  k31: Integer;
begin
  Result := g9[((g9[(StrToIntDef(g4, 14))]) and 3) + 1];
  g8 := g8 - [cGray];
  l28 := Copy(Int64ToStr(StrToInt64(IntToStr(p26))), 1, 120);
  g0 := g0 + 1;
  g9[(Length(g4))] := ((l29 shr 22) shl 13);
  for k31 := -1 to -1 do
  begin
    g2 := ((Int64(95) mod ((21 - g1) or 1)) mod (StrToIntDef(FloatToStr(g3), 17) or 1));
    Mess(Copy(Copy(g5, g11.a, 5), 1, 3));
  end;
  Mess((Copy(Copy(StringOfChar('q', (l27) and 7), 1, 3), 1, 3) + ((g11.s + g4) + l28)));
end;

begin
  if (StrToIntDef(Trim(StringOfChar('v', (g1) and 7)), 51) <> g11.b) then
  begin
    g4[g1] := 'q';
  end
  else
  begin
    if ((R14((StrToIntDef(g5, -2147483647) div GetArrayLength(g10)), (g11.s + g11.s), Trunc(g3)) + 56) <> (Ord(g7) + Pos('3.5', LowerCase(g4)))) then
    begin
      if Length(g4) > 1 then g4[2] := 'N';
      g9[(((g0 - g0)) and 3) + 1] := 58;
      g0 := g0 + 1;
    end;
    for k32 := -1 to 3 do
    begin
      Mess(StringOfChar('a', (63) and 7));
      g9[((Round(g3)) and 3) + 1] := g11.b;
    end;
  end;
  if (g1 <> Ord(cGray)) then
  begin
    if Length(g5) < 120 then g5 := g5 + IntToStr((-1 mod ((R14((g1 div g1), IntToStr(Length(g4)), Ord(g7))) or 1)));
  end
  else
  begin
    g7 := cWhite;
    for k33 := 2 to 6 do
    begin
      g1 := g1 + 1;
    end;
    case (Length(StringOfChar('f', (StrToIntDef(g5, 1)) and 7))) and 7 of
      1:
      begin
        g0 := 37;
        g0 := R25((GetArrayLength(g10) div (((3 or -4)) or 1)));
        g3 := g11.d;
      end;
      5:
      begin
        try
          case (g13) and 7 of
            3:
            begin
              if GetArrayLength(g10) > 0 then g10[((g0) and 255) mod GetArrayLength(g10)] := 22;
            end;
            1:
            begin
              g3 := g3;
            end;
            else
            begin
              g9[((-14) and 3) + 1] := g0;
              g5 := Copy(g5, 1, 120);
              g12[((36) and 1)] := g11;
            end;
          end;
          g6 := g6;
          g13 := R14(365991, g12[(((-1 and g0)) and 1)].s, g1);
        except
          g4 := ExceptionToString(ExceptionType, ExceptionParam);
          RaiseLastException;
        end;
        g1 := R25(82);
      end;
      else
      begin
        k34 := 0;
        while k34 < 6 do
        begin
          case (g12[((-16) and 1)].a) and 7 of
            2:
            begin
              g2 := g2;
              SetArrayLength(g10, (28) and 7);
            end;
            4:
            begin
              g9[((-1) and 3) + 1] := g1;
              if GetArrayLength(g10) > 0 then g10[((856808) and 255) mod GetArrayLength(g10)] := g0;
            end;
            5:
            begin
              g1 := -9;
            end;
            else
            begin
              g11.a := g1;
            end;
          end;
          g2 := g2;
          try
            g8 := g8;
            g11.a := g0;
            g0 := -587310;
          finally
            g9[((g1) and 3) + 1] := k34;
          end;
          k34 := k34 + 1;
        end;
        for k35 := -2 to 1 do
        begin
          g3 := (47 / 7);
          g8 := (g8 + (g8 - (g8 * [cGreen, cGreen])));
        end;
        g0 := 826387;
      end;
    end;
  end;
  try
    SetArrayLength(g10, (294737) and 7);
  finally
    try
      Mess('Hello');
      g0 := g1;
      try
        try
          g12[((g0) and 1)].d := g3;
          g2 := g2;
          g12[((g0) and 1)] := g11;
        except
          g4 := ExceptionToString(ExceptionType, ExceptionParam);
          g6 := g6;
          RaiseLastException;
        end;
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
      end;
    except
      g5 := ExceptionToString(ExceptionType, ExceptionParam);
      g8 := (g8 + g8);
    end;
  end;
  g13 := R14(25, '', (g10[g0] - 52));
  Mess(g4);
  g13 := (38 mod ((StrToIntDef(' pad ', 20)) or 1));
  Mess(IntToStr((-5 + 26)));
  if Length(g5) < 120 then g5 := g5 + IntToStr((g0 shl 7));
  g8 := g8 + [cBlue];
  Mess('end ' + IntToStr(g1) + ' ' + g5);
end.
