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
  g13: Cardinal;
  g14: Integer;
  k36: Integer;

function R15(var p16: TRec; p17: Double; p18: Integer): Integer;
var
  l19: Integer;
  l20: Word;
  l21: ShortInt;
  l22: Cardinal;
  l23: ShortInt;
  k25: Integer;
begin
  Result := Length((IntToStr(p18) + g5));
  if Length(g5) < 120 then Insert(Copy(g12[((l23) and 1)].s, 1, 8), g5, StrToIntDef(LowerCase(Int64ToStr(Int64(g0))), 14));
  try
    g13 := g13 + 1;
    with TStringList.Create do
    try
      Add(Copy(g12[(((-17 + g1)) and 1)].s, 1, 3));
      Add(g5);
      Sorted := False;
      SaveToFile('f24.txt');
      LoadFromFile('f24.txt');
      g5 := Copy(CommaText + IntToStr(Count), 1, 120);
    finally
      Free;
    end;
    RaiseException(erCustomError, 'custom');
  finally
    p16.b := 255;
  end;
  Mess(Copy(IntToStr(g13), (0 shl 30), 1));
  if (g7 in []) then
  begin
    for k25 := -2 to -1 do
    begin
      p17 := -29.7;
      Mess(StringOfChar('q', (52) and 7));
    end;
    g0 := l22;
  end;
  try
    g5 := Copy(g5, 1, 120);
    p16.a := g12[((Length((g5 + g4))) and 1)].b;
    g1 := g1 + 1;
  finally
    if (g12[((Ord(cGreen)) and 1)].d > Cos(p16.d)) then
    begin
      g9[(((13 - 19)) and 3) + 1] := Pos(IntToStr(22), (g5 + g5));
    end;
  end;
  Mess((LowerCase(StringOfChar('o', ((g1 mod g1)) and 7)) + Int64ToStr(g2)));
end;

procedure R26(p27: Integer);
var
  l28: Integer;
  l29: ShortInt;
  l30: ShortInt;
  l31: Integer;
  l32: string;
begin
  Mess((g5 + IntToStr((l29 + Trunc(g3)))));
  p27 := (Length(StringOfChar('p', (GetArrayLength(g10)) and 7)) shr 9);
  g1 := R15(g11, g3, (Ord(cRed) mod (((p27 mod ((g1) or 1))) or 1)));
  g14 := l29;
end;

function R33(depth: Integer; var p34: TRec): Integer;
var
  l35: Integer;
begin
  Result := g9[(((Result shl 16)) and 3) + 1];
  if depth > 0 then
  begin
    Result := Result + R33(depth - 1, p34);
    Result := Result - R33(depth - 1, g11);
  end;
  Delete(g4, Result, 1);
  case (g12[((l35) and 1)].a) and 7 of
    3:
    begin
      g9[((4) and 3) + 1] := g9[((GetArrayLength(g10)) and 3) + 1];
      g7 := cRed;
    end;
    0:
    begin
      case (30) and 7 of
        6:
        begin
          R26(Length(UpperCase(g4)));
        end;
        7:
        begin
          g6 := (g6 and g6);
          if Length(g4) > 1 then g4[2] := 'P';
          try
            g13 := R15(g11, g3, 95);
            g14 := g14 + 1;
            if (not g6 xor ((StrToInt64(IntToStr(g13)) div ((-128 * -3) or 1)) > (g2 mod (Round(g3) or 1)))) then
            begin
              g0 := 63;
            end
            else
            begin
              l35 := -2147483647;
              g1 := 69;
            end;
          except
            g5 := ExceptionToString(ExceptionType, ExceptionParam);
          end;
        end;
      end;
    end;
    2:
    begin
      g8 := g8 - [cWhite];
    end;
    5:
    begin
      g4 := Copy(Copy(g4, Ord(g7), -1), 1, 120);
    end;
  end;
  g14 := g14 + 1;
end;

begin
  g3 := g11.d;
  g12[((GetArrayLength(g10)) and 1)] := g11;
  if (g3 > (Sqrt(g3) / g11.d)) then
  begin
    Mess(g4);
  end;
  g14 := g14 + 1;
  g0 := g0 + 1;
  g9[(Length(g5))] := ((g13 shr 22) shl 13);
  for k36 := -1 to -1 do
  begin
    g2 := ((Int64(95) mod ((21 - g0) or 1)) mod (StrToIntDef(FloatToStr(g3), 17) or 1));
    Mess(Copy(Copy(g4, g11.a, 5), 1, 3));
  end;
  Mess((Copy(Copy(StringOfChar('q', (g1) and 7), 1, 3), 1, 3) + ((g11.s + g5) + g4)));
  g6 := (g5 > FloatToStr(437.58));
  g14 := R15(g11, Int(g3), g11.b);
  g13 := R33(0, g11);
  Delete(g4, 58, 3);
  Mess('end ' + IntToStr(g0) + ' ' + g5);
end.
