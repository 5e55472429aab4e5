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
  k61: Integer;
  k62: Integer;

function R14(p15: Integer; var p16: TRec): Integer;
var
  l17: Integer;
  l18: string;
  l19: string;
  l20: Integer;
begin
  Result := 264205;
  try
    p15 := ((Length(g5) shr 27) - 96);
  except
    l19 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  p15 := Ord(cRed);
  g12[((Length((IntToStr(l20) + g5))) and 1)] := g11;
  p15 := -11;
  g6 := (g3 > g12[((-32768) and 1)].d);
end;

procedure R21(p22: string; p23: Int64);
var
  l24: Integer;
  l25: string;
  k27: Integer;
  k28: Integer;
  k29: Integer;
  k30: Integer;
begin
  try
    with TFileStream.Create('d26.bin', fmCreate) do
    try
      Write(g5, Length(g5));
    finally
      Free;
    end;
    with TFileStream.Create('d26.bin', fmOpenRead) do
    try
      g0 := Size;
      g5 := StringOfChar('-', Size);
      ReadBuffer(g5, Size);
    finally
      Free;
    end;
    g1 := R14(g0, g11);
    for k27 := -3 to 0 do
    begin
      for k28 := -2 to -2 do
      begin
        Mess(Copy(g4, k28, 1));
        case ((k28 shr 0)) and 7 of
          3:
          begin
            g1 := -468060;
            g3 := g3;
          end;
          0:
          begin
            p23 := p23;
            l24 := g0;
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
    p22 := ExceptionToString(ExceptionType, ExceptionParam);
    g11.b := 65535;
  end;
  g12[((g9[((Round(Sqrt(g3))) and 3) + 1]) and 1)] := g11;
  try
    g11.a := Pos(IntToStr((13 - 19)), (IntToStr(22) + Copy(l25, 1, 3)));
    try
      g1 := R14(Length(IntToStr(l24)), g11);
      if not (l24 <= (R14(g9[(((67 mod ((34) or 1))) and 3) + 1], g11) div g9[((3) and 3) + 1])) then
      begin
        Mess((l25 + g5));
      end;
      g6 := (cGreen in g8);
    finally
      g9[((Trunc(g3)) and 3) + 1] := Round((g1 / 2));
    end;
    p23 := (Int64((-12 mod ((l24) or 1))) mod (Trunc(g3) or 1));
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
    for k29 := 3 downto -2 do
    begin
      try
        Mess(Copy(g4, 1, 3));
        RaiseException(erCustomError, '');
      except
        g4 := ExceptionToString(ExceptionType, ExceptionParam);
        g8 := g8 + [cWhite];
      end;
      if Length(l25) < 120 then l25 := l25 + IntToStr(g0);
    end;
  end;
  for k30 := -3 to -4 do
  begin
    g12[((GetArrayLength(g10)) and 1)] := g11;
    g9[((4) and 3) + 1] := GetArrayLength(g10);
    g7 := cRed;
  end;
  g8 := g8 - [cWhite];
end;

function R31(p32: Integer; var p33: string): Integer;
var
  l34: Integer;
  l35: ShortInt;
  l36: Cardinal;
  l37: string;
begin
  Result := 95;
  g1 := R14(((28 - l34) - 10), g11);
  R21(g12[((g10[g1]) and 1)].s, StrToInt64(IntToStr(R14((StrToIntDef(g4, 83) + Round(g3)), g11))));
end;

procedure R38(p39: Integer; p40: Integer; p41: Double);
var
  l42: Integer;
  l43: Cardinal;
  l44: string;
  l45: Integer;
  l46: Cardinal;
  k47: Integer;
  k48: Integer;
begin
  l42 := (30 shr 21);
  g8 := g8 - [cGray];
  k47 := 0;
  repeat
    Delete(l44, (Trunc((g3 + g3)) + Length(g4)), 3);
    k48 := 0;
    while k48 < 1 do
    begin
      l43 := l43 + 1;
      g1 := ((66 - 540535) - l42);
      k48 := k48 + 1;
    end;
    g2 := StrToInt64(IntToStr(g9[((g9[((l42) and 3) + 1]) and 3) + 1]));
    k47 := k47 + 1;
  until k47 >= 1;
  g12[(((((10 shl 14) shr 9) * 88)) and 1)] := g11;
  g12[((62) and 1)] := g11;
  Mess(g4);
end;

function R49(var p50: TRec; p51: string; p52: Double): Integer;
var
  l53: Integer;
  k54: Integer;
  k55: Integer;
  k56: Integer;
  k57: Integer;
  k59: Integer;
  k60: Integer;
begin
  Result := Length(Copy(FloatToStr(g3), 1, 3));
  g2 := Int64((g1 - Ord(cGray)));
  Mess(Copy(Copy(Copy((g4 + g5), g9[((l53) and 3) + 1], 8), p50.a, 5), 1, 3));
  k54 := 0;
  repeat
    if Length(g5) > 1 then g5[2] := 'Q';
    g6 := (g4 > FloatToStr(437.58));
    g0 := R14(58, g11);
    k54 := k54 + 1;
  until k54 >= 4;
  R38((-17 shl 14), Pos('3.5', LowerCase(p51)), g3);
  if (p51 > Copy(FloatToStr(g11.d), g1, 5)) then
  begin
    g12[((g9[((-984509) and 3) + 1]) and 1)].d := (299.16 - Sqrt(Cos(p52)));
    for k59 := -3 downto -2 do
    begin
      try
        for k60 := 3 downto 2 do
        begin
          g1 := 22;
          l53 := g13;
          p51 := Copy(g5, 1, 120);
        end;
      except
        g4 := ExceptionToString(ExceptionType, ExceptionParam);
        try
          g5 := Copy(p51, 1, 120);
          g11.s := Copy(g4, 1, 120);
          p50.b := 19;
        except
          p51 := ExceptionToString(ExceptionType, ExceptionParam);
        end;
      end;
    end;
    g6 := (g7 in (g8 - g8));
  end
  else
  begin
    R21(FloatToStr((-2147483647 / 2)), (g2 div (-544564 or 1)));
    for k55 := 6 downto 3 do
    begin
      for k56 := 2 to 6 do
      begin
        k57 := 0;
        repeat
          g6 := g6;
          g7 := cBlue;
          k57 := k57 + 1;
        until k57 >= 6;
        g9[((40) and 3) + 1] := p50.b;
      end;
      with TStringList.Create do
      try
        Add(((g4 + g5) + ''));
        Add(g5);
        Sorted := False;
        SaveToFile('f58.txt');
        LoadFromFile('f58.txt');
        g5 := Copy(CommaText + IntToStr(Count), 1, 120);
      finally
        Free;
      end;
    end;
    l53 := (g9[((Pos(p51, p51)) and 3) + 1] div ((798409) or 1));
  end;
end;

begin
  g1 := (R14(StrToIntDef(g4, -982421), g11) + (g1 - (g13 - StrToIntDef(g4, 38))));
  case ((Length('x y z') + 14)) and 7 of
    6:
    begin
      g13 := g13 + 1;
    end;
  end;
  try
    if Length(g4) < 120 then Insert(Copy(g12[(((Ord(g7) and g10[86])) and 1)].s, 1, 8), g4, (g1 shr 6));
    g1 := R14(g11.b, g11);
    RaiseException(erCustomError, '');
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  R21((Copy(g5, 1, 3) + (g5 + g5)), g2);
  try
    case ((-128 shl 29)) and 7 of
      1:
      begin
        for k61 := 1 to 6 do
        begin
          try
            g12[((k61) and 1)] := g11;
            g1 := -128;
          except
            g5 := ExceptionToString(ExceptionType, ExceptionParam);
            RaiseLastException;
          end;
          g5[(g13 * g13)] := 'q';
          g6 := g6;
        end;
        if (g1 <> Trunc(-203.97)) then
        begin
          g0 := 826387;
        end;
      end;
    end;
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  g9[(StrToIntDef(IntToStr(StrToIntDef(g4, -1)), -1))] := GetArrayLength(g10);
  for k62 := 4 downto 0 do
  begin
    case (GetArrayLength(g10)) and 7 of
      6:
      begin
        g8 := g8 + [cWhite];
      end;
    end;
    R21(Copy('Hello', 1, 3), g2);
  end;
  g0 := R49(g11, FloatToStr(g11.d), g11.d);
  Mess('end ' + IntToStr(g0) + ' ' + g5);
end.
