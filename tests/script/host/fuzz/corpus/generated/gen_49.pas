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
  g14: Integer;
  g15: SmallInt;
  k28: Integer;

procedure R16(p17: Integer);
var
  l18: Integer;
  l19: SmallInt;
begin
  case (Length((Copy(g5, Length(g4), -1) + FloatToStr(g11.d)))) and 7 of
    7:
    begin
      g0 := 773722;
    end;
  end;
end;

procedure R20(depth: Integer; p21: Integer);
var
  l22: Integer;
  l23: Cardinal;
  l24: SmallInt;
  l25: Cardinal;
begin
  if depth > 0 then
  begin
    R20(depth - 1, -11);
  end;
  if g6 then
  begin
    g8 := g8 - [cWhite];
  end
  else
  begin
    with TStringList.Create do
    try
      Add((IntToStr((-600621 shr 29)) + 'a'));
      Add(g4);
      Sorted := False;
      SaveToFile('f26.txt');
      LoadFromFile('f26.txt');
      g4 := Copy(CommaText + IntToStr(Count), 1, 120);
    finally
      Free;
    end;
    if Length(g4) < 120 then g4 := g4 + IntToStr(18);
  end;
  g9[((g0) and 3) + 1] := (Length(IntToStr((p21 shr 8))) shr 27);
  p21 := depth;
  with TFileStream.Create('d27.bin', fmCreate) do
  try
    Write(g5, Length(g5));
  finally
    Free;
  end;
  with TFileStream.Create('d27.bin', fmOpenRead) do
  try
    depth := Size;
    g5 := StringOfChar('-', Size);
    ReadBuffer(g5, Size);
  finally
    Free;
  end;
  l25 := Pos(g4, Copy(Int64ToStr(Int64(g0)), (StrToIntDef(g4, 14) shr 15), 2));
end;

begin
  g9[(45)] := g0;
  k28 := 0;
  repeat
    with TFileStream.Create('d29.bin', fmCreate) do
    try
      Write(g5, Length(g5));
    finally
      Free;
    end;
    with TFileStream.Create('d29.bin', fmOpenRead) do
    try
      g0 := Size;
      g5 := StringOfChar('-', Size);
      ReadBuffer(g5, Size);
    finally
      Free;
    end;
    R16(Ord(cGray));
    case (g0) and 7 of
      5:
      begin
        R20(3, g1);
        Mess(Copy(IntToStr(k28), (0 shl 30), 1));
      end;
      else
      begin
        g15 := Trunc(g3);
      end;
    end;
    k28 := k28 + 1;
  until k28 >= 1;
  g0 := StrToIntDef(g5, 238427);
  Mess('x y z');
  Mess(g11.s);
  Mess('end ' + IntToStr(g1) + ' ' + g4);
end.
