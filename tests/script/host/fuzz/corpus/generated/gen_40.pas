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
  g14: Word;
  g15: SmallInt;
  k53: Integer;
  k54: Integer;
  k55: Integer;
  k56: Integer;

procedure R16(depth: Integer; p17: Integer);
var
  l18: Integer;
  l19: Integer;
  l20: string;
  l21: Byte;
  l22: SmallInt;
begin
  if depth > 0 then
  begin
    R16(depth - 1, 25);
  end;
  case (Length((Copy(g5, Length(l20), -1) + FloatToStr(g11.d)))) and 7 of
    7:
    begin
      l18 := 773722;
    end;
  end;
end;

procedure R23(depth: Integer; p24: Integer);
var
  l25: Integer;
  l26: Cardinal;
  l27: SmallInt;
  l28: Cardinal;
begin
  if depth > 0 then
  begin
    R23(depth - 1, -11);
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
      SaveToFile('f29.txt');
      LoadFromFile('f29.txt');
      g4 := Copy(CommaText + IntToStr(Count), 1, 120);
    finally
      Free;
    end;
    if Length(g4) < 120 then g4 := g4 + IntToStr(18);
  end;
  g9[((g0) and 3) + 1] := (Length(IntToStr((p24 shr 8))) shr 27);
  p24 := depth;
  with TFileStream.Create('d30.bin', fmCreate) do
  try
    Write(g5, Length(g5));
  finally
    Free;
  end;
  with TFileStream.Create('d30.bin', fmOpenRead) do
  try
    l25 := Size;
    g5 := StringOfChar('-', Size);
    ReadBuffer(g5, Size);
  finally
    Free;
  end;
  l28 := Pos(g4, Copy(Int64ToStr(Int64(g0)), (StrToIntDef(g4, 14) shr 15), 2));
end;

procedure R31(depth: Integer);
var
  l32: Integer;
  l33: Integer;
  l34: Integer;
  k36: Integer;
  k37: Integer;
  k39: Integer;
begin
  if depth > 0 then
  begin
    R31(depth - 1);
  end;
  with TFileStream.Create('d35.bin', fmCreate) do
  try
    Write(g5, Length(g5));
  finally
    Free;
  end;
  with TFileStream.Create('d35.bin', fmOpenRead) do
  try
    depth := Size;
    g5 := StringOfChar('-', Size);
    ReadBuffer(g5, Size);
  finally
    Free;
  end;
  g15 := ((((25 * 88) - 56) shr 8) mod ((depth) or 1));
  try
    R23(2, 92);
    k36 := 0;
    repeat
      for k37 := -2 to -1 do
      begin
        g3 := 111.85;
        g12[((52) and 1)] := g11;
      end;
      with TFileStream.Create('d38.bin', fmCreate) do
      try
        Write(g4, Length(g4));
      finally
        Free;
      end;
      with TFileStream.Create('d38.bin', fmOpenRead) do
      try
        depth := Size;
        g4 := StringOfChar('-', Size);
        ReadBuffer(g4, Size);
      finally
        Free;
      end;
      k36 := k36 + 1;
    until k36 >= 5;
    g15 := g15 + 1;
    RaiseException(erCustomError, 'custom');
  finally
    k39 := 0;
    while k39 < 0 do
    begin
      g5 := Copy(g5, 1, 120);
      g11.b := 65535;
      Delete(g4, g9[((Trunc(g3)) and 3) + 1], 0);
      k39 := k39 + 1;
    end;
  end;
  if Length(g5) < 120 then Insert(Copy(Int64ToStr(StrToInt64(IntToStr(Ord(g7)))), 1, 8), g5, l32);
end;

function R40(depth: Integer; p41: Double; p42: Integer; var p43: TRec): Integer;
var
  l44: Integer;
  l45: Cardinal;
  l46: Byte;
  l47: Cardinal;
begin
  Result := (Length(IntToStr(Result)) div ((StrToIntDef(Int64ToStr(g2), 79)) or 1));
  if depth > 0 then
  begin
    Result := Result xor R40(depth - 1, g3, g9[((StrToIntDef(g4, 976311)) and 3) + 1], p43);
  end;
  R16(1, 35);
  g7 := cWhite;
  g8 := g8 - [cWhite];
  if Length(g5) < 120 then Insert(Copy(StringOfChar('b', (g14) and 7), 1, 8), g5, Ord(g7));
  g6 := (cBlue in [cRed, cRed, cBlue]);
  g8 := g8 + [cGray];
end;

function R48(var p49: TRec; p50: Int64): Integer;
var
  l51: Integer;
begin
  Result := StrToIntDef(g5, 88);
  R31(1);
  g15 := Trunc(g3);
  g4[StrToIntDef(g5, -583030)] := 'q';
end;

begin
  g1 := 17;
  g9[(((4 + ((73 and -13) - g1))) and 3) + 1] := (((g14 shl 11) mod (((Trunc(g3) + g13)) or 1)) shl 15);
  g7 := cRed;
  g8 := g8 - [cWhite];
  with TFileStream.Create('d52.bin', fmCreate) do
  try
    Write(g4, Length(g4));
  finally
    Free;
  end;
  with TFileStream.Create('d52.bin', fmOpenRead) do
  try
    g1 := Size;
    g4 := StringOfChar('-', Size);
    ReadBuffer(g4, Size);
  finally
    Free;
  end;
  try
    R23(2, Length(UpperCase(g4)));
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  g15 := g15 + 1;
  try
    Mess(g5);
    R16(0, (Round(g3) shr 2));
    RaiseException(erCustomError, '');
  finally
    if ((StringOfChar('d', ((255 - g15)) and 7) > IntToStr(Ord(g7))) or not g6) then
    begin
      for k53 := 3 to 7 do
      begin
        g12[((g15) and 1)] := g11;
        for k54 := 3 to 4 do
        begin
          g3 := g3;
          g2 := g2;
          g14 := g13;
        end;
      end;
    end
    else
    begin
      R23(2, Ord(g7));
      g15 := StrToIntDef('', 83);
    end;
  end;
  for k55 := 1 to 3 do
  begin
    g14 := g14 + 1;
    g14 := g14 + 1;
  end;
  g14 := ((g9[(StrToIntDef(g5, 14))] + GetArrayLength(g10)) - g0);
  for k56 := 6 downto 1 do
  begin
    g12[((((32767 shr 9) * 88)) and 1)].d := g3;
    if g6 then
    begin
      g3 := g3;
      g2 := g2;
      if Length(g5) > 1 then g5[2] := 'X';
    end
    else
    begin
      g0 := (g14 + StrToIntDef(g5, -8));
      try
        Delete(g5, R40(2, g3, g9[((g13 - 8))], g11), 4);
      finally
        g6 := g6;
      end;
      g13 := g13 + 1;
    end;
    g8 := g8 - [cWhite];
  end;
  if Length(g4) > 1 then g4[2] := 'Q';
  g6 := (g5 > FloatToStr(437.58));
  Mess('end ' + IntToStr(g0) + ' ' + g5);
end.
