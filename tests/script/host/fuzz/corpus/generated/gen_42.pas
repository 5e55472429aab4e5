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
  k51: Integer;
  k52: Integer;
  k53: Integer;
  k54: Integer;

procedure R14(depth: Integer; p15: Integer);
var
  l16: Integer;
  l17: Integer;
  l18: string;
  l19: Byte;
  l20: SmallInt;
begin
  if depth > 0 then
  begin
    R14(depth - 1, 25);
  end;
  case (Length((Copy(g5, Length(l18), -1) + FloatToStr(g11.d)))) and 7 of
    7:
    begin
      g0 := 773722;
    end;
  end;
end;

procedure R21(depth: Integer; p22: Integer);
var
  l23: Integer;
  l24: Cardinal;
  l25: SmallInt;
  l26: Cardinal;
begin
  if depth > 0 then
  begin
    R21(depth - 1, -11);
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
      SaveToFile('f27.txt');
      LoadFromFile('f27.txt');
      g4 := Copy(CommaText + IntToStr(Count), 1, 120);
    finally
      Free;
    end;
    if Length(g4) < 120 then g4 := g4 + IntToStr(18);
  end;
  g9[((l25) and 3) + 1] := (Length(IntToStr((p22 shr 8))) shr 27);
  p22 := l23;
  with TFileStream.Create('d28.bin', fmCreate) do
  try
    Write(g5, Length(g5));
  finally
    Free;
  end;
  with TFileStream.Create('d28.bin', fmOpenRead) do
  try
    l23 := Size;
    g5 := StringOfChar('-', Size);
    ReadBuffer(g5, Size);
  finally
    Free;
  end;
  g1 := Pos(g4, Copy(Int64ToStr(Int64(g1)), (StrToIntDef(g4, 14) shr 15), 2));
end;

procedure R29(depth: Integer);
var
  l30: Integer;
  l31: Integer;
  l32: Integer;
  k34: Integer;
  k35: Integer;
  k37: Integer;
begin
  if depth > 0 then
  begin
    R29(depth - 1);
  end;
  with TFileStream.Create('d33.bin', fmCreate) do
  try
    Write(g5, Length(g5));
  finally
    Free;
  end;
  with TFileStream.Create('d33.bin', fmOpenRead) do
  try
    depth := Size;
    g5 := StringOfChar('-', Size);
    ReadBuffer(g5, Size);
  finally
    Free;
  end;
  g0 := ((((25 * 88) - 56) shr 8) mod ((g13) or 1));
  try
    R21(2, 92);
    k34 := 0;
    repeat
      for k35 := -2 to -1 do
      begin
        g3 := 111.85;
        g12[((52) and 1)] := g11;
      end;
      with TFileStream.Create('d36.bin', fmCreate) do
      try
        Write(g4, Length(g4));
      finally
        Free;
      end;
      with TFileStream.Create('d36.bin', fmOpenRead) do
      try
        depth := Size;
        g4 := StringOfChar('-', Size);
        ReadBuffer(g4, Size);
      finally
        Free;
      end;
      k34 := k34 + 1;
    until k34 >= 5;
    l31 := l31 + 1;
    RaiseException(erCustomError, 'custom');
  finally
    k37 := 0;
    while k37 < 0 do
    begin
      g5 := Copy(g5, 1, 120);
      g11.b := 65535;
      Delete(g4, g9[((Trunc(g3)) and 3) + 1], 0);
      k37 := k37 + 1;
    end;
  end;
  if Length(g5) < 120 then Insert(Copy(Int64ToStr(StrToInt64(IntToStr(Ord(g7)))), 1, 8), g5, g0);
end;

function R38(depth: Integer; p39: Double; p40: Integer; var p41: TRec): Integer;
var
  l42: Integer;
  l43: Cardinal;
  l44: Byte;
  l45: Cardinal;
begin
  Result := (Length(IntToStr(l45)) div ((StrToIntDef(Int64ToStr(g2), 79)) or 1));
  if depth > 0 then
  begin
    Result := Result xor R38(depth - 1, g3, g9[((StrToIntDef(g4, 976311)) and 3) + 1], p41);
  end;
  R14(1, 35);
  g7 := cWhite;
  g8 := g8 - [cWhite];
  if Length(g5) < 120 then Insert(Copy(StringOfChar('b', (l45) and 7), 1, 8), g5, Ord(g7));
  g6 := (cBlue in [cRed, cRed, cBlue]);
  g8 := g8 + [cGray];
end;

function R46(var p47: TRec; p48: Int64): Integer;
var
  l49: Integer;
begin
  Result := StrToIntDef(g5, 88);
  R29(1);
  g13 := Trunc(g3);
  g4[StrToIntDef(g5, -583030)] := 'q';
end;

begin
  g0 := 17;
  g9[(((4 + ((73 and -13) - g13))) and 3) + 1] := (((g0 shl 11) mod (((Trunc(g3) + g13)) or 1)) shl 15);
  g7 := cRed;
  g8 := g8 - [cWhite];
  with TFileStream.Create('d50.bin', fmCreate) do
  try
    Write(g4, Length(g4));
  finally
    Free;
  end;
  with TFileStream.Create('d50.bin', fmOpenRead) do
  try
    g1 := Size;
    g4 := StringOfChar('-', Size);
    ReadBuffer(g4, Size);
  finally
    Free;
  end;
  try
    R21(2, Length(UpperCase(g4)));
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  g13 := g13 + 1;
  try
    Mess(g5);
    R14(0, (Round(g3) shr 2));
    RaiseException(erCustomError, '');
  finally
    if ((StringOfChar('d', ((255 - g13)) and 7) > IntToStr(Ord(g7))) or not g6) then
    begin
      for k51 := 3 to 7 do
      begin
        g12[((g0) and 1)] := g11;
        for k52 := 3 to 4 do
        begin
          g3 := g3;
          g2 := g2;
          g13 := g13;
        end;
      end;
    end
    else
    begin
      R21(2, Ord(g7));
      g0 := StrToIntDef('', 83);
    end;
  end;
  for k53 := 1 to 3 do
  begin
    g1 := g1 + 1;
    g0 := g0 + 1;
  end;
  g1 := ((g9[(StrToIntDef(g5, 14))] + GetArrayLength(g10)) - g1);
  for k54 := 6 downto 1 do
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
      g0 := (k54 + StrToIntDef(g5, -8));
      try
        Delete(g5, R38(2, g3, g9[((g0 - 8))], g11), 4);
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
