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
  g14: SmallInt;
  g15: Byte;
  g16: ShortInt;
  k57: Integer;

function R17(p18: Integer; p19: Integer; p20: Integer): Integer;
var
  l21: Integer;
  k22: Integer;
  k23: Integer;
  k24: Integer;
begin
  Result := GetArrayLength(g10);
  k22 := 0;
  repeat
    Result := ((Length(g5) shr 27) - 96);
    k22 := k22 + 1;
  until k22 >= 5;
  k23 := 0;
  repeat
    k24 := 0;
    while k24 < 2 do
    begin
      l21 := g14;
      with TFileStream.Create('d25.bin', fmCreate) do
      try
        Write(g5, Length(g5));
      finally
        Free;
      end;
      with TFileStream.Create('d25.bin', fmOpenRead) do
      try
        l21 := Size;
        g5 := StringOfChar('-', Size);
        ReadBuffer(g5, Size);
      finally
        Free;
      end;
      k24 := k24 + 1;
    end;
    k23 := k23 + 1;
  until k23 >= 1;
end;

function R26(p27: Integer): Integer;
var
  l28: Integer;
  l29: Cardinal;
  l30: SmallInt;
  l31: string;
  l32: Integer;
begin
  Result := 52;
  g14 := R17(-32768, StrToIntDef(UpperCase(g5), -1), GetArrayLength(g10));
  with TFileStream.Create('d33.bin', fmCreate) do
  try
    Write(g4, Length(g4));
  finally
    Free;
  end;
  with TFileStream.Create('d33.bin', fmOpenRead) do
  try
    p27 := Size;
    g4 := StringOfChar('-', Size);
    ReadBuffer(g4, Size);
  finally
    Free;
  end;
  g0 := (((Pos(l31, g5) + R17(Round(g3), 255, 25)) shr 8) mod ((l28) or 1));
end;

procedure R34(depth: Integer);
var
  l35: Integer;
  l36: string;
  l37: Integer;
  k39: Integer;
  k40: Integer;
begin
  if depth > 0 then
  begin
    R34(depth - 1);
  end;
  case (g15) and 7 of
    1:
    begin
      g4 := Copy(l36, 1, 120);
      Mess('x y z');
    end;
  end;
  with TFileStream.Create('d38.bin', fmCreate) do
  try
    Write(g5, Length(g5));
  finally
    Free;
  end;
  with TFileStream.Create('d38.bin', fmOpenRead) do
  try
    depth := Size;
    g5 := StringOfChar('-', Size);
    ReadBuffer(g5, Size);
  finally
    Free;
  end;
  g15 := g15 + 1;
  if (Copy(Int64ToStr((g2 * g2)), 1, 3) <> StringOfChar('l', ((StrToIntDef(g4, 976311) mod ((Ord(cGreen)) or 1))) and 7)) then
  begin
    k40 := 0;
    while k40 < 1 do
    begin
      l36 := Copy(IntToStr(R26(g9[(((l37 xor 6)) and 3) + 1])), 1, 120);
      k40 := k40 + 1;
    end;
    g13 := StrToIntDef(Int64ToStr(Int64(l35)), 79);
  end
  else
  begin
    k39 := 0;
    while k39 < 0 do
    begin
      g5 := Copy(l36, 1, 120);
      g11.b := 65535;
      Delete(l36, g9[((Trunc(g3)) and 3) + 1], 0);
      k39 := k39 + 1;
    end;
  end;
end;

procedure R41(p42: Int64; p43: Double);
var
  l44: Integer;
  l45: string;
  l46: ShortInt;
  l47: ShortInt;
  l48: ShortInt;
  k49: Integer;
begin
  if (((l48 div (((88 - -936935)) or 1)) shl 15) < g9[((StrToIntDef(Copy(l45, 1, 3), 64)) and 3) + 1]) then
  begin
    if Length(g5) < 120 then Insert(Copy(IntToStr(StrToIntDef(g5, 88)), 1, 8), g5, 60);
    g15 := R26((Ord(cRed) mod ((Round(p43)) or 1)));
    l47 := l46;
  end
  else
  begin
    Mess((FloatToStr(Cos(p43)) + IntToStr((69 + g15))));
  end;
  for k49 := -3 to -4 do
  begin
    g12[((GetArrayLength(g10)) and 1)] := g11;
    g9[((4) and 3) + 1] := GetArrayLength(g10);
    g7 := cRed;
  end;
  g8 := g8 - [cWhite];
end;

function R50(p51: Integer; var p52: string): Integer;
var
  l53: Integer;
  l54: ShortInt;
  l55: Cardinal;
  l56: string;
begin
  Result := 95;
  R34(2);
  p52[g11.b] := 'q';
end;

begin
  R41(51886761550, ((g16 / 3) * g12[((g14) and 1)].d));
  g13 := g13 + 1;
  if Length(g5) > 1 then g5[2] := 'G';
  k57 := 0;
  while k57 < 0 do
  begin
    if Length(g4) < 120 then g4 := g4 + Copy(StringOfChar('o', (R26((Length(g5) xor -18))) and 7), 1, 8);
    k57 := k57 + 1;
  end;
  g3 := g3;
  Mess('end ' + IntToStr(g1) + ' ' + g4);
end.
