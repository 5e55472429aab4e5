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
  g13: ShortInt;
  g14: Integer;
  g15: Word;
  g16: ShortInt;
  k49: Integer;
  k50: Integer;
  k51: Integer;
  k52: Integer;
  k53: Integer;
  k54: Integer;

procedure R17(p18: Double);
var
  l19: Integer;
  l20: Cardinal;
begin
  g1 := Pos(g4, Copy(Int64ToStr(Int64(g1)), (StrToIntDef(g4, 14) shr 15), 2));
  Mess(Int64ToStr(Int64(l19)));
  g6 := (StrToIntDef(g4, -14) > g14);
  l19 := g0;
end;

procedure R21(p22: Integer);
var
  l23: Integer;
  l24: SmallInt;
  l25: Cardinal;
  l26: ShortInt;
begin
  g7 := cBlue;
  try
    R17((Pos(g4, g5) / 7));
    Mess(Copy(Copy((g5 + g5), 2, 4), StrToIntDef(FloatToStr(g3), 369272), 7));
    Mess('x y z');
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
    g8 := g8 + [cGray];
    RaiseLastException;
  end;
  if Length(g5) > 1 then g5[2] := 'M';
end;

function R27(p28: Integer): Integer;
var
  l29: Integer;
  l30: string;
  k31: Integer;
  k32: Integer;
  k33: Integer;
  k34: Integer;
  k35: Integer;
begin
  Result := Length(Int64ToStr((g2 div (g0 or 1))));
  Delete(l30, g9[((Trunc(Sin((g3 / g3)))) and 3) + 1], 0);
  g11.a := Pos(IntToStr(((-8 mod ((79) or 1)) - 19)), ('abc' + Copy((l30 + l30), 1, 3)));
  case (78) and 7 of
    0:
    begin
      Mess((Trim(StringOfChar('d', (-10) and 7)) + Int64ToStr(g2)));
    end;
    5:
    begin
      Result := Result + 1;
    end;
    2:
    begin
      case ((g14 mod (((Ord(g7) - Round(g3))) or 1))) and 7 of
        5:
        begin
          Mess(g12[((StrToIntDef(l30, 81)) and 1)].s);
        end;
        7:
        begin
          for k31 := 2 to 6 do
          begin
            g4 := Copy(Int64ToStr(g2), 1, 120);
            try
              g16 := p28;
              g1 := Result;
              RaiseException(erCustomError, 'boom');
            except
              g5 := ExceptionToString(ExceptionType, ExceptionParam);
              RaiseLastException;
            end;
          end;
          g14 := p28;
        end;
        0:
        begin
          case (StrToIntDef(Copy(l30, 1, 3), 64)) and 7 of
            2:
            begin
              for k32 := 1 to 1 do
              begin
                g15 := 88;
                g3 := g3;
                g9[((g15) and 3) + 1] := l29;
              end;
              g8 := g8 - [cGreen];
              if Length(g5) < 120 then g5 := g5 + 'x';
            end;
            else
            begin
              try
                g7 := cWhite;
              except
                l30 := ExceptionToString(ExceptionType, ExceptionParam);
              end;
              if Length(g4) < 120 then Insert(Copy(IntToStr(g14), 1, 8), g4, GetArrayLength(g10));
            end;
          end;
        end;
        4:
        begin
          g12[((95) and 1)] := g11;
          Mess(IntToStr(g12[((g14) and 1)].b));
        end;
        else
        begin
          try
            R17((95 / 3));
            R17((-790853 / 0.5));
            g16 := g16 + 1;
          except
            g5 := ExceptionToString(ExceptionType, ExceptionParam);
            k33 := 0;
            while k33 < 0 do
            begin
              g6 := g6;
              k33 := k33 + 1;
            end;
          end;
          for k34 := 3 to 7 do
          begin
            g12[((p28) and 1)] := g11;
            for k35 := 3 to 4 do
            begin
              g3 := g3;
              g2 := g2;
              g13 := g13;
            end;
          end;
          p28 := p28 + 1;
        end;
      end;
    end;
  end;
end;

procedure R36(var p37: string);
var
  l38: Integer;
  l39: ShortInt;
begin
  g8 := g8 - [cWhite];
end;

function R40(p41: Integer): Integer;
var
  l42: Integer;
  l43: Integer;
  l44: string;
  l45: ShortInt;
  k46: Integer;
  k47: Integer;
  k48: Integer;
begin
  Result := Ord(cGray);
  g0 := ((g9[(StrToIntDef(g4, 14))] + GetArrayLength(g10)) - g16);
  for k46 := 6 downto 1 do
  begin
    g12[((((32767 shr 9) * 88)) and 1)].d := g3;
    if g6 then
    begin
      g8 := g8 - [cWhite];
      if Length(g5) > 1 then g5[2] := 'Q';
      g6 := (FloatToStr(g3) < FloatToStr(g3));
    end
    else
    begin
      g1 := (g14 + StrToIntDef(g4, -8));
      try
        Delete(l44, R27(g15), 4);
      except
        l44 := ExceptionToString(ExceptionType, ExceptionParam);
        k47 := 0;
        repeat
          g9[((52) and 3) + 1] := 14;
          g14 := l45;
          g2 := g2;
          k47 := k47 + 1;
        until k47 >= 1;
      end;
      if Length(g4) > 1 then g4[2] := 'X';
    end;
    if Length(l44) > 1 then l44[2] := 'N';
  end;
  g9[(((g11.a + 98)) and 3) + 1] := 58;
  for k48 := 3 downto 2 do
  begin
    if Length(g4) < 120 then g4 := g4 + Copy(g5, 1, 8);
    g11.a := R27((GetArrayLength(g10) shl 17));
    g11.a := 68;
  end;
end;

begin
  g2 := g2;
  for k49 := 2 to 6 do
  begin
    k50 := 0;
    repeat
      try
        g4[k49] := 'q';
        k51 := 0;
        repeat
          g11.d := g3;
          g9[((44) and 3) + 1] := 63;
          k51 := k51 + 1;
        until k51 >= 4;
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
        Delete(g5, (g14 + 68), 1);
      end;
      for k52 := 7 downto 2 do
      begin
        g12[((-11) and 1)].d := Cos(g3);
      end;
      k50 := k50 + 1;
    until k50 >= 6;
    g12[(((g13 div ((Ord(g7)) or 1))) and 1)] := g11;
  end;
  SetArrayLength(g10, (g0) and 7);
  for k53 := 3 downto 2 do
  begin
    g12[((g10[Ord(cGreen)]) and 1)] := g11;
    for k54 := 0 to 5 do
    begin
      g8 := [cWhite, cGray];
      if Length(g4) < 120 then g4 := g4 + IntToStr(g9[(((-16 div g0)) and 3) + 1]);
    end;
    g12[((Round((g13 / 3))) and 1)].a := 36;
  end;
  g6 := ((g3 - g3) <= (-187.22 - Sqrt((-128 / 3))));
  g15 := R27(g0);
  g15 := R40(82);
  Mess('end ' + IntToStr(g14) + ' ' + g5);
end.
