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
  k27: Integer;

procedure R15(p16: Integer);
var
  l17: Integer;
  l18: SmallInt;
begin
  case (Length((Copy(g5, Length(g4), -1) + FloatToStr(g11.d)))) and 7 of
    7:
    begin
      l17 := 773722;
    end;
  end;
end;

procedure R19(depth: Integer; p20: Integer);
var
  l21: Integer;
  l22: Cardinal;
  l23: SmallInt;
  l24: Cardinal;
begin
  if depth > 0 then
  begin
    R19(depth - 1, -11);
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
      SaveToFile('f25.txt');
      LoadFromFile('f25.txt');
      g4 := Copy(CommaText + IntToStr(Count), 1, 120);
    finally
      Free;
    end;
    if Length(g4) < 120 then g4 := g4 + IntToStr(18);
  end;
  g9[((l24) and 3) + 1] := (Length(IntToStr((l22 shr 8))) shr 27);
  g1 := l22;
  with TFileStream.Create('d26.bin', fmCreate) do
  try
    Write(g5, Length(g5));
  finally
    Free;
  end;
  with TFileStream.Create('d26.bin', fmOpenRead) do
  try
    depth := Size;
    g5 := StringOfChar('-', Size);
    ReadBuffer(g5, Size);
  finally
    Free;
  end;
  l23 := Pos(g4, Copy(Int64ToStr(Int64(p20)), (StrToIntDef(g4, 14) shr 15), 2));
end;

begin
  g9[(45)] := g13;
  k27 := 0;
  repeat
    with TFileStream.Create('d28.bin', fmCreate) do
    try
      Write(g5, Length(g5));
    finally
      Free;
    end;
    with TFileStream.Create('d28.bin', fmOpenRead) do
    try
      g0 := Size;
      g5 := StringOfChar('-', Size);
      ReadBuffer(g5, Size);
    finally
      Free;
    end;
    R15(Ord(cGray));
    case (g14) and 7 of
      5:
      begin
        R19(3, g0);
        Mess(Copy(IntToStr(g13), (0 shl 30), 1));
      end;
      else
      begin
        g1 := Trunc(g3);
      end;
    end;
    k27 := k27 + 1;
  until k27 >= 1;
  g0 := StrToIntDef(g5, 238427);
  Mess('x y z');
  Mess(g11.s);
  Mess('end ' + IntToStr(g1) + ' ' + g4);
end.
