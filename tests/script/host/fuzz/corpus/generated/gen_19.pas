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
  k22: Integer;
  k23: Integer;
  k24: Integer;

function R14(p15: Double): Integer;
var
  l16: Integer;
  k17: Integer;
begin
  Result := Result;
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
  k17 := 0;
  while k17 < 2 do
  begin
    Result := ((g11.a + -7) mod ((g0) or 1));
    k17 := k17 + 1;
  end;
  if Length(g4) < 120 then g4 := g4 + IntToStr(18);
end;

procedure R18;
var
  l19: Integer;
begin
  g9[((g1) and 3) + 1] := (Length(IntToStr((l19 shr 8))) shr 27);
  l19 := l19;
  with TFileStream.Create('d20.bin', fmCreate) do
  try
    Write(g5, Length(g5));
  finally
    Free;
  end;
  with TFileStream.Create('d20.bin', fmOpenRead) do
  try
    g0 := Size;
    g5 := StringOfChar('-', Size);
    ReadBuffer(g5, Size);
  finally
    Free;
  end;
end;

begin
  g13 := 2147483647;
  if Length(g5) < 120 then Insert(Copy(g12[((g1) and 1)].s, 1, 8), g5, StrToIntDef(LowerCase(Int64ToStr(Int64(g1))), 14));
  try
    g1 := g1 + 1;
    with TStringList.Create do
    try
      Add(Copy(g12[(((-17 + g1)) and 1)].s, 1, 3));
      Add(g5);
      Sorted := False;
      SaveToFile('f21.txt');
      LoadFromFile('f21.txt');
      g5 := Copy(CommaText + IntToStr(Count), 1, 120);
    finally
      Free;
    end;
    RaiseException(erCustomError, 'custom');
  finally
    g11.b := (25 * 88);
  end;
  try
    R18;
    g13 := g13 + 1;
    k22 := 0;
    while k22 < 0 do
    begin
      g0 := Trunc(g3);
      k22 := k22 + 1;
    end;
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
    g2 := g2;
  end;
  Mess('x y z');
  Mess(g11.s);
  g1 := g1 + 1;
  g1 := g1 + 1;
  if g6 then
  begin
    k24 := 0;
    while k24 < 1 do
    begin
      g4 := Copy(IntToStr(R14(428.35)), 1, 120);
      k24 := k24 + 1;
    end;
    if Length(g4) > 1 then g4[2] := 'N';
  end
  else
  begin
    k23 := 0;
    while k23 < 0 do
    begin
      g5 := Copy(g5, 1, 120);
      g11.b := 65535;
      Delete(g4, g9[((Trunc(g3)) and 3) + 1], 0);
      k23 := k23 + 1;
    end;
  end;
  g13 := g13 + 1;
  g1 := StrToIntDef(Int64ToStr(Int64(Length(g5))), 79);
  Mess('end ' + IntToStr(g1) + ' ' + g5);
end.
