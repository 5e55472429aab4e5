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
  g14: SmallInt;
  g15: Word;
  g16: Integer;
  k23: Integer;

procedure R17(p18: Integer; var p19: TRec);
var
  l20: Integer;
  l21: SmallInt;
begin
  g3 := Sin(((StrToIntDef(g5, 66) and g11.b) / 3));
end;

begin
  try
    if Length(g4) < 120 then Insert(Copy('3.5', 1, 8), g4, -20);
  finally
    g4[(g11.a + -7)] := 'q';
  end;
  if Length(g4) < 120 then g4 := g4 + IntToStr(18);
  g15 := ((Length(IntToStr(-32768)) shr 27) - 96);
  g5[g1] := 'q';
  g1 := g16;
  with TFileStream.Create('d22.bin', fmCreate) do
  try
    Write(g5, Length(g5));
  finally
    Free;
  end;
  with TFileStream.Create('d22.bin', fmOpenRead) do
  try
    g1 := Size;
    g5 := StringOfChar('-', Size);
    ReadBuffer(g5, Size);
  finally
    Free;
  end;
  g1 := Pos(g4, Copy(Int64ToStr(Int64(g1)), (StrToIntDef(g4, 14) shr 15), 2));
  Mess(Int64ToStr(Int64(g0)));
  g6 := (StrToIntDef(g4, -14) > g14);
  g15 := g13;
  g9[((GetArrayLength(g10)) and 3) + 1] := StrToIntDef(Copy(StringOfChar('z', (g1) and 7), Round(g3), 8), 606614);
  g8 := g8 - [cBlue];
  if g6 then
  begin
    k23 := 0;
    while k23 < 0 do
    begin
      g14 := Trunc(g3);
      k23 := k23 + 1;
    end;
    g15 := StrToIntDef(g5, 238427);
    Mess('x y z');
  end;
  with TFileStream.Create('d24.bin', fmCreate) do
  try
    Write(g4, Length(g4));
  finally
    Free;
  end;
  with TFileStream.Create('d24.bin', fmOpenRead) do
  try
    g1 := Size;
    g4 := StringOfChar('-', Size);
    ReadBuffer(g4, Size);
  finally
    Free;
  end;
  Mess('end ' + IntToStr(g0) + ' ' + g4);
end.
