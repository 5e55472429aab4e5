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
  g14: Byte;
  k52: Integer;
  k54: Integer;

procedure R15(p16: Int64; p17: Integer);
var
  l18: Integer;
  l19: Integer;
  l20: Integer;
  l21: Cardinal;
  l22: SmallInt;
begin
  if Length(g5) < 120 then g5 := g5 + IntToStr((GetArrayLength(g10) - g12[((15) and 1)].b));
  if (not g6 and (g3 > g3)) then
  begin
    g9[(((74 shr 22)) and 3) + 1] := 255;
    l19 := 773722;
  end
  else
  begin
    g5 := Copy(Copy(Copy(g5, 1, 3), Round(g11.d), 5), 1, 120);
  end;
end;

procedure R23(var p24: TRec; p25: Double);
var
  l26: Integer;
  l27: Integer;
  l28: Integer;
begin
  R15(Int64((2147483647 mod ((-32768) or 1))), p24.a);
end;

procedure R29(p30: Int64);
var
  l31: Integer;
  k32: Integer;
begin
  g12[((((Length(g5) shr 27) - 96)) and 1)].a := Ord(cRed);
  k32 := 0;
  while k32 < 2 do
  begin
    g0 := k32;
    with TFileStream.Create('d33.bin', fmCreate) do
    try
      Write(g5, Length(g5));
    finally
      Free;
    end;
    with TFileStream.Create('d33.bin', fmOpenRead) do
    try
      g1 := Size;
      g5 := StringOfChar('-', Size);
      ReadBuffer(g5, Size);
    finally
      Free;
    end;
    k32 := k32 + 1;
  end;
end;

function R34(p35: Integer): Integer;
var
  l36: Integer;
  l37: Cardinal;
  l38: SmallInt;
  l39: string;
  l40: Integer;
begin
  Result := 52;
  R23(g11, g3);
  Mess(Int64ToStr(Int64(g0)));
  g6 := (StrToIntDef(l39, -14) > l37);
end;

procedure R41(p42: Integer; p43: Integer);
var
  l44: Integer;
  l45: SmallInt;
  k46: Integer;
  k49: Integer;
  k50: Integer;
begin
  p42 := p42 + 1;
  case (Round(g3)) and 7 of
    0:
    begin
      Mess(Copy(IntToStr(g14), (0 shl 30), 1));
      if (FloatToStr(g3) <> Copy(Copy(Copy(g5, 1, 3), g12[((g13) and 1)].b, 5), g14, 5)) then
      begin
        for k46 := -2 to -1 do
        begin
          g3 := 111.85;
          g12[((52) and 1)] := g11;
        end;
        with TFileStream.Create('d47.bin', fmCreate) do
        try
          Write(g4, Length(g4));
        finally
          Free;
        end;
        with TFileStream.Create('d47.bin', fmOpenRead) do
        try
          p42 := Size;
          g4 := StringOfChar('-', Size);
          ReadBuffer(g4, Size);
        finally
          Free;
        end;
      end;
    end;
    5:
    begin
      with TFileStream.Create('d48.bin', fmCreate) do
      try
        Write(g5, Length(g5));
      finally
        Free;
      end;
      with TFileStream.Create('d48.bin', fmOpenRead) do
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
        k49 := 0;
        while k49 < 1 do
        begin
          g4 := Copy(IntToStr(l44), 1, 120);
          k49 := k49 + 1;
        end;
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
        for k50 := -1 to 3 do
        begin
          g13 := StrToIntDef(g5, 79);
          with TStringList.Create do
          try
            Add(StringOfChar('w', (g13) and 7));
            Add(g5);
            Sorted := False;
            SaveToFile('f51.txt');
            LoadFromFile('f51.txt');
            g5 := Copy(CommaText + IntToStr(Count), 1, 120);
          finally
            Free;
          end;
          l45 := R34(StrToIntDef(LowerCase(g5), 976311));
        end;
      end;
    end;
    2:
    begin
      g2 := ((g2 + (g2 * g2)) mod (R34(g9[(((67 mod ((34) or 1))) and 3) + 1]) or 1));
      g3 := g3;
      if Length(g4) < 120 then g4 := g4 + IntToStr(Trunc(g12[((Length(g5)) and 1)].d));
    end;
    else
    begin
      R29(g2);
    end;
  end;
  R23(g11, g12[((g9[(-12)]) and 1)].d);
  g3 := g3;
end;

begin
  for k52 := 3 downto -2 do
  begin
    try
      Mess(Copy(g11.s, 1, 3));
    except
      g4 := ExceptionToString(ExceptionType, ExceptionParam);
      g8 := g8 + [cWhite];
    end;
    if Length(g5) < 120 then g5 := g5 + IntToStr(g0);
  end;
  case (g12[((g14) and 1)].a) and 7 of
    3:
    begin
      g9[((4) and 3) + 1] := g9[((GetArrayLength(g10)) and 3) + 1];
      g7 := cRed;
    end;
    0:
    begin
      case (30) and 7 of
        6:
        begin
          R23(g11, Abs(Cos(g3)));
        end;
        7:
        begin
          R29(StrToInt64(IntToStr(10)));
          g12[((Length(g4)) and 1)] := g11;
        end;
      end;
    end;
    4:
    begin
      R41(g13, StrToIntDef(g5, 48));
      try
        with TStringList.Create do
        try
          Add(UpperCase((g4 + g5)));
          Add(g4);
          Sorted := False;
          SaveToFile('f53.txt');
          LoadFromFile('f53.txt');
          g4 := Copy(CommaText + IntToStr(Count), 1, 120);
        finally
          Free;
        end;
        if Length(g4) < 120 then g4 := g4 + Copy(StringOfChar('m', (R34(((g14 shr 21) * (-3 xor -18)))) and 7), 1, 8);
      finally
        g12[((Pos(g4, g4)) and 1)] := g11;
      end;
      g5[Length(g5)] := 'q';
    end;
    1:
    begin
      g0 := R34(R34(Trunc(g3)));
      g14 := g14 + 1;
    end;
  end;
  g3 := g11.d;
  g12[((GetArrayLength(g10)) and 1)] := g11;
  if (g3 > (Sqrt(g3) / g11.d)) then
  begin
    Mess(g4);
  end;
  g14 := g14 + 1;
  g0 := g0 + 1;
  g9[(Length(g5))] := ((g13 shr 22) shl 13);
  for k54 := -1 to -1 do
  begin
    g2 := ((Int64(95) mod ((21 - g0) or 1)) mod (StrToIntDef(FloatToStr(g3), 17) or 1));
    Mess(Copy(Copy(g4, g11.a, 5), 1, 3));
  end;
  Mess((Copy(Copy(StringOfChar('q', (g1) and 7), 1, 3), 1, 3) + ((g11.s + g5) + g4)));
  g6 := (g5 > FloatToStr(437.58));
  R15(g2, g14);
  Mess('end ' + IntToStr(g0) + ' ' + g4);
end.
