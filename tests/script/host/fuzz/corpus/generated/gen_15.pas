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
  g13: SmallInt;
  g14: Word;
  g15: Byte;
  g16: Integer;
  k48: Integer;
  k49: Integer;

procedure R17(depth: Integer);
var
  l18: Integer;
  l19: Word;
begin
  if depth > 0 then
  begin
    R17(depth - 1);
  end;
  l19 := l19 + 1;
  g1 := 22;
  g8 := g8 - [cGreen];
  try
    g2 := 9581667084;
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  Mess(Int64ToStr(47727847310));
end;

procedure R20(depth: Integer; p21: Double; p22: Integer; var p23: Integer);
var
  l24: Integer;
begin
  if depth > 0 then
  begin
    R20(depth - 1, g3, g9[((255) and 3) + 1], g16);
    R20(depth - 1, ((depth div ((g14) or 1)) / 3), 773722, l24);
  end;
  if g6 then
  begin
    R17(3);
  end;
end;

procedure R25(var p26: TRec; p27: Double);
var
  l28: Integer;
  l29: Integer;
  l30: Integer;
begin
  R17(2);
end;

function R31(p32: Integer; var p33: Integer; p34: Integer): Integer;
var
  l35: Integer;
  l36: SmallInt;
  l37: string;
  l38: string;
begin
  Result := GetArrayLength(g10);
  p34 := 18;
  g15 := ((Length(IntToStr(-32768)) shr 27) - 96);
  l38[g1] := 'q';
  p33 := l36;
  with TFileStream.Create('d39.bin', fmCreate) do
  try
    Write(l38, Length(l38));
  finally
    Free;
  end;
  with TFileStream.Create('d39.bin', fmOpenRead) do
  try
    p34 := Size;
    l38 := StringOfChar('-', Size);
    ReadBuffer(l38, Size);
  finally
    Free;
  end;
end;

function R40(p41: Integer): Integer;
var
  l42: Integer;
  l43: Cardinal;
  l44: SmallInt;
  l45: string;
  l46: Integer;
begin
  Result := 52;
  R20(1, g3, (p41 div ((g15) or 1)), l42);
  with TStringList.Create do
  try
    Add(Copy(g12[(((R31(Round(g3), g1, g1) + (-19 mod ((l42) or 1)))) and 1)].s, 1, 3));
    Add(g4);
    Sorted := False;
    SaveToFile('f47.txt');
    LoadFromFile('f47.txt');
    g4 := Copy(CommaText + IntToStr(Count), 1, 120);
  finally
    Free;
  end;
  Mess(Copy(IntToStr(l46), (0 shl 30), 1));
end;

begin
  Mess(Copy(Copy(StringOfChar('e', ((g13 - 30)) and 7), (Trunc(g3) - -11), 2), StrToIntDef(FloatToStr((g3 - g3)), 369272), 7));
  if (Copy(Int64ToStr((g2 * g2)), 1, 3) <> StringOfChar('l', ((StrToIntDef(g4, 976311) mod ((Ord(cGreen)) or 1))) and 7)) then
  begin
    k49 := 0;
    while k49 < 1 do
    begin
      g4 := Copy(IntToStr(R40(g9[(((g14 xor 6)) and 3) + 1])), 1, 120);
      k49 := k49 + 1;
    end;
    g15 := StrToIntDef(Int64ToStr(Int64(g15)), 79);
  end
  else
  begin
    k48 := 0;
    while k48 < 0 do
    begin
      g5 := Copy(g5, 1, 120);
      g11.b := 65535;
      Delete(g4, g9[((Trunc(g3)) and 3) + 1], 0);
      k48 := k48 + 1;
    end;
  end;
  g2 := (Int64(g1) mod (R40(StrToIntDef(IntToStr(g14), -942801)) or 1));
  g2 := ((Int64(GetArrayLength(g10)) mod (Ord(g7) or 1)) * StrToInt64(IntToStr((g14 + Trunc(g3)))));
  g6 := (cGray in g8);
  try
    R25(g11, g12[((Round(g3)) and 1)].d);
    g8 := ((g8 * (g8 + g8)) + (g8 + g8));
  finally
    g9[(((g9[((g1) and 3) + 1] * (-16 - 94))) and 3) + 1] := ((g14 div (((88 - -936935)) or 1)) shl 15);
  end;
  if Length(g5) < 120 then Insert(Copy(IntToStr(g14), 1, 8), g5, ((g9[((GetArrayLength(g10)) and 3) + 1] + 65) shr 10));
  Mess('end ' + IntToStr(g1) + ' ' + g5);
end.
