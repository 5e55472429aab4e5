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
  k20: Integer;
  k22: Integer;
  k23: Integer;

function R14(depth: Integer): Integer;
var
  l15: Integer;
  l16: SmallInt;
  l17: Word;
  k18: Integer;
begin
  Result := (StrToIntDef(FloatToStr(g3), 14) div ((2147483647) or 1));
  if depth > 0 then
  begin
    Result := Result + R14(depth - 1);
    Result := Result + R14(depth - 1);
  end;
  g0 := depth;
  g9[(45)] := l16;
  k18 := 0;
  repeat
    with TFileStream.Create('d19.bin', fmCreate) do
    try
      Write(g5, Length(g5));
    finally
      Free;
    end;
    with TFileStream.Create('d19.bin', fmOpenRead) do
    try
      g0 := Size;
      g5 := StringOfChar('-', Size);
      ReadBuffer(g5, Size);
    finally
      Free;
    end;
    if GetArrayLength(g10) > 0 then g10[((StrToIntDef(Copy(IntToStr(g13), Round(g3), 8), 606614)) and 255) mod GetArrayLength(g10)] := Ord(cGray);
    g7 := cBlue;
    k18 := k18 + 1;
  until k18 >= 1;
end;

begin
  g8 := g8 - [cBlue];
  if g6 then
  begin
    k20 := 0;
    while k20 < 0 do
    begin
      g0 := Trunc(g3);
      k20 := k20 + 1;
    end;
    g1 := StrToIntDef(g5, 238427);
    Mess('x y z');
  end;
  with TFileStream.Create('d21.bin', fmCreate) do
  try
    Write(g4, Length(g4));
  finally
    Free;
  end;
  with TFileStream.Create('d21.bin', fmOpenRead) do
  try
    g1 := Size;
    g4 := StringOfChar('-', Size);
    ReadBuffer(g4, Size);
  finally
    Free;
  end;
  g1 := g1 + 1;
  if (g2 > (StrToInt64(IntToStr(R14(1))) div (StrToIntDef(Int64ToStr(g2), 79) or 1))) then
  begin
    k23 := 0;
    while k23 < 1 do
    begin
      g4 := Copy(IntToStr(R14(3)), 1, 120);
      k23 := k23 + 1;
    end;
    try
      g8 := g8 + [cRed];
    finally
      if Length(g4) > 1 then g4[2] := 'P';
    end;
  end
  else
  begin
    k22 := 0;
    while k22 < 0 do
    begin
      g5 := Copy(g5, 1, 120);
      g11.b := 65535;
      Delete(g4, g9[((Trunc(g3)) and 3) + 1], 0);
      k22 := k22 + 1;
    end;
  end;
  g13 := g9[((StrToIntDef(Trim(StringOfChar('d', (-10) and 7)), 976311)) and 3) + 1];
  g2 := ((StrToInt64(IntToStr(Round(g3))) - g2) mod (R14(3) or 1));
  Mess('end ' + IntToStr(g0) + ' ' + g5);
end.
