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
  g13: SmallInt;
  g14: Cardinal;
  g15: Byte;
  g16: ShortInt;
  k27: Integer;
  k29: Integer;
  k30: Integer;

function R17(p18: Integer; p19: Integer): Integer;
var
  l20: Integer;
  l21: Cardinal;
  l22: SmallInt;
  l23: string;
  l24: Integer;
  k25: Integer;
begin
  Result := 52;
  g16 := l22;
  g9[(45)] := p19;
  k25 := 0;
  repeat
    with TFileStream.Create('d26.bin', fmCreate) do
    try
      Write(g5, Length(g5));
    finally
      Free;
    end;
    with TFileStream.Create('d26.bin', fmOpenRead) do
    try
      Result := Size;
      g5 := StringOfChar('-', Size);
      ReadBuffer(g5, Size);
    finally
      Free;
    end;
    if GetArrayLength(g10) > 0 then g10[((StrToIntDef(Copy(IntToStr(l21), Round(g3), 8), 606614)) and 255) mod GetArrayLength(g10)] := Ord(cGray);
    g7 := cBlue;
    k25 := k25 + 1;
  until k25 >= 1;
end;

begin
  g8 := g8 - [cBlue];
  if g6 then
  begin
    k27 := 0;
    while k27 < 0 do
    begin
      g14 := Trunc(g3);
      k27 := k27 + 1;
    end;
    g15 := StrToIntDef(g5, 238427);
    Mess('x y z');
  end;
  with TFileStream.Create('d28.bin', fmCreate) do
  try
    Write(g4, Length(g4));
  finally
    Free;
  end;
  with TFileStream.Create('d28.bin', fmOpenRead) do
  try
    g1 := Size;
    g4 := StringOfChar('-', Size);
    ReadBuffer(g4, Size);
  finally
    Free;
  end;
  g15 := g15 + 1;
  if (cGreen in g8) then
  begin
    k30 := 0;
    while k30 < 1 do
    begin
      g4 := Copy(IntToStr(R17(Length(IntToStr(22)), ((k30 or 78) and (13 - 19)))), 1, 120);
      k30 := k30 + 1;
    end;
    Mess(IntToStr(Ord(cGreen)));
  end
  else
  begin
    k29 := 0;
    while k29 < 0 do
    begin
      g5 := Copy(g5, 1, 120);
      g11.b := 65535;
      Delete(g4, g9[((Trunc(g3)) and 3) + 1], 0);
      k29 := k29 + 1;
    end;
  end;
  if Length(g5) < 120 then Insert(Copy(Int64ToStr(((Int64(g1) mod (Ord(g7) or 1)) * ((g2 + g2) - StrToInt64(IntToStr(91))))), 1, 8), g5, g9[(((g1 * R17(g15, (g1 mod ((StrToIntDef(g5, -942801)) or 1))))) and 3) + 1]);
  g6 := (cGray in g8);
  Mess('end ' + IntToStr(g1) + ' ' + g4);
end.
