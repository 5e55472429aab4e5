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
  g14: Byte;
  g15: SmallInt;
  k29: Integer;
  k30: Integer;
  k32: Integer;

procedure R16(var p17: string; var p18: TRec; p19: Double);
var
  l20: Integer;
  l21: Integer;
  l22: Integer;
begin
  g13 := ((p18.a + -7) mod ((g0) or 1));
end;

procedure R23(p24: Int64);
var
  l25: Integer;
  k26: Integer;
begin
  g12[((((Length(g5) shr 27) - 96)) and 1)].a := Ord(cRed);
  k26 := 0;
  while k26 < 2 do
  begin
    g1 := g13;
    with TFileStream.Create('d27.bin', fmCreate) do
    try
      Write(g5, Length(g5));
    finally
      Free;
    end;
    with TFileStream.Create('d27.bin', fmOpenRead) do
    try
      g1 := Size;
      g5 := StringOfChar('-', Size);
      ReadBuffer(g5, Size);
    finally
      Free;
    end;
    k26 := k26 + 1;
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
      SaveToFile('f28.txt');
      LoadFromFile('f28.txt');
      g5 := Copy(CommaText + IntToStr(Count), 1, 120);
    finally
      Free;
    end;
    RaiseException(erCustomError, 'custom');
  finally
    g11.b := (25 * 88);
  end;
  try
    R23(48057772724);
    k29 := 0;
    repeat
      for k30 := -2 to -1 do
      begin
        g3 := 111.85;
        g12[((52) and 1)] := g11;
      end;
      with TFileStream.Create('d31.bin', fmCreate) do
      try
        Write(g4, Length(g4));
      finally
        Free;
      end;
      with TFileStream.Create('d31.bin', fmOpenRead) do
      try
        g1 := Size;
        g4 := StringOfChar('-', Size);
        ReadBuffer(g4, Size);
      finally
        Free;
      end;
      k29 := k29 + 1;
    until k29 >= 5;
    g14 := g14 + 1;
    RaiseException(erCustomError, 'custom');
  finally
    k32 := 0;
    while k32 < 0 do
    begin
      g5 := Copy(g5, 1, 120);
      g11.b := 65535;
      Delete(g4, g9[((Trunc(g3)) and 3) + 1], 0);
      k32 := k32 + 1;
    end;
  end;
  if Length(g5) < 120 then Insert(Copy(Int64ToStr(StrToInt64(IntToStr(Ord(g7)))), 1, 8), g5, g15);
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
  g13 := g9[((StrToIntDef(Trim(StringOfChar('d', (-10) and 7)), 976311)) and 3) + 1];
  g2 := (g2 mod (-18 or 1));
  Mess(IntToStr(Round((Ord(g7) / 3))));
  g2 := ((Int64(GetArrayLength(g10)) mod (Ord(g7) or 1)) * StrToInt64(IntToStr((g0 + Trunc(g3)))));
  g6 := (cGray in g8);
  Mess('end ' + IntToStr(g1) + ' ' + g4);
end.
