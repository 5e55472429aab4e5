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
  g14: Word;
  k36: Integer;
  k38: Integer;
  k39: Integer;

procedure R15(var p16: Integer; p17: Integer; p18: Integer);
var
  l19: Integer;
  l20: string;
  l21: string;
begin
  try
    try
      g2 := 9581667084;
    except
      l20 := ExceptionToString(ExceptionType, ExceptionParam);
    end;
    RaiseException(erCustomError, 'custom');
  finally
    g12[((Round(g11.d)) and 1)].d := (g11.d * g3);
  end;
  g9[((74) and 3) + 1] := Length(g5);
  g0 := 773722;
  Mess(UpperCase(Trim(IntToStr(g11.b))));
end;

procedure R22(p23: Double; p24: Int64; var p25: string);
var
  l26: Integer;
  l27: Integer;
  l28: ShortInt;
  l29: Word;
  k30: Integer;
begin
  for k30 := 0 to 4 do
  begin
    with TMemoryStream.Create do
    try
      Write(g4, Length(g4));
      Position := 1;
      l27 := Size;
      g4 := StringOfChar(' ', (GetArrayLength(g10)) and 7);
      g1 := Read(g4, Length(g4));
    finally
      Free;
    end;
    g8 := g8 + [cGray];
    try
      g0 := ((74 shr 27) - 96);
    except
      g4 := ExceptionToString(ExceptionType, ExceptionParam);
    end;
  end;
  g1 := Ord(cRed);
end;

function R32(depth: Integer): Integer;
var
  l33: Integer;
  l34: SmallInt;
  l35: Word;
begin
  Result := (StrToIntDef(FloatToStr(g3), 14) div ((2147483647) or 1));
  if depth > 0 then
  begin
    Result := Result + R32(depth - 1);
    Result := Result + R32(depth - 1);
  end;
  R22(g3, g2, g5);
  R15(Result, 45, StrToIntDef(Copy(g4, 1, 3), 55));
  Result := ((((25 * 88) - 56) shr 8) mod ((Result) or 1));
end;

begin
  g8 := g8 - [cBlue];
  if g6 then
  begin
    k36 := 0;
    while k36 < 0 do
    begin
      g1 := Trunc(g3);
      k36 := k36 + 1;
    end;
    g0 := StrToIntDef(g5, 238427);
    Mess('x y z');
  end;
  with TFileStream.Create('d37.bin', fmCreate) do
  try
    Write(g4, Length(g4));
  finally
    Free;
  end;
  with TFileStream.Create('d37.bin', fmOpenRead) do
  try
    g1 := Size;
    g4 := StringOfChar('-', Size);
    ReadBuffer(g4, Size);
  finally
    Free;
  end;
  g0 := g0 + 1;
  if (g2 > (StrToInt64(IntToStr(R32(1))) div (StrToIntDef(Int64ToStr(g2), 79) or 1))) then
  begin
    k39 := 0;
    while k39 < 1 do
    begin
      g4 := Copy(IntToStr(R32(3)), 1, 120);
      k39 := k39 + 1;
    end;
    try
      g8 := g8 + [cRed];
    finally
      if Length(g4) > 1 then g4[2] := 'P';
    end;
  end
  else
  begin
    k38 := 0;
    while k38 < 0 do
    begin
      g5 := Copy(g5, 1, 120);
      g11.b := 65535;
      Delete(g4, g9[((Trunc(g3)) and 3) + 1], 0);
      k38 := k38 + 1;
    end;
  end;
  g0 := g9[((StrToIntDef(Trim(StringOfChar('d', (-10) and 7)), 976311)) and 3) + 1];
  g2 := ((StrToInt64(IntToStr(Round(g3))) - g2) mod (R32(3) or 1));
  Mess('end ' + IntToStr(g0) + ' ' + g5);
end.
