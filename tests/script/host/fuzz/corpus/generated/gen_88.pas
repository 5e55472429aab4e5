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
  g14: SmallInt;
  k28: Integer;
  k29: Integer;
  k31: Integer;

procedure R15(var p16: string; var p17: TRec; p18: Double);
var
  l19: Integer;
  l20: Integer;
  l21: Integer;
begin
  l19 := ((p17.a + -7) mod ((l21) or 1));
end;

procedure R22(p23: Int64);
var
  l24: Integer;
  k25: Integer;
begin
  g12[((((Length(g5) shr 27) - 96)) and 1)].a := Ord(cRed);
  k25 := 0;
  while k25 < 2 do
  begin
    g0 := k25;
    with TFileStream.Create('d26.bin', fmCreate) do
    try
      Write(g5, Length(g5));
    finally
      Free;
    end;
    with TFileStream.Create('d26.bin', fmOpenRead) do
    try
      g1 := Size;
      g5 := StringOfChar('-', Size);
      ReadBuffer(g5, Size);
    finally
      Free;
    end;
    k25 := k25 + 1;
  end;
end;

begin
  g1 := 2147483647;
  if Length(g5) < 120 then Insert(Copy(g12[((g0) and 1)].s, 1, 8), g5, StrToIntDef(LowerCase(Int64ToStr(Int64(g1))), 14));
  try
    g0 := g0 + 1;
    with TStringList.Create do
    try
      Add(Copy(g12[(((-17 + g13)) and 1)].s, 1, 3));
      Add(g5);
      Sorted := False;
      SaveToFile('f27.txt');
      LoadFromFile('f27.txt');
      g5 := Copy(CommaText + IntToStr(Count), 1, 120);
    finally
      Free;
    end;
    RaiseException(erCustomError, 'custom');
  finally
    g11.b := (25 * 88);
  end;
  try
    R22(48057772724);
    k28 := 0;
    repeat
      for k29 := -2 to -1 do
      begin
        g3 := 111.85;
        g12[((52) and 1)] := g11;
      end;
      with TFileStream.Create('d30.bin', fmCreate) do
      try
        Write(g4, Length(g4));
      finally
        Free;
      end;
      with TFileStream.Create('d30.bin', fmOpenRead) do
      try
        g1 := Size;
        g4 := StringOfChar('-', Size);
        ReadBuffer(g4, Size);
      finally
        Free;
      end;
      k28 := k28 + 1;
    until k28 >= 5;
    g0 := g0 + 1;
    RaiseException(erCustomError, 'custom');
  finally
    k31 := 0;
    while k31 < 0 do
    begin
      g5 := Copy(g5, 1, 120);
      g11.b := 65535;
      Delete(g4, g9[((Trunc(g3)) and 3) + 1], 0);
      k31 := k31 + 1;
    end;
  end;
  if Length(g5) < 120 then Insert(Copy(Int64ToStr(StrToInt64(IntToStr(Ord(g7)))), 1, 8), g5, g0);
  try
    try
      g8 := g8 + [cRed];
    finally
      if Length(g4) > 1 then g4[2] := 'P';
    end;
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
    g11.b := -920406;
  end;
  g0 := g9[((StrToIntDef(Trim(StringOfChar('d', (-10) and 7)), 976311)) and 3) + 1];
  g2 := (g2 mod (-18 or 1));
  Mess(IntToStr(Round((Ord(g7) / 3))));
  g2 := ((Int64(GetArrayLength(g10)) mod (Ord(g7) or 1)) * StrToInt64(IntToStr((g14 + Trunc(g3)))));
  g6 := (cGray in g8);
  Mess('end ' + IntToStr(g1) + ' ' + g4);
end.
