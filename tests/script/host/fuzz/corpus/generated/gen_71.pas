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
  g14: Word;
  g15: ShortInt;
  g16: ShortInt;
  k33: Integer;
  k34: Integer;
  k36: Integer;
  k37: Integer;
  k38: Integer;
  k39: Integer;
  k43: Integer;
  k44: Integer;
  k45: Integer;
  k46: Integer;
  k47: Integer;
  k48: Integer;
  k49: Integer;
  k50: Integer;
  k51: Integer;
  k52: Integer;
  k54: Integer;
  k55: Integer;
  k56: Integer;

function R17(p18: Integer; p19: Integer): Integer;
var
  l20: Integer;
  k21: Integer;
  k22: Integer;
  k23: Integer;
  k24: Integer;
  k25: Integer;
begin
  Result := g9[(((StrToIntDef(g5, 7) + g11.b)) and 3) + 1];
  if ((StrToInt64(IntToStr(-920406)) div (StrToIntDef(Int64ToStr(g2), 79) or 1)) > (StrToInt64(IntToStr(g11.b)) * StrToInt64(IntToStr(g9[((22) and 3) + 1])))) then
  begin
    g12[((g9[((Trunc(g3)) and 3) + 1]) and 1)] := g11;
    if Length(g5) < 120 then Insert(Copy(Int64ToStr(StrToInt64(IntToStr(Ord(g7)))), 1, 8), g5, g15);
  end
  else
  begin
    g6 := (g2 < (Int64(26) div (-20 or 1)));
    case ((g11.a shr 29)) and 7 of
      6:
      begin
        g8 := g8 + [cGray];
        try
          g15 := (-14 - 96);
          RaiseException(erCustomError, 'boom');
        finally
          k21 := 0;
          repeat
            g7 := cWhite;
            k21 := k21 + 1;
          until k21 >= 1;
        end;
      end;
      3:
      begin
        if (65 <= StrToIntDef(Trim(Int64ToStr(g2)), 14)) then
        begin
          k22 := 0;
          repeat
            g11.s := Copy(g5, 1, 120);
            g5 := Copy(g4, 1, 120);
            g4 := Copy(g5, 1, 120);
            k22 := k22 + 1;
          until k22 >= 1;
        end;
        Mess(Int64ToStr(Int64(g0)));
        g6 := (StrToIntDef(g5, -14) > p19);
      end;
      2:
      begin
        if GetArrayLength(g10) > 0 then g10[((StrToIntDef(Copy(g5, 472795, 8), 606614)) and 255) mod GetArrayLength(g10)] := Ord(cGray);
      end;
      4:
      begin
        Mess(Copy(IntToStr(p19), (0 shl 30), 1));
        if (-110116828 < Int64(Trunc((0 / 2)))) then
        begin
          for k23 := -2 to -1 do
          begin
            g0 := 238427;
            l20 := Result;
          end;
          Mess(Copy(g4, 1, 3));
        end;
      end;
      else
      begin
        g1 := g1 + 1;
        g11.b := 65535;
      end;
    end;
  end;
  Mess(IntToStr(Ord(cGreen)));
  Mess((LowerCase(StringOfChar('o', ((g14 mod g1)) and 7)) + Int64ToStr(g2)));
  try
    case ((l20 mod (((Ord(g7) - Round(g3))) or 1))) and 7 of
      5:
      begin
        Mess(g12[((StrToIntDef(g4, 81)) and 1)].s);
      end;
      7:
      begin
        for k24 := 2 to 6 do
        begin
          g5 := Copy(Int64ToStr(g2), 1, 120);
          try
            g13 := p18;
            g13 := g0;
            RaiseException(erCustomError, 'boom');
          except
            g4 := ExceptionToString(ExceptionType, ExceptionParam);
            RaiseLastException;
          end;
        end;
        Result := p19;
      end;
      0:
      begin
        case (StrToIntDef(Copy(g4, 1, 3), 64)) and 7 of
          2:
          begin
            for k25 := 1 to 1 do
            begin
              g16 := 88;
              g3 := g3;
              g9[((p19) and 3) + 1] := g14;
            end;
            g8 := g8 - [cGreen];
            if Length(g4) < 120 then g4 := g4 + 'x';
          end;
          else
          begin
            try
              g7 := cWhite;
            except
              g5 := ExceptionToString(ExceptionType, ExceptionParam);
            end;
            if Length(g5) < 120 then Insert(Copy(IntToStr(g14), 1, 8), g5, GetArrayLength(g10));
          end;
        end;
      end;
      4:
      begin
        g12[((95) and 1)] := g11;
        Mess(IntToStr(g12[((g0) and 1)].b));
      end;
      else
      begin
        try
          Result := (43 shr 2);
          g1 := g1 + 1;
          if (not g6 xor ((StrToInt64(IntToStr(p19)) div ((-128 * -3) or 1)) > (g2 mod (Round(g3) or 1)))) then
          begin
            g15 := 63;
          end
          else
          begin
            g1 := -2147483647;
            g14 := 69;
          end;
        except
          g5 := ExceptionToString(ExceptionType, ExceptionParam);
        end;
        g5[Length(g5)] := 'q';
        g14 := 0;
      end;
    end;
    RaiseException(erCustomError, 'boom');
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
end;

function R26(p27: Integer): Integer;
var
  l28: Integer;
  l29: string;
  l30: Cardinal;
  l31: Integer;
  k32: Integer;
begin
  Result := g9[((g9[(StrToIntDef(g4, 14))]) and 3) + 1];
  g8 := g8 - [cGray];
  l29 := Copy(Int64ToStr(StrToInt64(IntToStr(g15))), 1, 120);
  l30 := l30 + 1;
  g9[(Length(g4))] := ((l28 shr 22) shl 13);
  for k32 := -1 to -1 do
  begin
    g2 := ((Int64(95) mod ((21 - g15) or 1)) mod (StrToIntDef(FloatToStr(g3), 17) or 1));
    Mess(Copy(Copy(g5, g11.a, 5), 1, 3));
  end;
  Mess((Copy(Copy(StringOfChar('q', (p27) and 7), 1, 3), 1, 3) + ((g11.s + g4) + l29)));
end;

begin
  if ((g3 <= 54.45) or ((StrToIntDef(g4, 10) shr 30) <= (Length(g5) shr 3))) then
  begin
    try
      g0 := R26((g14 or Ord(g7)));
    except
      g5 := ExceptionToString(ExceptionType, ExceptionParam);
      g0 := (g9[((g1) and 3) + 1] div ((798409) or 1));
    end;
    if Length(g4) < 120 then g4 := g4 + 'x';
  end
  else
  begin
    if ((R17((StrToIntDef(g5, -2147483647) div GetArrayLength(g10)), StrToIntDef(g11.s, 65535)) + 56) <> (Ord(g7) + Pos('3.5', LowerCase(g4)))) then
    begin
      if Length(g4) > 1 then g4[2] := 'N';
      g9[(((g0 - g14)) and 3) + 1] := 58;
      g0 := g0 + 1;
    end;
    Mess((g11.s + Copy(StringOfChar('g', (g15) and 7), (70 div ((g14) or 1)), 7)));
  end;
  try
    for k33 := 3 downto 2 do
    begin
      g12[((g10[35]) and 1)] := g11;
      for k34 := 0 to 5 do
      begin
        g8 := [cWhite, cGray];
        if Length(g4) < 120 then g4 := g4 + IntToStr(g9[((k34) and 3) + 1]);
      end;
      try
        with TFileStream.Create('d35.bin', fmCreate) do
        try
          Write(g4, Length(g4));
        finally
          Free;
        end;
        with TFileStream.Create('d35.bin', fmOpenRead) do
        try
          k33 := Size;
          g4 := StringOfChar('-', Size);
          ReadBuffer(g4, Size);
        finally
          Free;
        end;
      except
        g4 := ExceptionToString(ExceptionType, ExceptionParam);
        g2 := StrToInt64(IntToStr(g13));
      end;
    end;
    RaiseException(erCustomError, 'custom');
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  g15 := R17(365991, g1);
  g8 := g8 + [cWhite];
  case (GetArrayLength(g10)) and 7 of
    1:
    begin
      g15 := R26(g0);
      g15 := R26(82);
    end;
    else
    begin
      k36 := 0;
      while k36 < 6 do
      begin
        case (g12[((-16) and 1)].a) and 7 of
          2:
          begin
            if Length(g4) < 120 then Insert(Copy(g12[((g16) and 1)].s, 1, 8), g4, (g1 shr 6));
            g3 := g12[((-6) and 1)].d;
          end;
          4:
          begin
            g13 := g13 + 1;
          end;
          1:
          begin
            g1 := g12[((k36) and 1)].b;
            g2 := g2;
          end;
          else
          begin
            Mess(StringOfChar('m', (79) and 7));
            g13 := R17(g12[((22) and 1)].a, Ord(cWhite));
            try
              g12[((g1) and 1)] := g11;
              g15 := -128;
            except
              g5 := ExceptionToString(ExceptionType, ExceptionParam);
              RaiseLastException;
            end;
          end;
        end;
        g5[(Length(g4) * g9[((g0) and 3) + 1])] := 'q';
        try
          g14 := 826387;
          RaiseException(erCustomError, 'boom');
        finally
          g8 := g8 + [cGray];
        end;
        k36 := k36 + 1;
      end;
      k37 := 0;
      while k37 < 2 do
      begin
        g1 := g1 + 1;
        g14 := R17((Length(g4) - g1), Ord(g7));
        if Length(g4) < 120 then g4 := g4 + ' ';
        k37 := k37 + 1;
      end;
      g0 := R17(g1, GetArrayLength(g10));
    end;
  end;
  g2 := g2;
  case (82) and 7 of
    5:
    begin
      g11.a := g9[((g1) and 3) + 1];
      g16 := g14;
      if (g9[((g11.b) and 3) + 1] > Round(g11.d)) then
      begin
        try
          Delete(g4, Round(g3), 3);
        except
          g4 := ExceptionToString(ExceptionType, ExceptionParam);
          g5[GetArrayLength(g10)] := 'q';
        end;
      end;
    end;
    2:
    begin
      if Length(g4) < 120 then g4 := g4 + IntToStr(-2);
      k38 := 0;
      while k38 < 3 do
      begin
        if (g3 < ((Ord(g7) + 88) / 7)) then
        begin
          Mess(Copy(g5, 1, 3));
        end;
        Mess(Trim(StringOfChar('x', (g16) and 7)));
        k38 := k38 + 1;
      end;
      g2 := (g2 * 88069193964);
    end;
    6:
    begin
      for k39 := -3 to 0 do
      begin
        g8 := g8 + [cBlue];
      end;
      case (g9[(g16)]) and 7 of
        2:
        begin
          g3 := ((68 / 3) - Cos(g3));
          with TFileStream.Create('d40.bin', fmCreate) do
          try
            Write(g4, Length(g4));
          finally
            Free;
          end;
          with TFileStream.Create('d40.bin', fmOpenRead) do
          try
            g1 := Size;
            g4 := StringOfChar('-', Size);
            ReadBuffer(g4, Size);
          finally
            Free;
          end;
        end;
        4:
        begin
          g8 := g8 - [cGreen];
          g2 := (StrToInt64(IntToStr(g0)) - (g2 mod (g16 or 1)));
          g7 := cBlue;
        end;
        7:
        begin
          g1 := R17(Round(g3), StrToIntDef(g5, 81));
          try
            g1 := g1 + 1;
            g3 := Sqrt(g3);
          except
            g4 := ExceptionToString(ExceptionType, ExceptionParam);
            g8 := (g8 * g8);
          end;
          with TStringList.Create do
          try
            Add(g5);
            Add(g4);
            Sorted := True;
            SaveToFile('f41.txt');
            LoadFromFile('f41.txt');
            g4 := Copy(CommaText + IntToStr(Count), 1, 120);
          finally
            Free;
          end;
        end;
        6:
        begin
          g5 := Copy(FloatToStr(g3), 1, 120);
          with TMemoryStream.Create do
          try
            Write(g5, Length(g5));
            Position := 1;
            g1 := Size;
            g5 := StringOfChar(' ', ((g0 + g9[((g15) and 3) + 1])) and 7);
            g1 := Read(g5, Length(g5));
          finally
            Free;
          end;
          case (Ord(g7)) and 7 of
            2:
            begin
              g9[((31) and 3) + 1] := 38;
              g15 := g15 + 1;
            end;
            0:
            begin
              if Length(g5) > 1 then g5[2] := 'X';
              g2 := StrToInt64(IntToStr(g0));
            end;
            5:
            begin
              g16 := Ord(cBlue);
              g16 := R26((g13 shr 25));
              g16 := R17(g12[((StrToIntDef(g4, 839522)) and 1)].b, g15);
            end;
            1:
            begin
              Mess(StringOfChar('b', (20) and 7));
            end;
            else
            begin
              if (Copy(UpperCase(g12[((11) and 1)].s), 1, 3) > g11.s) then
              begin
                g9[((-3) and 3) + 1] := g14;
              end;
              g0 := R26((g0 + 13));
            end;
          end;
        end;
        else
        begin
          try
            try
              g16 := 66;
              g9[((g14) and 3) + 1] := 71;
            except
              g5 := ExceptionToString(ExceptionType, ExceptionParam);
              g9[((47) and 3) + 1] := -1;
            end;
          finally
            g12[((g15) and 1)].d := (g3 - g3);
          end;
          Delete(g4, Ord(g7), 4);
          case (((g16 * 34) div ((Ord(cWhite)) or 1))) and 7 of
            6:
            begin
              k43 := 0;
              while k43 < 1 do
              begin
                g5 := Copy(g5, 1, 120);
                g4 := Copy(g4, 1, 120);
                g6 := g6;
                k43 := k43 + 1;
              end;
              try
                g12[((g1) and 1)] := g11;
                g2 := g2;
              except
                g4 := ExceptionToString(ExceptionType, ExceptionParam);
                RaiseLastException;
              end;
            end;
            4:
            begin
              Mess(LowerCase(g4));
              g0 := R26(StrToIntDef(Int64ToStr(g2), 95));
            end;
            7:
            begin
              if Length(g5) < 120 then Insert(Copy(StringOfChar('v', (g16) and 7), 1, 8), g5, g14);
              try
                g0 := g15;
                g14 := 39;
              except
                g5 := ExceptionToString(ExceptionType, ExceptionParam);
                RaiseLastException;
              end;
            end;
            2:
            begin
              k44 := 0;
              repeat
                g0 := 28;
                g6 := g6;
                g8 := (g8 - [cGray]);
                k44 := k44 + 1;
              until k44 >= 1;
              g0 := 255;
            end;
            else
            begin
              k45 := 0;
              repeat
                g11.a := g14;
                g3 := g3;
                k45 := k45 + 1;
              until k45 >= 2;
            end;
          end;
        end;
      end;
      g3 := (g11.a / 3);
    end;
    4:
    begin
      try
        g13 := R26(g16);
        g15 := R17((33 div ((g12[((g1) and 1)].b) or 1)), g0);
        for k46 := 2 to 6 do
        begin
          Mess('-7');
        end;
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
      end;
      case (g16) and 7 of
        4:
        begin
          Delete(g5, (g11.b div (((g0 shr 5)) or 1)), 0);
        end;
        0:
        begin
          try
            for k47 := 2 to 6 do
            begin
              g5 := Copy(g4, 1, 120);
            end;
            Mess(IntToStr(g15));
            for k48 := 2 to 4 do
            begin
              g16 := g14;
            end;
            RaiseException(erCustomError, '');
          finally
            for k49 := 0 to 0 do
            begin
              g2 := g2;
              g1 := 3;
            end;
          end;
        end;
        5:
        begin
          g3 := Abs(g3);
          g6 := (cRed in [cGreen, cGray, cGray]);
          for k50 := -1 to -1 do
          begin
            for k51 := 3 to 7 do
            begin
              g11.s := Copy(g5, 1, 120);
              g2 := g2;
            end;
            g6 := g6;
          end;
        end;
        else
        begin
          g13 := R17(((90 mod ((65535) or 1)) div StrToIntDef(g5, -77360)), g12[(((g15 div g13)) and 1)].a);
        end;
      end;
      g14 := StrToIntDef((g4 + FloatToStr(g3)), 34);
    end;
    else
    begin
      g13 := g16;
      g15 := g15 + 1;
    end;
  end;
  if ((98 div ((GetArrayLength(g10)) or 1)) >= g12[((((g0 div ((96) or 1)) - R26(-32768))) and 1)].a) then
  begin
    case (Ord(g7)) and 7 of
      6:
      begin
        g14 := R26(R26((g0 xor (47 + 79))));
        case ((-18 mod ((g16) or 1))) and 7 of
          4:
          begin
            Delete(g5, (g14 * 83), 4);
            k52 := 0;
            repeat
              g15 := k52;
              g16 := 39;
              g7 := cGreen;
              k52 := k52 + 1;
            until k52 >= 2;
            g12[((56) and 1)] := g11;
          end;
          else
          begin
            Mess(Copy(g5, g0, 4));
          end;
        end;
      end;
      3:
      begin
        if (g14 <= R26(GetArrayLength(g10))) then
        begin
          Mess('a');
        end
        else
        begin
          if not (-237.47 < Int(g11.d)) then
          begin
            g13 := g16;
            g9[((59) and 3) + 1] := 44;
            g6 := g6;
          end
          else
          begin
            g8 := (g8 + ((g8 * [cWhite, cBlue, cRed]) + g8));
            if GetArrayLength(g10) > 0 then g10[((67) and 255) mod GetArrayLength(g10)] := 18;
            g16 := 0;
          end;
          if g6 then
          begin
            g7 := cWhite;
            g9[((93) and 3) + 1] := g0;
            g6 := g6;
          end;
          g3 := Abs(g3);
        end;
        try
          if g6 then
          begin
            g2 := g2;
          end
          else
          begin
            g12[((10) and 1)] := g11;
            g8 := (g8 * g8);
          end;
          if ((g7 in (g8 * [])) xor (g6 xor not g6)) then
          begin
            g14 := 21;
          end;
        except
          g4 := ExceptionToString(ExceptionType, ExceptionParam);
          if Length(g5) < 120 then g5 := g5 + 'abc';
        end;
      end;
      1:
      begin
        g2 := StrToInt64(IntToStr((g14 div g0)));
        g1 := ((32 mod ((g0) or 1)) xor g9[((279424) and 3) + 1]);
        with TFileStream.Create('d53.bin', fmCreate) do
        try
          Write(g5, Length(g5));
        finally
          Free;
        end;
        with TFileStream.Create('d53.bin', fmOpenRead) do
        try
          g0 := Size;
          g5 := StringOfChar('-', Size);
          ReadBuffer(g5, Size);
        finally
          Free;
        end;
      end;
      else
      begin
        if Length(g4) < 120 then g4 := g4 + Copy(Copy(Int64ToStr(g2), 1, 3), 1, 8);
        g8 := g8 - [cRed];
        k54 := 0;
        repeat
          k55 := 0;
          while k55 < 4 do
          begin
            g1 := 10;
            g9[((55) and 3) + 1] := g0;
            if GetArrayLength(g10) > 0 then g10[((k54) and 255) mod GetArrayLength(g10)] := g1;
            k55 := k55 + 1;
          end;
          g15 := GetArrayLength(g10);
          k54 := k54 + 1;
        until k54 >= 1;
      end;
    end;
    for k56 := -1 to 4 do
    begin
      try
        Delete(g4, Round(g3), 3);
        g7 := cGray;
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
      end;
      g2 := Int64((g14 - 86));
      g0 := g0 + 1;
    end;
  end;
  try
    Mess(Copy(Trim(''), g12[((74) and 1)].a, 0));
  finally
    if Length(g5) > 1 then g5[2] := 'K';
  end;
  Mess('end ' + IntToStr(g0) + ' ' + g5);
end.
