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
  k40: Integer;
  k41: Integer;
  k42: Integer;

procedure R15;
var
  l16: Integer;
  k17: Integer;
begin
  g12[((((Length(g5) shr 27) - 96)) and 1)].a := Ord(cRed);
  k17 := 0;
  while k17 < 2 do
  begin
    g0 := k17;
    with TFileStream.Create('d18.bin', fmCreate) do
    try
      Write(g5, Length(g5));
    finally
      Free;
    end;
    with TFileStream.Create('d18.bin', fmOpenRead) do
    try
      k17 := Size;
      g5 := StringOfChar('-', Size);
      ReadBuffer(g5, Size);
    finally
      Free;
    end;
    k17 := k17 + 1;
  end;
end;

function R19(p20: Integer): Integer;
var
  l21: Integer;
  l22: Cardinal;
  l23: SmallInt;
  l24: string;
  l25: Integer;
begin
  Result := 52;
  R15;
  g9[((l22) and 3) + 1] := (l23 div ((g13) or 1));
  with TFileStream.Create('d26.bin', fmCreate) do
  try
    Write(g4, Length(g4));
  finally
    Free;
  end;
  with TFileStream.Create('d26.bin', fmOpenRead) do
  try
    g13 := Size;
    g4 := StringOfChar('-', Size);
    ReadBuffer(g4, Size);
  finally
    Free;
  end;
end;

procedure R27;
var
  l28: Integer;
  l29: Integer;
  l30: ShortInt;
  l31: SmallInt;
  k32: Integer;
  k35: Integer;
  k36: Integer;
begin
  l28 := l28 + 1;
  case (Round(g3)) and 7 of
    0:
    begin
      Mess(Copy(IntToStr(g14), (0 shl 30), 1));
      if (FloatToStr(g3) <> Copy(Copy(Copy(g5, 1, 3), g12[((g13) and 1)].b, 5), g14, 5)) then
      begin
        for k32 := -2 to -1 do
        begin
          g3 := 111.85;
          g12[((52) and 1)] := g11;
        end;
        with TFileStream.Create('d33.bin', fmCreate) do
        try
          Write(g4, Length(g4));
        finally
          Free;
        end;
        with TFileStream.Create('d33.bin', fmOpenRead) do
        try
          g13 := Size;
          g4 := StringOfChar('-', Size);
          ReadBuffer(g4, Size);
        finally
          Free;
        end;
      end;
    end;
    5:
    begin
      with TFileStream.Create('d34.bin', fmCreate) do
      try
        Write(g5, Length(g5));
      finally
        Free;
      end;
      with TFileStream.Create('d34.bin', fmOpenRead) do
      try
        g0 := Size;
        g5 := StringOfChar('-', Size);
        ReadBuffer(g5, Size);
      finally
        Free;
      end;
    end;
    4:
    begin
      try
        g14 := g14 + 1;
        k35 := 0;
        while k35 < 1 do
        begin
          g4 := Copy(IntToStr(l30), 1, 120);
          k35 := k35 + 1;
        end;
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
        for k36 := -1 to 3 do
        begin
          g13 := StrToIntDef(g5, 79);
          with TStringList.Create do
          try
            Add(StringOfChar('w', (g13) and 7));
            Add(g5);
            Sorted := False;
            SaveToFile('f37.txt');
            LoadFromFile('f37.txt');
            g5 := Copy(CommaText + IntToStr(Count), 1, 120);
          finally
            Free;
          end;
          l31 := R19(StrToIntDef(LowerCase(g5), 976311));
        end;
      end;
    end;
    2:
    begin
      g2 := ((g2 + (g2 * g2)) mod (R19(g9[(((67 mod ((34) or 1))) and 3) + 1]) or 1));
      g3 := g3;
      if Length(g4) < 120 then g4 := g4 + IntToStr(Trunc(g12[((Length(g5)) and 1)].d));
    end;
    else
    begin
      R15;
    end;
  end;
  R15;
  if (cRed in ((g8 * g8) * (g8 + g8))) then
  begin
    g8 := g8 - [cBlue];
    try
      g4[StrToIntDef(g5, -583030)] := 'q';
      g2 := g2;
      try
        Mess(Copy(g4, 1, 3));
        RaiseException(erCustomError, '');
      except
        g4 := ExceptionToString(ExceptionType, ExceptionParam);
        g8 := g8 + [cWhite];
      end;
    except
      g4 := ExceptionToString(ExceptionType, ExceptionParam);
      RaiseLastException;
    end;
  end;
end;

function R38: Integer;
var
  l39: Integer;
begin
  Result := Ord(cGreen);
  g5[(50 - Trunc(g3))] := 'q';
end;

begin
  g1 := g1 + 1;
  try
    g14 := R38;
    RaiseException(erCustomError, 'custom');
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  g6 := ((cGreen in (g8 * g8)) or ((43 * Ord(cGray)) <> g13));
  for k40 := 3 downto -1 do
  begin
    if Length(g5) > 1 then g5[2] := 'G';
    k41 := 0;
    while k41 < 0 do
    begin
      if Length(g4) < 120 then g4 := g4 + Copy(StringOfChar('n', (R38) and 7), 1, 8);
      k41 := k41 + 1;
    end;
    if GetArrayLength(g10) > 0 then g10[((30) and 255) mod GetArrayLength(g10)] := (GetArrayLength(g10) * Length(g4));
  end;
  g8 := g8 - [cGray];
  k42 := 0;
  repeat
    Delete(g4, (Trunc((g3 + g3)) + Length(g5)), 3);
    g9[((Ord(g7)) and 3) + 1] := Trunc(g3);
    g0 := ((g9[(14)] + GetArrayLength(g10)) - g0);
    k42 := k42 + 1;
  until k42 >= 1;
  Mess('end ' + IntToStr(g13) + ' ' + g5);
end.
