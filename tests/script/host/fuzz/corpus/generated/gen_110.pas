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
  k54: Integer;

function R14(p15: Integer; p16: Integer; p17: Integer): Integer;
var
  l18: Integer;
  k19: Integer;
  k20: Integer;
  k21: Integer;
begin
  Result := GetArrayLength(g10);
  k19 := 0;
  repeat
    g0 := ((Length(g5) shr 27) - 96);
    k19 := k19 + 1;
  until k19 >= 5;
  k20 := 0;
  repeat
    k21 := 0;
    while k21 < 2 do
    begin
      p15 := l18;
      with TFileStream.Create('d22.bin', fmCreate) do
      try
        Write(g5, Length(g5));
      finally
        Free;
      end;
      with TFileStream.Create('d22.bin', fmOpenRead) do
      try
        l18 := Size;
        g5 := StringOfChar('-', Size);
        ReadBuffer(g5, Size);
      finally
        Free;
      end;
      k21 := k21 + 1;
    end;
    k20 := k20 + 1;
  until k20 >= 1;
end;

function R23(p24: Integer): Integer;
var
  l25: Integer;
  l26: Cardinal;
  l27: SmallInt;
  l28: string;
  l29: Integer;
begin
  Result := 52;
  l26 := R14(-32768, StrToIntDef(UpperCase(g5), -1), GetArrayLength(g10));
  with TFileStream.Create('d30.bin', fmCreate) do
  try
    Write(g4, Length(g4));
  finally
    Free;
  end;
  with TFileStream.Create('d30.bin', fmOpenRead) do
  try
    p24 := Size;
    g4 := StringOfChar('-', Size);
    ReadBuffer(g4, Size);
  finally
    Free;
  end;
  l26 := (((Pos(l28, g5) + R14(Round(g3), 255, 25)) shr 8) mod ((l25) or 1));
end;

procedure R31(depth: Integer);
var
  l32: Integer;
  l33: string;
  l34: Integer;
  k36: Integer;
  k37: Integer;
begin
  if depth > 0 then
  begin
    R31(depth - 1);
  end;
  case (l32) and 7 of
    1:
    begin
      g4 := Copy(l33, 1, 120);
      Mess('x y z');
    end;
  end;
  with TFileStream.Create('d35.bin', fmCreate) do
  try
    Write(g5, Length(g5));
  finally
    Free;
  end;
  with TFileStream.Create('d35.bin', fmOpenRead) do
  try
    depth := Size;
    g5 := StringOfChar('-', Size);
    ReadBuffer(g5, Size);
  finally
    Free;
  end;
  l32 := l32 + 1;
  if (Copy(Int64ToStr((g2 * g2)), 1, 3) <> StringOfChar('l', ((StrToIntDef(g4, 976311) mod ((Ord(cGreen)) or 1))) and 7)) then
  begin
    k37 := 0;
    while k37 < 1 do
    begin
      l33 := Copy(IntToStr(R23(g9[(((depth xor 6)) and 3) + 1])), 1, 120);
      k37 := k37 + 1;
    end;
    g1 := StrToIntDef(Int64ToStr(Int64(l32)), 79);
  end
  else
  begin
    k36 := 0;
    while k36 < 0 do
    begin
      g5 := Copy(l33, 1, 120);
      g11.b := 65535;
      Delete(l33, g9[((Trunc(g3)) and 3) + 1], 0);
      k36 := k36 + 1;
    end;
  end;
end;

procedure R38(p39: Int64; p40: Double);
var
  l41: Integer;
  l42: string;
  l43: ShortInt;
  l44: ShortInt;
  l45: ShortInt;
  k46: Integer;
begin
  if (((l43 div (((88 - -936935)) or 1)) shl 15) < g9[((StrToIntDef(Copy(l42, 1, 3), 64)) and 3) + 1]) then
  begin
    if Length(g5) < 120 then Insert(Copy(IntToStr(StrToIntDef(g5, 88)), 1, 8), g5, 60);
    l41 := R23((Ord(cRed) mod ((Round(p40)) or 1)));
    l43 := l41;
  end
  else
  begin
    Mess((FloatToStr(Cos(p40)) + IntToStr((69 + l44))));
  end;
  for k46 := -3 to -4 do
  begin
    g12[((GetArrayLength(g10)) and 1)] := g11;
    g9[((4) and 3) + 1] := GetArrayLength(g10);
    g7 := cRed;
  end;
  g8 := g8 - [cWhite];
end;

function R47(p48: Integer; var p49: string): Integer;
var
  l50: Integer;
  l51: ShortInt;
  l52: Cardinal;
  l53: string;
begin
  Result := 95;
  R31(2);
  p49[g11.b] := 'q';
end;

begin
  R38(51886761550, ((g13 / 3) * g12[((g0) and 1)].d));
  g13 := g13 + 1;
  if Length(g5) > 1 then g5[2] := 'G';
  k54 := 0;
  while k54 < 0 do
  begin
    if Length(g4) < 120 then g4 := g4 + Copy(StringOfChar('o', (R23((Length(g5) xor -18))) and 7), 1, 8);
    k54 := k54 + 1;
  end;
  g3 := g3;
  Mess('end ' + IntToStr(g1) + ' ' + g4);
end.
