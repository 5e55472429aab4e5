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
  g13: Byte;
  g14: Integer;
  g15: Byte;
  k22: Integer;

function R16(var p17: string; var p18: Integer): Integer;
var
  l19: Integer;
  l20: string;
begin
  Result := StrToIntDef(('-7' + LowerCase(l20)), 66);
  with TMemoryStream.Create do
  try
    Write(p17, Length(p17));
    Position := 2;
    g1 := Size;
    p17 := StringOfChar(' ', (g12[((g0) and 1)].b) and 7);
    g1 := Read(p17, Length(p17));
  finally
    Free;
  end;
  g0 := g0 + 1;
  g1 := GetArrayLength(g10);
  Result := Result + 1;
  g8 := g8 + [cGray];
end;

begin
  g12[((((Length(g5) shr 27) - 96)) and 1)].a := Ord(cRed);
  k22 := 0;
  while k22 < 2 do
  begin
    g0 := k22;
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
    k22 := k22 + 1;
  end;
  g15 := Pos(g4, Copy(Int64ToStr(Int64(g0)), (StrToIntDef(g4, 14) shr 15), 2));
  Mess(Int64ToStr(Int64(g0)));
  g6 := (StrToIntDef(g4, -14) > g13);
  g15 := g14;
  g9[((GetArrayLength(g10)) and 3) + 1] := StrToIntDef(Copy(StringOfChar('z', (g0) and 7), Round(g3), 8), 606614);
  Mess('end ' + IntToStr(g0) + ' ' + g5);
end.
