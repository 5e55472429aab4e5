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
  k20: Integer;

function R14(var p15: string; var p16: Integer): Integer;
var
  l17: Integer;
  l18: string;
begin
  Result := StrToIntDef(('-7' + LowerCase(l18)), 66);
  with TMemoryStream.Create do
  try
    Write(p15, Length(p15));
    Position := 2;
    l17 := Size;
    p15 := StringOfChar(' ', (g12[((g0) and 1)].b) and 7);
    Result := Read(p15, Length(p15));
  finally
    Free;
  end;
  Result := Result + 1;
  p16 := GetArrayLength(g10);
  Result := Result + 1;
  g8 := g8 + [cGray];
end;

begin
  g12[((((Length(g5) shr 27) - 96)) and 1)].a := Ord(cRed);
  k20 := 0;
  while k20 < 2 do
  begin
    g1 := k20;
    with TFileStream.Create('d21.bin', fmCreate) do
    try
      Write(g5, Length(g5));
    finally
      Free;
    end;
    with TFileStream.Create('d21.bin', fmOpenRead) do
    try
      g0 := Size;
      g5 := StringOfChar('-', Size);
      ReadBuffer(g5, Size);
    finally
      Free;
    end;
    k20 := k20 + 1;
  end;
  g1 := Pos(g4, Copy(Int64ToStr(Int64(g1)), (StrToIntDef(g4, 14) shr 15), 2));
  Mess(Int64ToStr(Int64(g0)));
  g6 := (StrToIntDef(g4, -14) > g0);
  g1 := g13;
  g9[((GetArrayLength(g10)) and 3) + 1] := StrToIntDef(Copy(StringOfChar('z', (g1) and 7), Round(g3), 8), 606614);
  Mess('end ' + IntToStr(g0) + ' ' + g5);
end.
