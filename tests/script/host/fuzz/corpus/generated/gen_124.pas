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
  g13: ShortInt;

procedure R14;
var
  l15: Integer;
begin
  g9[((g1) and 3) + 1] := (Length(IntToStr((l15 shr 8))) shr 27);
  l15 := l15;
  with TFileStream.Create('d16.bin', fmCreate) do
  try
    Write(g5, Length(g5));
  finally
    Free;
  end;
  with TFileStream.Create('d16.bin', fmOpenRead) do
  try
    g0 := Size;
    g5 := StringOfChar('-', Size);
    ReadBuffer(g5, Size);
  finally
    Free;
  end;
end;

function R17(p18: Integer): Integer;
var
  l19: Integer;
  l20: Cardinal;
  l21: SmallInt;
  l22: string;
  l23: Integer;
begin
  Result := 52;
  R14;
  g9[((l20) and 3) + 1] := (g0 div ((Result) or 1));
  with TFileStream.Create('d24.bin', fmCreate) do
  try
    Write(g4, Length(g4));
  finally
    Free;
  end;
  with TFileStream.Create('d24.bin', fmOpenRead) do
  try
    p18 := Size;
    g4 := StringOfChar('-', Size);
    ReadBuffer(g4, Size);
  finally
    Free;
  end;
end;

procedure R25;
var
  l26: Integer;
  l27: Integer;
  l28: ShortInt;
  l29: SmallInt;
  k30: Integer;
  k33: Integer;
  k34: Integer;
begin
  g0 := g0 + 1;
  case (Round(g3)) and 7 of
    0:
    begin
      Mess(Copy(IntToStr(g0), (0 shl 30), 1));
      if (FloatToStr(g3) <> Copy(Copy(Copy(g5, 1, 3), g12[((l28) and 1)].b, 5), l29, 5)) then
      begin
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
      end;
    end;
    5:
    begin
      with TFileStream.Create('d32.bin', fmCreate) do
      try
        Write(g5, Length(g5));
      finally
        Free;
      end;
      with TFileStream.Create('d32.bin', fmOpenRead) do
      try
        l27 := Size;
        g5 := StringOfChar('-', Size);
        ReadBuffer(g5, Size);
      finally
        Free;
      end;
    end;
    4:
    begin
      try
        l26 := l26 + 1;
        k33 := 0;
        while k33 < 1 do
        begin
          g4 := Copy(IntToStr(k33), 1, 120);
          k33 := k33 + 1;
        end;
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
        for k34 := -1 to 3 do
        begin
          l29 := StrToIntDef(g5, 79);
          with TStringList.Create do
          try
            Add(StringOfChar('w', (g1) and 7));
            Add(g5);
            Sorted := False;
            SaveToFile('f35.txt');
            LoadFromFile('f35.txt');
            g5 := Copy(CommaText + IntToStr(Count), 1, 120);
          finally
            Free;
          end;
          l29 := R17(StrToIntDef(LowerCase(g5), 976311));
        end;
      end;
    end;
    2:
    begin
      g2 := ((g2 + (g2 * g2)) mod (R17(g9[(((67 mod ((34) or 1))) and 3) + 1]) or 1));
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

begin
  g9[((4) and 3) + 1] := g9[((GetArrayLength(g10)) and 3) + 1];
  g7 := cRed;
  g8 := g8 - [cWhite];
  with TFileStream.Create('d36.bin', fmCreate) do
  try
    Write(g4, Length(g4));
  finally
    Free;
  end;
  with TFileStream.Create('d36.bin', fmOpenRead) do
  try
    g1 := Size;
    g4 := StringOfChar('-', Size);
    ReadBuffer(g4, Size);
  finally
    Free;
  end;
  Mess('end ' + IntToStr(g1) + ' ' + g4);
end.
