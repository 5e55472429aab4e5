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
  g14: Word;
  k51: Integer;
  k52: Integer;
  k53: Integer;
  k54: Integer;
  k55: Integer;
  k56: Integer;
  k57: Integer;

function R15(depth: Integer): Integer;
var
  l16: Integer;
  l17: Word;
  l18: ShortInt;
  l19: Cardinal;
  l20: ShortInt;
  k21: Integer;
  k22: Integer;
  k23: Integer;
begin
  Result := Length((IntToStr(depth) + g5));
  if depth > 0 then
  begin
    Result := Result - R15(depth - 1);
  end;
  try
    g7 := cBlue;
  finally
    l17 := (l18 div ((l20) or 1));
  end;
  g3 := 224.96;
  for k21 := 3 to 4 do
  begin
    if Length(g4) > 1 then g4[2] := 'N';
    for k22 := -3 to 0 do
    begin
      for k23 := -2 to -2 do
      begin
        Mess(Copy(g4, g14, 1));
        case ((l17 shr 0)) and 7 of
          3:
          begin
            l20 := -468060;
            g3 := g3;
          end;
          0:
          begin
            g2 := g2;
            g5 := Copy(g5, 1, 120);
          end;
          7:
          begin
            l20 := g0;
            g3 := g3;
          end;
          else
          begin
            l19 := 0;
            g3 := g3;
          end;
        end;
      end;
    end;
  end;
  with TFileStream.Create('d24.bin', fmCreate) do
  try
    Write(g4, Length(g4));
  finally
    Free;
  end;
  with TFileStream.Create('d24.bin', fmOpenRead) do
  try
    g1 := Size;
    g4 := StringOfChar('-', Size);
    ReadBuffer(g4, Size);
  finally
    Free;
  end;
end;

function R25(p26: Double; var p27: Integer): Integer;
var
  l28: Integer;
  l29: string;
  k30: Integer;
begin
  Result := ((g9[((Result) and 3) + 1] shr 9) - 65535);
  k30 := 0;
  while k30 < 1 do
  begin
    l29 := Copy(IntToStr(R15(3)), 1, 120);
    k30 := k30 + 1;
  end;
  try
    g8 := g8 + [cRed];
  finally
    if Length(g4) > 1 then g4[2] := 'P';
  end;
end;

function R31(var p32: TRec): Integer;
var
  l33: Integer;
  l34: Word;
begin
  Result := Length(IntToStr(78));
  g13 := R25(g3, g1);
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
    g12[(((5 + 63)) and 1)].a := l33;
  end;
end;

procedure R35;
var
  l36: Integer;
  l37: ShortInt;
  l38: Integer;
  k39: Integer;
  k41: Integer;
  k42: Integer;
  k43: Integer;
begin
  for k39 := 3 downto 2 do
  begin
    g5[(50 - Trunc(g3))] := 'q';
  end;
  g13 := g13 + 1;
  if GetArrayLength(g10) > 0 then g10[((((43 * Ord(cGray)) mod ((g12[((l38) and 1)].b) or 1))) and 255) mod GetArrayLength(g10)] := Trunc(g12[(Trunc(g3))].d);
  l38 := R25(Cos(78.81), g1);
  try
    with TStringList.Create do
    try
      Add(LowerCase((UpperCase(g4) + (g4 + g4))));
      Add(g4);
      Sorted := False;
      SaveToFile('f40.txt');
      LoadFromFile('f40.txt');
      g4 := Copy(CommaText + IntToStr(Count), 1, 120);
    finally
      Free;
    end;
    g8 := g8 + [cGreen];
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
    try
      for k41 := 3 to 4 do
      begin
        g2 := 15692585678;
        g8 := g8 - [cGray];
        k42 := 0;
        repeat
          l37 := k41;
          g0 := 828848;
          l38 := k41;
          k42 := k42 + 1;
        until k42 >= 1;
      end;
      g3 := (71 / 0.5);
    except
      g4 := ExceptionToString(ExceptionType, ExceptionParam);
      for k43 := 0 to 5 do
      begin
        if ((g9[(((l38 shr 22)) and 3) + 1] < l36) and ((g14 - -92830) = g14)) then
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

function R44(p45: Int64; var p46: TRec; var p47: Integer): Integer;
var
  l48: Integer;
  l49: Integer;
  l50: SmallInt;
begin
  Result := GetArrayLength(g10);
  SetArrayLength(g10, (R15(2)) and 7);
  g2 := StrToInt64(IntToStr(Ord(cGray)));
end;

begin
  if g6 then
  begin
    k51 := 0;
    while k51 < 1 do
    begin
      for k52 := 1 to 4 do
      begin
        g13 := g9[((26) and 3) + 1];
      end;
      k51 := k51 + 1;
    end;
    Mess(Copy(StringOfChar('q', (GetArrayLength(g10)) and 7), 1, 3));
    g6 := (g5 > FloatToStr(437.58));
  end;
  g9[(((g11.a + 98)) and 3) + 1] := 58;
  for k53 := 3 downto 2 do
  begin
    if Length(g4) < 120 then g4 := g4 + Copy(g5, 1, 8);
    g11.a := R31(g11);
    R35;
  end;
  g6 := not not (Int64(2147483647) < g2);
  Mess((Copy(g11.s, 1, 3) + Copy(UpperCase(StringOfChar('p', (5) and 7)), (Ord(g7) div (((g14 div ((28) or 1))) or 1)), 7)));
  if Length(g4) < 120 then g4 := g4 + 'x';
  for k54 := 1 downto 0 do
  begin
    try
      g5 := Copy(FloatToStr(g3), 1, 120);
      if not g6 then
      begin
        for k55 := 7 downto 2 do
        begin
          g5 := Copy(g4, 1, 120);
        end;
        g5 := Copy(Copy(g5, 1, 3), 1, 120);
      end;
      g12[(((37 mod ((32767) or 1))) and 1)] := g11;
      RaiseException(erCustomError, '');
    finally
      for k56 := 3 downto 2 do
      begin
        g12[((g1) and 1)] := g11;
        if Length(g5) < 120 then Insert(Copy(g11.s, 1, 8), g5, GetArrayLength(g10));
        SetArrayLength(g10, ((98 mod ((43) or 1))) and 7);
      end;
    end;
  end;
  g2 := (g2 - (Int64((67 + g13)) * (Int64(0) + g2)));
  k57 := 0;
  while k57 < 6 do
  begin
    with TMemoryStream.Create do
    try
      Write(g4, Length(g4));
      Position := 1;
      k57 := Size;
      g4 := StringOfChar(' ', (-18) and 7);
      g0 := Read(g4, Length(g4));
    finally
      Free;
    end;
    g0 := (Round(g3) + ((g1 or g1) or (g14 + k57)));
    k57 := k57 + 1;
  end;
  try
    g1 := g1 + 1;
    g12[((74) and 1)] := g11;
    if GetArrayLength(g10) > 0 then g10[((92) and 255) mod GetArrayLength(g10)] := GetArrayLength(g10);
  finally
    if Length(g4) < 120 then Insert(Copy(g12[(((Ord(g7) and g10[86])) and 1)].s, 1, 8), g4, (g14 shr 6));
  end;
  g13 := R15(1);
  Mess('end ' + IntToStr(g1) + ' ' + g4);
end.
