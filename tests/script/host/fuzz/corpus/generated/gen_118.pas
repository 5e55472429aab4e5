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
  k39: Integer;
  k40: Integer;
  k41: Integer;

procedure R14;
var
  l15: Integer;
  k16: Integer;
begin
  g12[((((Length(g5) shr 27) - 96)) and 1)].a := Ord(cRed);
  k16 := 0;
  while k16 < 2 do
  begin
    l15 := g13;
    with TFileStream.Create('d17.bin', fmCreate) do
    try
      Write(g5, Length(g5));
    finally
      Free;
    end;
    with TFileStream.Create('d17.bin', fmOpenRead) do
    try
      g1 := Size;
      g5 := StringOfChar('-', Size);
      ReadBuffer(g5, Size);
    finally
      Free;
    end;
    k16 := k16 + 1;
  end;
end;

function R18(p19: Integer): Integer;
var
  l20: Integer;
  l21: Cardinal;
  l22: SmallInt;
  l23: string;
  l24: Integer;
begin
  Result := 52;
  R14;
  g9[((l21) and 3) + 1] := (g0 div ((Result) or 1));
  with TFileStream.Create('d25.bin', fmCreate) do
  try
    Write(g4, Length(g4));
  finally
    Free;
  end;
  with TFileStream.Create('d25.bin', fmOpenRead) do
  try
    p19 := Size;
    g4 := StringOfChar('-', Size);
    ReadBuffer(g4, Size);
  finally
    Free;
  end;
end;

procedure R26;
var
  l27: Integer;
  l28: Integer;
  l29: ShortInt;
  l30: SmallInt;
  k31: Integer;
  k34: Integer;
  k35: Integer;
begin
  g0 := g0 + 1;
  case (Round(g3)) and 7 of
    0:
    begin
      Mess(Copy(IntToStr(g0), (0 shl 30), 1));
      if (FloatToStr(g3) <> Copy(Copy(Copy(g5, 1, 3), g12[((l29) and 1)].b, 5), l30, 5)) then
      begin
        for k31 := -2 to -1 do
        begin
          g3 := 111.85;
          g12[((52) and 1)] := g11;
        end;
        with TFileStream.Create('d32.bin', fmCreate) do
        try
          Write(g4, Length(g4));
        finally
          Free;
        end;
        with TFileStream.Create('d32.bin', fmOpenRead) do
        try
          g1 := Size;
          g4 := StringOfChar('-', Size);
          ReadBuffer(g4, Size);
        finally
          Free;
        end;
      end;
    end;
    5:
    begin
      with TFileStream.Create('d33.bin', fmCreate) do
      try
        Write(g5, Length(g5));
      finally
        Free;
      end;
      with TFileStream.Create('d33.bin', fmOpenRead) do
      try
        l28 := Size;
        g5 := StringOfChar('-', Size);
        ReadBuffer(g5, Size);
      finally
        Free;
      end;
    end;
    4:
    begin
      try
        l27 := l27 + 1;
        k34 := 0;
        while k34 < 1 do
        begin
          g4 := Copy(IntToStr(k34), 1, 120);
          k34 := k34 + 1;
        end;
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
        for k35 := -1 to 3 do
        begin
          l30 := StrToIntDef(g5, 79);
          with TStringList.Create do
          try
            Add(StringOfChar('w', (g1) and 7));
            Add(g5);
            Sorted := False;
            SaveToFile('f36.txt');
            LoadFromFile('f36.txt');
            g5 := Copy(CommaText + IntToStr(Count), 1, 120);
          finally
            Free;
          end;
          l30 := R18(StrToIntDef(LowerCase(g5), 976311));
        end;
      end;
    end;
    2:
    begin
      g2 := ((g2 + (g2 * g2)) mod (R18(g9[(((67 mod ((34) or 1))) and 3) + 1]) or 1));
      g3 := g3;
      if Length(g4) < 120 then g4 := g4 + IntToStr(Trunc(g12[((Length(g5)) and 1)].d));
    end;
    else
    begin
      R14;
    end;
  end;
  R14;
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

function R37: Integer;
var
  l38: Integer;
begin
  Result := Ord(cGreen);
  g5[(50 - Trunc(g3))] := 'q';
end;

begin
  g13 := g13 + 1;
  try
    g13 := R37;
    RaiseException(erCustomError, 'custom');
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  g6 := ((cGreen in (g8 * g8)) or ((43 * Ord(cGray)) <> g0));
  for k39 := 3 downto -1 do
  begin
    if Length(g5) > 1 then g5[2] := 'G';
    k40 := 0;
    while k40 < 0 do
    begin
      if Length(g4) < 120 then g4 := g4 + Copy(StringOfChar('n', (R37) and 7), 1, 8);
      k40 := k40 + 1;
    end;
    if GetArrayLength(g10) > 0 then g10[((30) and 255) mod GetArrayLength(g10)] := (GetArrayLength(g10) * Length(g4));
  end;
  g8 := g8 - [cGray];
  k41 := 0;
  repeat
    Delete(g4, (Trunc((g3 + g3)) + Length(g5)), 3);
    g9[((Ord(g7)) and 3) + 1] := Trunc(g3);
    g1 := ((g9[(14)] + GetArrayLength(g10)) - g0);
    k41 := k41 + 1;
  until k41 >= 1;
  Mess('end ' + IntToStr(g1) + ' ' + g5);
end.
