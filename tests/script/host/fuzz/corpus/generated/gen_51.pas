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
  g14: SmallInt;
  g15: Byte;
  k45: Integer;
  k46: Integer;

function R16(var p17: TRec; p18: Double): Integer;
var
  l19: Integer;
  l20: Cardinal;
begin
  Result := (g9[((255) and 3) + 1] shl 29);
  g1 := g1 + 1;
  if Length(g4) < 120 then Insert(Copy(StringOfChar('g', (-11) and 7), 1, 8), g4, StrToIntDef(Copy(IntToStr(StrToIntDef(g5, 74)), g9[(((96 xor l19)) and 3) + 1], -1), 15));
  if g6 then
  begin
    g8 := g8 - [cWhite];
  end
  else
  begin
    with TStringList.Create do
    try
      Add((IntToStr((-600621 shr 29)) + 'a'));
      Add(g4);
      Sorted := False;
      SaveToFile('f21.txt');
      LoadFromFile('f21.txt');
      g4 := Copy(CommaText + IntToStr(Count), 1, 120);
    finally
      Free;
    end;
    if Length(g4) < 120 then g4 := g4 + IntToStr(18);
  end;
end;

function R22(depth: Integer): Integer;
var
  l23: Integer;
  l24: Cardinal;
  l25: string;
  l26: Word;
  l27: SmallInt;
begin
  Result := StrToIntDef(g5, 73);
  if depth > 0 then
  begin
    Result := Result - R22(depth - 1);
  end;
  g12[(((R16(g11, (-11 / 3)) mod ((StrToIntDef(l25, 11)) or 1))) and 1)] := g11;
  g6 := (g3 > g12[((-32768) and 1)].d);
end;

procedure R28(p29: string; p30: Int64);
var
  l31: Integer;
  l32: string;
  k34: Integer;
  k35: Integer;
  k36: Integer;
  k37: Integer;
begin
  try
    with TFileStream.Create('d33.bin', fmCreate) do
    try
      Write(g5, Length(g5));
    finally
      Free;
    end;
    with TFileStream.Create('d33.bin', fmOpenRead) do
    try
      g0 := Size;
      g5 := StringOfChar('-', Size);
      ReadBuffer(g5, Size);
    finally
      Free;
    end;
    g1 := R16(g11, g3);
    for k34 := -3 to 0 do
    begin
      for k35 := -2 to -2 do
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
            p30 := p30;
            l31 := g0;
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
    p29 := ExceptionToString(ExceptionType, ExceptionParam);
    g11.b := 65535;
  end;
  g12[((g9[((Round(Sqrt(g3))) and 3) + 1]) and 1)] := g11;
  try
    g11.a := Pos(IntToStr((13 - 19)), (IntToStr(22) + Copy(l32, 1, 3)));
    try
      l31 := R16(g11, (g3 / g3));
      if not ((g14 mod (((67 - g14)) or 1)) <= (R22(3) div g9[((3) and 3) + 1])) then
      begin
        Mess((l32 + g5));
      end;
      g6 := (cGreen in g8);
    finally
      g9[((Trunc(g3)) and 3) + 1] := Round((g1 / 2));
    end;
    p30 := (Int64((-12 mod ((g14) or 1))) mod (Trunc(g3) or 1));
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
    for k36 := 3 downto -2 do
    begin
      try
        Mess(Copy(g4, 1, 3));
        RaiseException(erCustomError, '');
      except
        g4 := ExceptionToString(ExceptionType, ExceptionParam);
        g8 := g8 + [cWhite];
      end;
      if Length(l32) < 120 then l32 := l32 + IntToStr(l31);
    end;
  end;
  for k37 := -3 to -4 do
  begin
    g12[((GetArrayLength(g10)) and 1)] := g11;
    g9[((4) and 3) + 1] := GetArrayLength(g10);
    g7 := cRed;
  end;
  g8 := g8 - [cWhite];
end;

function R38(p39: Integer; var p40: string): Integer;
var
  l41: Integer;
  l42: ShortInt;
  l43: Cardinal;
  l44: string;
begin
  Result := 95;
  g0 := R16(g11, 406.98);
  g12[((Length(g4)) and 1)] := g11;
end;

begin
  g8 := g8 - [cGray];
  case (g14) and 7 of
    2:
    begin
      g8 := g8 - [cGray];
    end;
    6:
    begin
      if Length(g5) > 1 then g5[2] := 'G';
      k45 := 0;
      while k45 < 0 do
      begin
        if Length(g4) < 120 then g4 := g4 + Copy(StringOfChar('n', (R22(1)) and 7), 1, 8);
        k45 := k45 + 1;
      end;
      if GetArrayLength(g10) > 0 then g10[((30) and 255) mod GetArrayLength(g10)] := (GetArrayLength(g10) * Length(g4));
    end;
    else
    begin
      g12[((Pos(StringOfChar('e', (-128) and 7), g4)) and 1)] := g11;
      case (g9[((Trunc((g3 + g3))) and 3) + 1]) and 7 of
        0:
        begin
          g14 := Ord(g7);
          g14 := ((66 - 540535) - g0);
        end;
        else
        begin
          for k46 := 6 downto 1 do
          begin
            g12[((g0) and 1)].a := g13;
            g2 := Int64(g13);
            try
              g14 := 48;
            finally
              g2 := g2;
            end;
          end;
        end;
      end;
      g8 := g8 - [cBlue];
    end;
  end;
  g2 := (StrToInt64(IntToStr(g1)) * ((Int64(95) mod ((21 - g0) or 1)) mod (StrToIntDef(FloatToStr(g3), 17) or 1)));
  g13 := g13 + 1;
  g1 := g1 + 1;
  g13 := R38(StrToIntDef((g5 + g5), 514816), g4);
  Mess(Copy(StringOfChar('q', (GetArrayLength(g10)) and 7), 1, 3));
  g6 := (g5 > FloatToStr(437.58));
  Mess('end ' + IntToStr(g0) + ' ' + g5);
end.
