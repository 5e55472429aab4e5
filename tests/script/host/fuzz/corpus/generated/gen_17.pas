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
  g15: SmallInt;
  k24: Integer;
  k25: Integer;
  k26: Integer;

function R16(p17: Double): Integer;
var
  l18: Integer;
  k19: Integer;
begin
  Result := g1;
  try
    g12[(((Ord(g7) + StrToIntDef(g4, 51))) and 1)].a := 15;
    if GetArrayLength(g10) > 0 then g10[((91) and 255) mod GetArrayLength(g10)] := 80;
    g6 := (cWhite in (g8 - g8));
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
    g9[((74) and 3) + 1] := Length(g5);
    RaiseLastException;
  end;
  g3 := ((StrToIntDef((g4 + g5), 7) + g11.b) / 3);
  g7 := cWhite;
  k19 := 0;
  while k19 < 2 do
  begin
    g15 := ((g11.a + -7) mod ((g0) or 1));
    k19 := k19 + 1;
  end;
  if Length(g4) < 120 then g4 := g4 + IntToStr(18);
end;

procedure R20;
var
  l21: Integer;
begin
  g9[((g1) and 3) + 1] := (Length(IntToStr((g1 shr 8))) shr 27);
  g1 := l21;
  with TFileStream.Create('d22.bin', fmCreate) do
  try
    Write(g5, Length(g5));
  finally
    Free;
  end;
  with TFileStream.Create('d22.bin', fmOpenRead) do
  try
    g1 := Size;
    g5 := StringOfChar('-', Size);
    ReadBuffer(g5, Size);
  finally
    Free;
  end;
end;

begin
  g0 := 2147483647;
  if Length(g5) < 120 then Insert(Copy(g12[((g13) and 1)].s, 1, 8), g5, StrToIntDef(LowerCase(Int64ToStr(Int64(g0))), 14));
  try
    g13 := g13 + 1;
    with TStringList.Create do
    try
      Add(Copy(g12[(((-17 + g15)) and 1)].s, 1, 3));
      Add(g5);
      Sorted := False;
      SaveToFile('f23.txt');
      LoadFromFile('f23.txt');
      g5 := Copy(CommaText + IntToStr(Count), 1, 120);
    finally
      Free;
    end;
    RaiseException(erCustomError, 'custom');
  finally
    g11.b := (25 * 88);
  end;
  try
    R20;
    g0 := g0 + 1;
    k24 := 0;
    while k24 < 0 do
    begin
      g15 := Trunc(g3);
      k24 := k24 + 1;
    end;
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
    g2 := g2;
  end;
  Mess('x y z');
  Mess(g11.s);
  g13 := g13 + 1;
  g14 := g14 + 1;
  if g6 then
  begin
    k26 := 0;
    while k26 < 1 do
    begin
      g4 := Copy(IntToStr(R16(428.35)), 1, 120);
      k26 := k26 + 1;
    end;
    if Length(g4) > 1 then g4[2] := 'N';
  end
  else
  begin
    k25 := 0;
    while k25 < 0 do
    begin
      g5 := Copy(g5, 1, 120);
      g11.b := 65535;
      Delete(g4, g9[((Trunc(g3)) and 3) + 1], 0);
      k25 := k25 + 1;
    end;
  end;
  g14 := g14 + 1;
  g1 := StrToIntDef(Int64ToStr(Int64(Length(g5))), 79);
  Mess('end ' + IntToStr(g1) + ' ' + g5);
end.
