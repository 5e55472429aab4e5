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
  g13: Integer;
  k45: Integer;
  k46: Integer;

procedure R14(depth: Integer);
var
  l15: Integer;
  l16: Word;
begin
  if depth > 0 then
  begin
    R14(depth - 1);
  end;
  g1 := g1 + 1;
  l16 := 22;
  g8 := g8 - [cGreen];
  try
    g2 := 9581667084;
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  Mess(Int64ToStr(47727847310));
end;

procedure R17(depth: Integer; p18: Double; p19: Integer; var p20: Integer);
var
  l21: Integer;
begin
  if depth > 0 then
  begin
    R17(depth - 1, g3, g9[((255) and 3) + 1], g13);
    R17(depth - 1, ((p20 div ((depth) or 1)) / 3), 773722, l21);
  end;
  if g6 then
  begin
    R14(3);
  end;
end;

procedure R22(var p23: TRec; p24: Double);
var
  l25: Integer;
  l26: Integer;
  l27: Integer;
begin
  R14(2);
end;

function R28(p29: Integer; var p30: Integer; p31: Integer): Integer;
var
  l32: Integer;
  l33: SmallInt;
  l34: string;
  l35: string;
begin
  Result := GetArrayLength(g10);
  p31 := 18;
  g1 := ((Length(IntToStr(-32768)) shr 27) - 96);
  l35[l32] := 'q';
  g1 := p31;
  with TFileStream.Create('d36.bin', fmCreate) do
  try
    Write(l35, Length(l35));
  finally
    Free;
  end;
  with TFileStream.Create('d36.bin', fmOpenRead) do
  try
    p31 := Size;
    l35 := StringOfChar('-', Size);
    ReadBuffer(l35, Size);
  finally
    Free;
  end;
end;

function R37(p38: Integer): Integer;
var
  l39: Integer;
  l40: Cardinal;
  l41: SmallInt;
  l42: string;
  l43: Integer;
begin
  Result := 52;
  R17(1, g3, (g0 div ((Result) or 1)), l39);
  with TStringList.Create do
  try
    Add(Copy(g12[(((R28(Round(g3), g1, Result) + (-19 mod ((l39) or 1)))) and 1)].s, 1, 3));
    Add(g4);
    Sorted := False;
    SaveToFile('f44.txt');
    LoadFromFile('f44.txt');
    g4 := Copy(CommaText + IntToStr(Count), 1, 120);
  finally
    Free;
  end;
  Mess(Copy(IntToStr(l43), (0 shl 30), 1));
end;

begin
  Mess(Copy(Copy(StringOfChar('e', ((g13 - 30)) and 7), (Trunc(g3) - -11), 2), StrToIntDef(FloatToStr((g3 - g3)), 369272), 7));
  if (Copy(Int64ToStr((g2 * g2)), 1, 3) <> StringOfChar('l', ((StrToIntDef(g4, 976311) mod ((Ord(cGreen)) or 1))) and 7)) then
  begin
    k46 := 0;
    while k46 < 1 do
    begin
      g4 := Copy(IntToStr(R37(g9[(((g0 xor 6)) and 3) + 1])), 1, 120);
      k46 := k46 + 1;
    end;
    g1 := StrToIntDef(Int64ToStr(Int64(g1)), 79);
  end
  else
  begin
    k45 := 0;
    while k45 < 0 do
    begin
      g5 := Copy(g5, 1, 120);
      g11.b := 65535;
      Delete(g4, g9[((Trunc(g3)) and 3) + 1], 0);
      k45 := k45 + 1;
    end;
  end;
  g2 := (Int64(g1) mod (R37(StrToIntDef(IntToStr(g0), -942801)) or 1));
  g2 := ((Int64(GetArrayLength(g10)) mod (Ord(g7) or 1)) * StrToInt64(IntToStr((g0 + Trunc(g3)))));
  g6 := (cGray in g8);
  try
    R22(g11, g12[((Round(g3)) and 1)].d);
    g8 := ((g8 * (g8 + g8)) + (g8 + g8));
  finally
    g9[(((g9[((g1) and 3) + 1] * (-16 - 94))) and 3) + 1] := ((g0 div (((88 - -936935)) or 1)) shl 15);
  end;
  if Length(g5) < 120 then Insert(Copy(IntToStr(g0), 1, 8), g5, ((g9[((GetArrayLength(g10)) and 3) + 1] + 65) shr 10));
  Mess('end ' + IntToStr(g1) + ' ' + g5);
end.
