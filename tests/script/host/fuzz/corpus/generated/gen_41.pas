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
  g14: SmallInt;
  g15: Byte;
  k41: Integer;
  k42: Integer;
  k43: Integer;
  k44: Integer;
  k45: Integer;
  k46: Integer;

function R16(p17: string): Integer;
var
  l18: Integer;
begin
  Result := 80;
  g12[((Round(g11.d)) and 1)].d := (g11.d * g3);
end;

function R19(p20: Integer; var p21: string; p22: Integer): Integer;
var
  l23: Integer;
begin
  Result := 74;
  g13 := R16('');
end;

procedure R24(var p25: Integer; p26: Integer);
var
  l27: Integer;
  l28: Cardinal;
  l29: SmallInt;
  l30: Cardinal;
begin
  l28 := R16(Copy('a', (26 + l28), 5));
  g13 := g13 + 1;
end;

function R31(depth: Integer; p32: Integer): Integer;
var
  l33: Integer;
begin
  Result := GetArrayLength(g10);
  if depth > 0 then
  begin
    Result := Result xor R31(depth - 1, Ord(g7));
  end;
  g0 := ((Length(IntToStr(-32768)) shr 27) - 96);
end;

function R34(depth: Integer): Integer;
var
  l35: Integer;
  l36: Word;
  l37: ShortInt;
  l38: Cardinal;
  l39: ShortInt;
begin
  Result := Length((IntToStr(g15) + g5));
  if depth > 0 then
  begin
    Result := Result - R34(depth - 1);
  end;
  try
    g7 := cBlue;
  finally
    l37 := (Result div ((g15) or 1));
  end;
  g1 := R16(Copy(' pad ', Pos(g4, g5), 0));
  with TStringList.Create do
  try
    Add(Int64ToStr((StrToInt64(IntToStr((25 * 88))) - -18563352570)));
    Add(g4);
    Sorted := True;
    SaveToFile('f40.txt');
    LoadFromFile('f40.txt');
    g4 := Copy(CommaText + IntToStr(Count), 1, 120);
  finally
    Free;
  end;
  try
    l36 := R19(92, g5, g12[((StrToIntDef(g4, 369272)) and 1)].a);
    g3 := 111.85;
    g12[((52) and 1)] := g11;
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
end;

begin
  if not (g3 < Int(g11.d)) then
  begin
    k42 := 0;
    while k42 < 1 do
    begin
      g4 := Copy(IntToStr(R34(3)), 1, 120);
      k42 := k42 + 1;
    end;
    Delete(g5, Pos(g4, Copy(Trim(g4), 1, 3)), 3);
  end
  else
  begin
    k41 := 0;
    while k41 < 0 do
    begin
      g5 := Copy(g5, 1, 120);
      g11.b := 65535;
      Delete(g4, g9[((Trunc(g3)) and 3) + 1], 0);
      k41 := k41 + 1;
    end;
  end;
  Mess(StringOfChar('c', (Pos(StringOfChar('o', ((g14 mod g1)) and 7), g12[((StrToIntDef(g4, 976311)) and 1)].s)) and 7));
  try
    case ((g15 mod (((Ord(g7) - Round(g3))) or 1))) and 7 of
      5:
      begin
        Mess(g12[((StrToIntDef(g4, 81)) and 1)].s);
      end;
      7:
      begin
        for k43 := 2 to 6 do
        begin
          g5 := Copy(Int64ToStr(g2), 1, 120);
          try
            g13 := g13;
            g13 := g14;
            RaiseException(erCustomError, 'boom');
          except
            g4 := ExceptionToString(ExceptionType, ExceptionParam);
            RaiseLastException;
          end;
        end;
        g14 := g13;
      end;
      0:
      begin
        case (StrToIntDef(Copy(g4, 1, 3), 64)) and 7 of
          2:
          begin
            for k44 := 1 to 1 do
            begin
              g0 := 88;
              g3 := g3;
              g9[((g0) and 3) + 1] := g0;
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
          g14 := R16(g5);
          case (g13) and 7 of
            5:
            begin
              g2 := g2;
              g14 := g14;
            end;
            4:
            begin
              g14 := 69;
            end;
            0:
            begin
              g6 := g6;
            end;
            else
            begin
              g13 := 85;
            end;
          end;
          g12[((g1) and 1)] := g11;
        except
          g5 := ExceptionToString(ExceptionType, ExceptionParam);
        end;
        g3 := g3;
        g12[((g9[((6) and 3) + 1]) and 1)] := g11;
      end;
    end;
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
    g5[Length(g5)] := 'q';
  end;
  g4 := Copy(Copy(g4, Ord(g7), -1), 1, 120);
  k45 := 0;
  repeat
    g3 := g11.d;
    g12[((GetArrayLength(g10)) and 1)] := g11;
    if (g3 > (Sqrt(g3) / g11.d)) then
    begin
      Mess(g4);
    end;
    k45 := k45 + 1;
  until k45 >= 5;
  g0 := g0 + 1;
  g14 := g14 + 1;
  g9[(Length(g5))] := ((g1 shr 22) shl 13);
  for k46 := -1 to -1 do
  begin
    g2 := ((Int64(95) mod ((21 - g15) or 1)) mod (StrToIntDef(FloatToStr(g3), 17) or 1));
    Mess(Copy(Copy(g4, g11.a, 5), 1, 3));
  end;
  Mess((Copy(Copy(StringOfChar('q', (g14) and 7), 1, 3), 1, 3) + ((g11.s + g5) + g4)));
  g6 := (g5 > FloatToStr(437.58));
  g0 := R16(StringOfChar('y', (g15) and 7));
  g14 := R31(1, (-17 shl 14));
  Mess('end ' + IntToStr(g0) + ' ' + g5);
end.
