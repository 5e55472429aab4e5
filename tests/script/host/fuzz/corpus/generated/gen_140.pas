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
  g13: Word;
  k50: Integer;
  k51: Integer;
  k52: Integer;
  k53: Integer;
  k54: Integer;
  k55: Integer;
  k56: Integer;

function R14(depth: Integer): Integer;
var
  l15: Integer;
  l16: Word;
  l17: ShortInt;
  l18: Cardinal;
  l19: ShortInt;
  k20: Integer;
  k21: Integer;
  k22: Integer;
begin
  Result := Length((IntToStr(g0) + g5));
  if depth > 0 then
  begin
    Result := Result - R14(depth - 1);
  end;
  try
    g7 := cBlue;
  finally
    g13 := (l18 div ((g13) or 1));
  end;
  g3 := 224.96;
  for k20 := 3 to 4 do
  begin
    if Length(g4) > 1 then g4[2] := 'N';
    for k21 := -3 to 0 do
    begin
      for k22 := -2 to -2 do
      begin
        Mess(Copy(g4, Result, 1));
        case ((Result shr 0)) and 7 of
          3:
          begin
            l17 := -468060;
            g3 := g3;
          end;
          0:
          begin
            g2 := g2;
            g5 := Copy(g5, 1, 120);
          end;
          7:
          begin
            l15 := depth;
            g3 := g3;
          end;
          else
          begin
            l18 := 0;
            g3 := g3;
          end;
        end;
      end;
    end;
  end;
  with TFileStream.Create('d23.bin', fmCreate) do
  try
    Write(g4, Length(g4));
  finally
    Free;
  end;
  with TFileStream.Create('d23.bin', fmOpenRead) do
  try
    g1 := Size;
    g4 := StringOfChar('-', Size);
    ReadBuffer(g4, Size);
  finally
    Free;
  end;
end;

function R24(p25: Double; var p26: Integer): Integer;
var
  l27: Integer;
  l28: string;
  k29: Integer;
begin
  Result := ((g9[((g0) and 3) + 1] shr 9) - 65535);
  k29 := 0;
  while k29 < 1 do
  begin
    l28 := Copy(IntToStr(R14(3)), 1, 120);
    k29 := k29 + 1;
  end;
  try
    g8 := g8 + [cRed];
  finally
    if Length(g4) > 1 then g4[2] := 'P';
  end;
end;

function R30(var p31: TRec): Integer;
var
  l32: Integer;
  l33: Word;
begin
  Result := Length(IntToStr(78));
  g1 := R24(g3, g1);
  if ((Int64(StrToIntDef(g5, 14)) + g2) > Int64(GetArrayLength(g10))) then
  begin
    try
      try
        g2 := (g2 mod (-18 or 1));
        g8 := g8 - [cWhite];
        if Length(g5) < 120 then Insert(Copy(StringOfChar('p', (62) and 7), 1, 8), g5, Ord(g7));
        RaiseException(erCustomError, 'boom');
      except
        g4 := ExceptionToString(ExceptionType, ExceptionParam);
        if Length(g4) < 120 then g4 := g4 + IntToStr(Trunc(g3));
      end;
      RaiseException(erCustomError, '');
    except
      g5 := ExceptionToString(ExceptionType, ExceptionParam);
      g2 := (g2 * (g2 mod (-944924 or 1)));
    end;
    g8 := g8 - [cBlue];
  end;
  try
    Mess(Copy(g11.s, 1, 3));
  finally
    g12[(((5 + 63)) and 1)].a := g0;
  end;
end;

procedure R34;
var
  l35: Integer;
  l36: ShortInt;
  l37: Integer;
  k38: Integer;
  k40: Integer;
  k41: Integer;
  k42: Integer;
begin
  for k38 := 3 downto 2 do
  begin
    g5[(50 - Trunc(g3))] := 'q';
  end;
  g13 := g13 + 1;
  if GetArrayLength(g10) > 0 then g10[((((43 * Ord(cGray)) mod ((g12[((g0) and 1)].b) or 1))) and 255) mod GetArrayLength(g10)] := Trunc(g12[(Trunc(g3))].d);
  g1 := R24(Cos(78.81), g1);
  try
    with TStringList.Create do
    try
      Add(LowerCase((UpperCase(g4) + (g4 + g4))));
      Add(g4);
      Sorted := False;
      SaveToFile('f39.txt');
      LoadFromFile('f39.txt');
      g4 := Copy(CommaText + IntToStr(Count), 1, 120);
    finally
      Free;
    end;
    g8 := g8 + [cGreen];
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
    try
      for k40 := 3 to 4 do
      begin
        g2 := 15692585678;
        g8 := g8 - [cGray];
        k41 := 0;
        repeat
          g13 := l35;
          l37 := 828848;
          g1 := l36;
          k41 := k41 + 1;
        until k41 >= 1;
      end;
      g3 := (71 / 0.5);
    except
      g4 := ExceptionToString(ExceptionType, ExceptionParam);
      for k42 := 0 to 5 do
      begin
        if ((g9[(((l36 shr 22)) and 3) + 1] < l37) and ((g13 - -92830) = l36)) then
        begin
          g2 := g2;
          g11.s := Copy(g4, 1, 120);
          g2 := g2;
        end;
      end;
      RaiseLastException;
    end;
  end;
end;

function R43(p44: Int64; var p45: TRec; var p46: Integer): Integer;
var
  l47: Integer;
  l48: Integer;
  l49: SmallInt;
begin
  Result := GetArrayLength(g10);
  SetArrayLength(g10, (R14(2)) and 7);
  g2 := StrToInt64(IntToStr(Ord(cGray)));
end;

begin
  if g6 then
  begin
    k50 := 0;
    while k50 < 1 do
    begin
      for k51 := 1 to 4 do
      begin
        g13 := g9[((26) and 3) + 1];
      end;
      k50 := k50 + 1;
    end;
    Mess(Copy(StringOfChar('q', (GetArrayLength(g10)) and 7), 1, 3));
    g6 := (g5 > FloatToStr(437.58));
  end;
  g9[(((g11.a + 98)) and 3) + 1] := 58;
  for k52 := 3 downto 2 do
  begin
    if Length(g4) < 120 then g4 := g4 + Copy(g5, 1, 8);
    g11.a := R30(g11);
    R34;
  end;
  g6 := not not (Int64(2147483647) < g2);
  Mess((Copy(g11.s, 1, 3) + Copy(UpperCase(StringOfChar('p', (5) and 7)), (Ord(g7) div (((g1 div ((28) or 1))) or 1)), 7)));
  if Length(g4) < 120 then g4 := g4 + 'x';
  for k53 := 1 downto 0 do
  begin
    try
      g5 := Copy(FloatToStr(g3), 1, 120);
      if not g6 then
      begin
        for k54 := 7 downto 2 do
        begin
          g5 := Copy(g4, 1, 120);
        end;
        g5 := Copy(Copy(g5, 1, 3), 1, 120);
      end;
      g12[(((37 mod ((32767) or 1))) and 1)] := g11;
      RaiseException(erCustomError, '');
    finally
      for k55 := 3 downto 2 do
      begin
        g12[((g1) and 1)] := g11;
        if Length(g5) < 120 then Insert(Copy(g11.s, 1, 8), g5, GetArrayLength(g10));
        SetArrayLength(g10, ((98 mod ((43) or 1))) and 7);
      end;
    end;
  end;
  g2 := (g2 - (Int64((67 + g0)) * (Int64(0) + g2)));
  k56 := 0;
  while k56 < 6 do
  begin
    with TMemoryStream.Create do
    try
      Write(g4, Length(g4));
      Position := 1;
      k56 := Size;
      g4 := StringOfChar(' ', (-18) and 7);
      g0 := Read(g4, Length(g4));
    finally
      Free;
    end;
    g1 := (Round(g3) + ((g13 or k56) or (g1 + g13)));
    k56 := k56 + 1;
  end;
  try
    g1 := g1 + 1;
    g12[((74) and 1)] := g11;
    if GetArrayLength(g10) > 0 then g10[((92) and 255) mod GetArrayLength(g10)] := GetArrayLength(g10);
  finally
    if Length(g4) < 120 then Insert(Copy(g12[(((Ord(g7) and g10[86])) and 1)].s, 1, 8), g4, (g1 shr 6));
  end;
  g0 := R14(1);
  Mess('end ' + IntToStr(g1) + ' ' + g4);
end.
