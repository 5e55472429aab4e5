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
  k31: Integer;
  k32: Integer;

function R14(p15: Integer; var p16: TRec; p17: Integer): Integer;
var
  l18: Integer;
  l19: Integer;
  l20: string;
begin
  Result := g9[(((StrToIntDef(g4, 66) and g11.b)) and 3) + 1];
  g7 := cWhite;
end;

procedure R21(p22: Int64; p23: Integer);
var
  l24: Integer;
  l25: ShortInt;
begin
  g4[(g11.a + -7)] := 'q';
  if Length(g4) < 120 then g4 := g4 + IntToStr(R14(-399621, g11, GetArrayLength(g10)));
  g4 := Copy(g12[((Length(IntToStr((g1 shr 8)))) and 1)].s, 1, 120);
end;

procedure R26(p27: Integer);
var
  l28: Integer;
  l29: SmallInt;
begin
  with TFileStream.Create('d30.bin', fmCreate) do
  try
    Write(g5, Length(g5));
  finally
    Free;
  end;
  with TFileStream.Create('d30.bin', fmOpenRead) do
  try
    g1 := Size;
    g5 := StringOfChar('-', Size);
    ReadBuffer(g5, Size);
  finally
    Free;
  end;
  g1 := Pos(g4, Copy(Int64ToStr(Int64(g1)), (StrToIntDef(g4, 14) shr 15), 2));
  Mess(Int64ToStr(Int64(g0)));
  g6 := (StrToIntDef(g4, -14) > p27);
  l28 := g13;
  g9[((GetArrayLength(g10)) and 3) + 1] := StrToIntDef(Copy(StringOfChar('z', (g1) and 7), Round(g3), 8), 606614);
end;

begin
  R21(48057772724, ((g1 + 369272) * -7));
  g2 := StrToInt64(IntToStr(g1));
  Mess(StringOfChar('q', (52) and 7));
  g1 := g1;
  if (cGreen in g8) then
  begin
    k32 := 0;
    while k32 < 1 do
    begin
      g4 := Copy(IntToStr(R14(Length(IntToStr(22)), g11, ((k32 or 78) and (13 - 19)))), 1, 120);
      k32 := k32 + 1;
    end;
    Mess(IntToStr(Ord(cGreen)));
  end
  else
  begin
    k31 := 0;
    while k31 < 0 do
    begin
      g5 := Copy(g5, 1, 120);
      g11.b := 65535;
      Delete(g4, g9[((Trunc(g3)) and 3) + 1], 0);
      k31 := k31 + 1;
    end;
  end;
  if Length(g5) < 120 then Insert(Copy(Int64ToStr(((Int64(g1) mod (Ord(g7) or 1)) * ((g2 + g2) - StrToInt64(IntToStr(91))))), 1, 8), g5, g9[(((g1 * R14(g1, g11, (g1 mod ((StrToIntDef(g5, -942801)) or 1))))) and 3) + 1]);
  Mess('end ' + IntToStr(g0) + ' ' + g5);
end.
