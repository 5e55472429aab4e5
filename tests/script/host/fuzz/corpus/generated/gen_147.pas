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
  k21: Integer;
  k23: Integer;
  k24: Integer;

function R15(depth: Integer): Integer;
var
  l16: Integer;
  l17: SmallInt;
  l18: Word;
  k19: Integer;
begin
  Result := (StrToIntDef(FloatToStr(g3), 14) div ((2147483647) or 1));
  if depth > 0 then
  begin
    Result := Result + R15(depth - 1);
    Result := Result + R15(depth - 1);
  end;
  l16 := l17;
  g9[(45)] := g0;
  k19 := 0;
  repeat
    with TFileStream.Create('d20.bin', fmCreate) do
    try
      Write(g5, Length(g5));
    finally
      Free;
    end;
    with TFileStream.Create('d20.bin', fmOpenRead) do
    try
      g0 := Size;
      g5 := StringOfChar('-', Size);
      ReadBuffer(g5, Size);
    finally
      Free;
    end;
    if GetArrayLength(g10) > 0 then g10[((StrToIntDef(Copy(IntToStr(g13), Round(g3), 8), 606614)) and 255) mod GetArrayLength(g10)] := Ord(cGray);
    g7 := cBlue;
    k19 := k19 + 1;
  until k19 >= 1;
end;

begin
  g8 := g8 - [cBlue];
  if g6 then
  begin
    k21 := 0;
    while k21 < 0 do
    begin
      g1 := Trunc(g3);
      k21 := k21 + 1;
    end;
    g0 := StrToIntDef(g5, 238427);
    Mess('x y z');
  end;
  with TFileStream.Create('d22.bin', fmCreate) do
  try
    Write(g4, Length(g4));
  finally
    Free;
  end;
  with TFileStream.Create('d22.bin', fmOpenRead) do
  try
    g1 := Size;
    g4 := StringOfChar('-', Size);
    ReadBuffer(g4, Size);
  finally
    Free;
  end;
  g0 := g0 + 1;
  if (g2 > (StrToInt64(IntToStr(R15(1))) div (StrToIntDef(Int64ToStr(g2), 79) or 1))) then
  begin
    k24 := 0;
    while k24 < 1 do
    begin
      g4 := Copy(IntToStr(R15(3)), 1, 120);
      k24 := k24 + 1;
    end;
    try
      g8 := g8 + [cRed];
    finally
      if Length(g4) > 1 then g4[2] := 'P';
    end;
  end
  else
  begin
    k23 := 0;
    while k23 < 0 do
    begin
      g5 := Copy(g5, 1, 120);
      g11.b := 65535;
      Delete(g4, g9[((Trunc(g3)) and 3) + 1], 0);
      k23 := k23 + 1;
    end;
  end;
  g0 := g9[((StrToIntDef(Trim(StringOfChar('d', (-10) and 7)), 976311)) and 3) + 1];
  g2 := ((StrToInt64(IntToStr(Round(g3))) - g2) mod (R15(3) or 1));
  Mess('end ' + IntToStr(g0) + ' ' + g5);
end.
