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
  g14: Byte;
  g15: SmallInt;
  g16: ShortInt;
  k22: Integer;

function R17(p18: Integer; p19: string; var p20: string): Integer;
var
  l21: Integer;
begin
  Result := g14;
  g11.s := Copy(IntToStr(80), 1, 120);
  g5 := Copy(Copy(Copy(p20, 1, 3), Round(g11.d), 5), 1, 120);
end;

begin
  g14 := R17(R17(Length(g5), StringOfChar('o', (74) and 7), g4), Copy(UpperCase(g5), g9[((g0) and 3) + 1], -1), g5);
  g15 := R17(g0, Copy(StringOfChar('q', (g0) and 7), 1, 3), g4);
  for k22 := 1 to 0 do
  begin
    g4[(g11.a + -7)] := 'q';
    if Length(g4) < 120 then g4 := g4 + IntToStr(R17(-399621, Copy(IntToStr(32), (-14 shl 18), 4), g4));
    Mess((g12[((g13) and 1)].s + StringOfChar('t', (GetArrayLength(g10)) and 7)));
  end;
  with TFileStream.Create('d23.bin', fmCreate) do
  try
    Write(g5, Length(g5));
  finally
    Free;
  end;
  with TFileStream.Create('d23.bin', fmOpenRead) do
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
  Mess('end ' + IntToStr(g1) + ' ' + g4);
end.
