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
  g15: SmallInt;
  g16: Byte;
  k37: Integer;
  k39: Integer;
  k40: Integer;

procedure R17(depth: Integer);
var
  l18: Integer;
  l19: string;
  l20: SmallInt;
  l21: string;
  l22: Integer;
begin
  if depth > 0 then
  begin
    R17(depth - 1);
    R17(depth - 1);
  end;
  g5 := Copy(Copy(Copy(l21, 1, 3), Round(g11.d), 5), 1, 120);
  try
    g3 := -107.95;
    RaiseException(erCustomError, 'boom');
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  l20 := 773722;
  Mess(UpperCase(Trim(IntToStr(g11.b))));
end;

procedure R23(p24: Double; p25: Int64; var p26: string);
var
  l27: Integer;
  l28: Integer;
  l29: ShortInt;
  l30: Word;
  k31: Integer;
begin
  for k31 := 0 to 4 do
  begin
    with TMemoryStream.Create do
    try
      Write(g4, Length(g4));
      Position := 1;
      l28 := Size;
      g4 := StringOfChar(' ', (GetArrayLength(g10)) and 7);
      g1 := Read(g4, Length(g4));
    finally
      Free;
    end;
    g8 := g8 + [cGray];
    try
      g15 := ((74 shr 27) - 96);
    except
      g4 := ExceptionToString(ExceptionType, ExceptionParam);
    end;
  end;
  l30 := Ord(cRed);
end;

function R33(depth: Integer): Integer;
var
  l34: Integer;
  l35: SmallInt;
  l36: Word;
begin
  Result := (StrToIntDef(FloatToStr(g3), 14) div ((2147483647) or 1));
  if depth > 0 then
  begin
    Result := Result + R33(depth - 1);
    Result := Result + R33(depth - 1);
  end;
  R23(g3, g2, g5);
  R17(2);
  g6 := (StrToIntDef(g4, -14) > g15);
end;

begin
  R23(g3, g2, g4);
  case (g0) and 7 of
    5:
    begin
      g13 := R33(3);
      g7 := cBlue;
    end;
  end;
  g8 := g8 - [cBlue];
  if g6 then
  begin
    k37 := 0;
    while k37 < 0 do
    begin
      g14 := Trunc(g3);
      k37 := k37 + 1;
    end;
    g15 := StrToIntDef(g5, 238427);
    Mess('x y z');
  end;
  with TFileStream.Create('d38.bin', fmCreate) do
  try
    Write(g4, Length(g4));
  finally
    Free;
  end;
  with TFileStream.Create('d38.bin', fmOpenRead) do
  try
    g1 := Size;
    g4 := StringOfChar('-', Size);
    ReadBuffer(g4, Size);
  finally
    Free;
  end;
  g15 := g15 + 1;
  if (g2 > (StrToInt64(IntToStr(R33(1))) div (StrToIntDef(Int64ToStr(g2), 79) or 1))) then
  begin
    k40 := 0;
    while k40 < 1 do
    begin
      g4 := Copy(IntToStr(R33(3)), 1, 120);
      k40 := k40 + 1;
    end;
    try
      g8 := g8 + [cRed];
    finally
      if Length(g4) > 1 then g4[2] := 'P';
    end;
  end
  else
  begin
    k39 := 0;
    while k39 < 0 do
    begin
      g5 := Copy(g5, 1, 120);
      g11.b := 65535;
      Delete(g4, g9[((Trunc(g3)) and 3) + 1], 0);
      k39 := k39 + 1;
    end;
  end;
  g13 := g9[((StrToIntDef(Trim(StringOfChar('d', (-10) and 7)), 976311)) and 3) + 1];
  g2 := ((StrToInt64(IntToStr(Round(g3))) - g2) mod (R33(3) or 1));
  Mess('end ' + IntToStr(g0) + ' ' + g5);
end.
