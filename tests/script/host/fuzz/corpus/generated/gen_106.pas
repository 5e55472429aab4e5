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
  g14: Word;
  g15: SmallInt;
  k63: Integer;
  k64: Integer;

function R16(p17: Integer; var p18: TRec): Integer;
var
  l19: Integer;
  l20: string;
  l21: string;
  l22: Integer;
begin
  Result := 264205;
  try
    g1 := ((Length(g5) shr 27) - 96);
  except
    l21 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  l19 := Ord(cRed);
  g12[((Length((IntToStr(l19) + g5))) and 1)] := g11;
  Result := -11;
  g6 := (g3 > g12[((-32768) and 1)].d);
end;

procedure R23(p24: string; p25: Int64);
var
  l26: Integer;
  l27: string;
  k29: Integer;
  k30: Integer;
  k31: Integer;
  k32: Integer;
begin
  try
    with TFileStream.Create('d28.bin', fmCreate) do
    try
      Write(g5, Length(g5));
    finally
      Free;
    end;
    with TFileStream.Create('d28.bin', fmOpenRead) do
    try
      g0 := Size;
      g5 := StringOfChar('-', Size);
      ReadBuffer(g5, Size);
    finally
      Free;
    end;
    g1 := R16(g13, g11);
    for k29 := -3 to 0 do
    begin
      for k30 := -2 to -2 do
      begin
        Mess(Copy(g4, g1, 1));
        case ((g14 shr 0)) and 7 of
          3:
          begin
            g14 := -468060;
            g3 := g3;
          end;
          0:
          begin
            p25 := p25;
            l26 := g0;
          end;
          2:
          begin
            g9[((-4) and 3) + 1] := -9;
            g2 := g2;
            g6 := g6;
          end;
        end;
      end;
    end;
    RaiseException(erCustomError, '');
  except
    p24 := ExceptionToString(ExceptionType, ExceptionParam);
    g11.b := 65535;
  end;
  g12[((g9[((Round(Sqrt(g3))) and 3) + 1]) and 1)] := g11;
  try
    g11.a := Pos(IntToStr((13 - 19)), (IntToStr(22) + Copy(l27, 1, 3)));
    try
      l26 := R16(Length(IntToStr(g1)), g11);
      if not (g14 <= (R16(g9[(((67 mod ((34) or 1))) and 3) + 1], g11) div g9[((3) and 3) + 1])) then
      begin
        Mess((l27 + g5));
      end;
      g6 := (cGreen in g8);
    finally
      g9[((Trunc(g3)) and 3) + 1] := Round((g1 / 2));
    end;
    p25 := (Int64((-12 mod ((g14) or 1))) mod (Trunc(g3) or 1));
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
    for k31 := 3 downto -2 do
    begin
      try
        Mess(Copy(g4, 1, 3));
        RaiseException(erCustomError, '');
      except
        g4 := ExceptionToString(ExceptionType, ExceptionParam);
        g8 := g8 + [cWhite];
      end;
      if Length(l27) < 120 then l27 := l27 + IntToStr(l26);
    end;
  end;
  for k32 := -3 to -4 do
  begin
    g12[((GetArrayLength(g10)) and 1)] := g11;
    g9[((4) and 3) + 1] := GetArrayLength(g10);
    g7 := cRed;
  end;
  g8 := g8 - [cWhite];
end;

function R33(p34: Integer; var p35: string): Integer;
var
  l36: Integer;
  l37: ShortInt;
  l38: Cardinal;
  l39: string;
begin
  Result := 95;
  l36 := R16(((28 - g14) - 10), g11);
  R23(g12[((g10[g14]) and 1)].s, StrToInt64(IntToStr(R16((StrToIntDef(g4, 83) + Round(g3)), g11))));
end;

procedure R40(p41: Integer; p42: Integer; p43: Double);
var
  l44: Integer;
  l45: Cardinal;
  l46: string;
  l47: Integer;
  l48: Cardinal;
  k49: Integer;
  k50: Integer;
begin
  p42 := (30 shr 21);
  g8 := g8 - [cGray];
  k49 := 0;
  repeat
    Delete(l46, (Trunc((g3 + g3)) + Length(g4)), 3);
    k50 := 0;
    while k50 < 1 do
    begin
      g13 := g13 + 1;
      g0 := ((66 - 540535) - g0);
      k50 := k50 + 1;
    end;
    g2 := StrToInt64(IntToStr(g9[((g9[((p41) and 3) + 1]) and 3) + 1]));
    k49 := k49 + 1;
  until k49 >= 1;
  g12[(((((10 shl 14) shr 9) * 88)) and 1)] := g11;
  g12[((62) and 1)] := g11;
  Mess(g4);
end;

function R51(var p52: TRec; p53: string; p54: Double): Integer;
var
  l55: Integer;
  k56: Integer;
  k57: Integer;
  k58: Integer;
  k59: Integer;
  k61: Integer;
  k62: Integer;
begin
  Result := Length(Copy(FloatToStr(g3), 1, 3));
  g2 := Int64((g0 - Ord(cGray)));
  Mess(Copy(Copy(Copy((g4 + g5), g9[((Result) and 3) + 1], 8), p52.a, 5), 1, 3));
  k56 := 0;
  repeat
    if Length(g5) > 1 then g5[2] := 'Q';
    g6 := (g4 > FloatToStr(437.58));
    g15 := R16(58, g11);
    k56 := k56 + 1;
  until k56 >= 4;
  R40((-17 shl 14), Pos('3.5', LowerCase(p53)), g3);
  if (p53 > Copy(FloatToStr(g11.d), g14, 5)) then
  begin
    g12[((g9[((-984509) and 3) + 1]) and 1)].d := (299.16 - Sqrt(Cos(p54)));
    for k61 := -3 downto -2 do
    begin
      try
        for k62 := 3 downto 2 do
        begin
          g0 := 22;
          g1 := g1;
          p53 := Copy(g5, 1, 120);
        end;
      except
        g4 := ExceptionToString(ExceptionType, ExceptionParam);
        try
          g5 := Copy(p53, 1, 120);
          g11.s := Copy(g4, 1, 120);
          p52.b := 19;
        except
          p53 := ExceptionToString(ExceptionType, ExceptionParam);
        end;
      end;
    end;
    g6 := (g7 in (g8 - g8));
  end
  else
  begin
    R23(FloatToStr((-2147483647 / 2)), (g2 div (-544564 or 1)));
    for k57 := 6 downto 3 do
    begin
      for k58 := 2 to 6 do
      begin
        k59 := 0;
        repeat
          g6 := g6;
          g7 := cBlue;
          k59 := k59 + 1;
        until k59 >= 6;
        g9[((40) and 3) + 1] := p52.b;
      end;
      with TStringList.Create do
      try
        Add(((g4 + g5) + ''));
        Add(g5);
        Sorted := False;
        SaveToFile('f60.txt');
        LoadFromFile('f60.txt');
        g5 := Copy(CommaText + IntToStr(Count), 1, 120);
      finally
        Free;
      end;
    end;
    Result := (g9[((Pos(p53, p53)) and 3) + 1] div ((798409) or 1));
  end;
end;

begin
  g0 := (R16(StrToIntDef(g4, -982421), g11) + (g14 - (g14 - StrToIntDef(g4, 38))));
  case ((Length('x y z') + 14)) and 7 of
    6:
    begin
      g15 := g15 + 1;
    end;
  end;
  try
    if Length(g4) < 120 then Insert(Copy(g12[(((Ord(g7) and g10[86])) and 1)].s, 1, 8), g4, (g0 shr 6));
    g0 := R16(g11.b, g11);
    RaiseException(erCustomError, '');
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  R23((Copy(g5, 1, 3) + (g5 + g5)), g2);
  try
    case ((-128 shl 29)) and 7 of
      1:
      begin
        for k63 := 1 to 6 do
        begin
          try
            g12[((g14) and 1)] := g11;
            g13 := -128;
          except
            g5 := ExceptionToString(ExceptionType, ExceptionParam);
            RaiseLastException;
          end;
          g5[(g13 * g15)] := 'q';
          g6 := g6;
        end;
        if (g14 <> Trunc(-203.97)) then
        begin
          g1 := 826387;
        end;
      end;
    end;
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  g9[(StrToIntDef(IntToStr(StrToIntDef(g4, -1)), -1))] := GetArrayLength(g10);
  for k64 := 4 downto 0 do
  begin
    case (GetArrayLength(g10)) and 7 of
      6:
      begin
        g8 := g8 + [cWhite];
      end;
    end;
    R23(Copy('Hello', 1, 3), g2);
  end;
  g15 := R51(g11, FloatToStr(g11.d), g11.d);
  Mess('end ' + IntToStr(g0) + ' ' + g5);
end.
