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
  k49: Integer;
  k51: Integer;
  k52: Integer;
  k53: Integer;
  k54: Integer;

function R14(p15: Int64): Integer;
var
  l16: Integer;
  l17: ShortInt;
  l18: SmallInt;
  l19: Cardinal;
  l20: string;
begin
  Result := l18;
  p15 := -7714399608;
end;

function R21: Integer;
var
  l22: Integer;
  l23: ShortInt;
  l24: Byte;
  l25: ShortInt;
  k26: Integer;
begin
  Result := Round(g3);
  g6 := (Sqrt(g3) < g11.d);
  if GetArrayLength(g10) > 0 then g10[((((StrToIntDef(Copy(g5, 1, 3), 74) - R14((StrToInt64(IntToStr(96)) + StrToInt64(IntToStr(g13))))) + ((74 shr 22) div (((g9[((255) and 3) + 1] shl 29)) or 1)))) and 255) mod GetArrayLength(g10)] := R14((6302132100 - 47727847310));
  l22 := R14((g2 div (GetArrayLength(g10) or 1)));
  Result := Result + 1;
  for k26 := 0 to 4 do
  begin
    with TMemoryStream.Create do
    try
      Write(g5, Length(g5));
      Position := 1;
      l22 := Size;
      g5 := StringOfChar(' ', (GetArrayLength(g10)) and 7);
      g1 := Read(g5, Length(g5));
    finally
      Free;
    end;
    g8 := g8 + [cGray];
    try
      g0 := ((74 shr 27) - 96);
    except
      g5 := ExceptionToString(ExceptionType, ExceptionParam);
    end;
  end;
  g1 := Ord(cRed);
end;

function R28(depth: Integer): Integer;
var
  l29: Integer;
  l30: SmallInt;
  l31: Word;
begin
  Result := (StrToIntDef(FloatToStr(g3), 14) div ((2147483647) or 1));
  if depth > 0 then
  begin
    Result := Result + R28(depth - 1);
    Result := Result + R28(depth - 1);
  end;
  g1 := R21;
  Mess(Int64ToStr(Int64(l30)));
  g6 := (StrToIntDef(g4, -14) > depth);
end;

procedure R32(p33: Integer; p34: Integer);
var
  l35: Integer;
  l36: SmallInt;
  k37: Integer;
  k40: Integer;
  k41: Integer;
begin
  g0 := g0 + 1;
  case (Round(g3)) and 7 of
    0:
    begin
      Mess(Copy(IntToStr(g0), (0 shl 30), 1));
      if (FloatToStr(g3) <> Copy(Copy(Copy(g5, 1, 3), g12[((l35) and 1)].b, 5), l36, 5)) then
      begin
        for k37 := -2 to -1 do
        begin
          g3 := 111.85;
          g12[((52) and 1)] := g11;
        end;
        with TFileStream.Create('d38.bin', fmCreate) do
        try
          Write(g4, Length(g4));
        finally
          Free;
        end;
        with TFileStream.Create('d38.bin', fmOpenRead) do
        try
          p33 := Size;
          g4 := StringOfChar('-', Size);
          ReadBuffer(g4, Size);
        finally
          Free;
        end;
      end;
    end;
    5:
    begin
      with TFileStream.Create('d39.bin', fmCreate) do
      try
        Write(g5, Length(g5));
      finally
        Free;
      end;
      with TFileStream.Create('d39.bin', fmOpenRead) do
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
        p33 := p33 + 1;
        k40 := 0;
        while k40 < 1 do
        begin
          g4 := Copy(IntToStr(k40), 1, 120);
          k40 := k40 + 1;
        end;
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
        for k41 := -1 to 3 do
        begin
          l36 := StrToIntDef(g5, 79);
          with TStringList.Create do
          try
            Add(StringOfChar('w', (g1) and 7));
            Add(g5);
            Sorted := False;
            SaveToFile('f42.txt');
            LoadFromFile('f42.txt');
            g5 := Copy(CommaText + IntToStr(Count), 1, 120);
          finally
            Free;
          end;
          p34 := R14((g2 + (g2 - g2)));
        end;
      end;
    end;
    6:
    begin
      l36 := R21;
    end;
    else
    begin
      Mess(Int64ToStr(g2));
      Mess(IntToStr(Round((67 / 3))));
    end;
  end;
  Mess((g4 + IntToStr((p34 + Trunc(g3)))));
  p34 := (Length(StringOfChar('p', (GetArrayLength(g10)) and 7)) shr 9);
end;

procedure R43(p44: Integer);
var
  l45: Integer;
  l46: Word;
  l47: Integer;
  k48: Integer;
begin
  k48 := 0;
  repeat
    g4[StrToIntDef(g5, -583030)] := 'q';
    g2 := g2;
    try
      Mess(Copy(g11.s, 1, 3));
    except
      g4 := ExceptionToString(ExceptionType, ExceptionParam);
      g8 := g8 + [cWhite];
    end;
    k48 := k48 + 1;
  until k48 >= 1;
  if Length(g5) < 120 then g5 := g5 + IntToStr(l46);
end;

begin
  for k49 := -3 to -4 do
  begin
    g12[((GetArrayLength(g10)) and 1)] := g11;
    g9[((4) and 3) + 1] := GetArrayLength(g10);
    g7 := cRed;
  end;
  g8 := g8 - [cWhite];
  with TFileStream.Create('d50.bin', fmCreate) do
  try
    Write(g4, Length(g4));
  finally
    Free;
  end;
  with TFileStream.Create('d50.bin', fmOpenRead) do
  try
    g1 := Size;
    g4 := StringOfChar('-', Size);
    ReadBuffer(g4, Size);
  finally
    Free;
  end;
  try
    g13 := R21;
    RaiseException(erCustomError, 'custom');
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  g6 := ((cGreen in (g8 * g8)) or ((43 * Ord(cGray)) <> g0));
  for k51 := 3 downto -1 do
  begin
    if Length(g5) > 1 then g5[2] := 'G';
    k52 := 0;
    while k52 < 0 do
    begin
      if Length(g4) < 120 then g4 := g4 + Copy(StringOfChar('n', (R21) and 7), 1, 8);
      k52 := k52 + 1;
    end;
    if GetArrayLength(g10) > 0 then g10[((30) and 255) mod GetArrayLength(g10)] := (GetArrayLength(g10) * Length(g4));
  end;
  g8 := g8 - [cGray];
  k53 := 0;
  repeat
    Delete(g4, (Trunc((g3 + g3)) + Length(g5)), 3);
    g9[((Ord(g7)) and 3) + 1] := Trunc(g3);
    g1 := ((g9[(14)] + GetArrayLength(g10)) - g0);
    k53 := k53 + 1;
  until k53 >= 1;
  g12[((g0) and 1)] := g11;
  g5 := Copy(Int64ToStr(StrToInt64(IntToStr(g13))), 1, 120);
  g1 := g1 + 1;
  g9[(Length(g5))] := ((g13 shr 22) shl 13);
  for k54 := -1 to -1 do
  begin
    g2 := ((Int64(95) mod ((21 - g0) or 1)) mod (StrToIntDef(FloatToStr(g3), 17) or 1));
    Mess(Copy(Copy(g4, g11.a, 5), 1, 3));
  end;
  Mess('end ' + IntToStr(g1) + ' ' + g5);
end.
