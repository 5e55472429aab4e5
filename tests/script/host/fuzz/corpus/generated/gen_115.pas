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
  g15: Integer;
  g16: SmallInt;
  k42: Integer;
  k43: Integer;
  k44: Integer;

procedure R17;
var
  l18: Integer;
  k19: Integer;
begin
  g12[((((Length(g5) shr 27) - 96)) and 1)].a := Ord(cRed);
  k19 := 0;
  while k19 < 2 do
  begin
    g16 := g14;
    with TFileStream.Create('d20.bin', fmCreate) do
    try
      Write(g5, Length(g5));
    finally
      Free;
    end;
    with TFileStream.Create('d20.bin', fmOpenRead) do
    try
      k19 := Size;
      g5 := StringOfChar('-', Size);
      ReadBuffer(g5, Size);
    finally
      Free;
    end;
    k19 := k19 + 1;
  end;
end;

function R21(p22: Integer): Integer;
var
  l23: Integer;
  l24: Cardinal;
  l25: SmallInt;
  l26: string;
  l27: Integer;
begin
  Result := 52;
  R17;
  g9[((g14) and 3) + 1] := (p22 div ((g15) or 1));
  with TFileStream.Create('d28.bin', fmCreate) do
  try
    Write(g4, Length(g4));
  finally
    Free;
  end;
  with TFileStream.Create('d28.bin', fmOpenRead) do
  try
    g15 := Size;
    g4 := StringOfChar('-', Size);
    ReadBuffer(g4, Size);
  finally
    Free;
  end;
end;

procedure R29;
var
  l30: Integer;
  l31: Integer;
  l32: ShortInt;
  l33: SmallInt;
  k34: Integer;
  k37: Integer;
  k38: Integer;
begin
  g0 := g0 + 1;
  case (Round(g3)) and 7 of
    0:
    begin
      Mess(Copy(IntToStr(l31), (0 shl 30), 1));
      if (FloatToStr(g3) <> Copy(Copy(Copy(g5, 1, 3), g12[((l32) and 1)].b, 5), g16, 5)) then
      begin
        for k34 := -2 to -1 do
        begin
          g3 := 111.85;
          g12[((52) and 1)] := g11;
        end;
        with TFileStream.Create('d35.bin', fmCreate) do
        try
          Write(g4, Length(g4));
        finally
          Free;
        end;
        with TFileStream.Create('d35.bin', fmOpenRead) do
        try
          g15 := Size;
          g4 := StringOfChar('-', Size);
          ReadBuffer(g4, Size);
        finally
          Free;
        end;
      end;
    end;
    5:
    begin
      with TFileStream.Create('d36.bin', fmCreate) do
      try
        Write(g5, Length(g5));
      finally
        Free;
      end;
      with TFileStream.Create('d36.bin', fmOpenRead) do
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
        g16 := g16 + 1;
        k37 := 0;
        while k37 < 1 do
        begin
          g4 := Copy(IntToStr(g14), 1, 120);
          k37 := k37 + 1;
        end;
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
        for k38 := -1 to 3 do
        begin
          l30 := StrToIntDef(g5, 79);
          with TStringList.Create do
          try
            Add(StringOfChar('w', (k38) and 7));
            Add(g5);
            Sorted := False;
            SaveToFile('f39.txt');
            LoadFromFile('f39.txt');
            g5 := Copy(CommaText + IntToStr(Count), 1, 120);
          finally
            Free;
          end;
          g1 := R21(StrToIntDef(LowerCase(g5), 976311));
        end;
      end;
    end;
    2:
    begin
      g2 := ((g2 + (g2 * g2)) mod (R21(g9[(((67 mod ((34) or 1))) and 3) + 1]) or 1));
      g3 := g3;
      if Length(g4) < 120 then g4 := g4 + IntToStr(Trunc(g12[((Length(g5)) and 1)].d));
    end;
    else
    begin
      R17;
    end;
  end;
  R17;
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

function R40: Integer;
var
  l41: Integer;
begin
  Result := Ord(cGreen);
  g5[(50 - Trunc(g3))] := 'q';
end;

begin
  g16 := g16 + 1;
  try
    g16 := R40;
    RaiseException(erCustomError, 'custom');
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  g6 := ((cGreen in (g8 * g8)) or ((43 * Ord(cGray)) <> g0));
  for k42 := 3 downto -1 do
  begin
    if Length(g5) > 1 then g5[2] := 'G';
    k43 := 0;
    while k43 < 0 do
    begin
      if Length(g4) < 120 then g4 := g4 + Copy(StringOfChar('n', (R40) and 7), 1, 8);
      k43 := k43 + 1;
    end;
    if GetArrayLength(g10) > 0 then g10[((30) and 255) mod GetArrayLength(g10)] := (GetArrayLength(g10) * Length(g4));
  end;
  g8 := g8 - [cGray];
  k44 := 0;
  repeat
    Delete(g4, (Trunc((g3 + g3)) + Length(g5)), 3);
    g9[((Ord(g7)) and 3) + 1] := Trunc(g3);
    g15 := ((g9[(14)] + GetArrayLength(g10)) - g14);
    k44 := k44 + 1;
  until k44 >= 1;
  Mess('end ' + IntToStr(g15) + ' ' + g5);
end.
