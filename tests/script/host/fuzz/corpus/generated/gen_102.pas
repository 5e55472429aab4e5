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
  g14: ShortInt;
  g15: Byte;
  k46: Integer;
  k48: Integer;
  k49: Integer;

function R16(p17: Integer; var p18: Integer; p19: Integer): Integer;
var
  l20: Integer;
  l21: SmallInt;
  l22: string;
  l23: string;
begin
  Result := GetArrayLength(g10);
  Result := 18;
  l20 := ((Length(IntToStr(-32768)) shr 27) - 96);
  l23[g0] := 'q';
  l21 := p17;
  with TFileStream.Create('d24.bin', fmCreate) do
  try
    Write(l23, Length(l23));
  finally
    Free;
  end;
  with TFileStream.Create('d24.bin', fmOpenRead) do
  try
    p17 := Size;
    l23 := StringOfChar('-', Size);
    ReadBuffer(l23, Size);
  finally
    Free;
  end;
end;

function R25(p26: Integer): Integer;
var
  l27: Integer;
  l28: Cardinal;
  l29: SmallInt;
  l30: string;
  l31: Integer;
begin
  Result := 52;
  l27 := R16(-32768, Result, l31);
  g6 := (StrToIntDef(l30, -14) > g15);
  g1 := l29;
end;

procedure R32(p33: Integer);
var
  l34: Integer;
  l35: SmallInt;
  l36: Cardinal;
  l37: ShortInt;
  k38: Integer;
begin
  g7 := cBlue;
  try
    l35 := R25(92);
    if (FloatToStr(g3) <> Copy(Copy(Copy(g5, 1, 3), g12[((l36) and 1)].b, 5), p33, 5)) then
    begin
      for k38 := -2 to -1 do
      begin
        g3 := 111.85;
        g12[((52) and 1)] := g11;
      end;
      with TFileStream.Create('d39.bin', fmCreate) do
      try
        Write(g4, Length(g4));
      finally
        Free;
      end;
      with TFileStream.Create('d39.bin', fmOpenRead) do
      try
        g1 := Size;
        g4 := StringOfChar('-', Size);
        ReadBuffer(g4, Size);
      finally
        Free;
      end;
    end;
    with TFileStream.Create('d40.bin', fmCreate) do
    try
      Write(g4, Length(g4));
    finally
      Free;
    end;
    with TFileStream.Create('d40.bin', fmOpenRead) do
    try
      l34 := Size;
      g4 := StringOfChar('-', Size);
      ReadBuffer(g4, Size);
    finally
      Free;
    end;
    RaiseException(erCustomError, '');
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  p33 := p33 + 1;
end;

function R41(p42: Integer; var p43: Integer): Integer;
var
  l44: Integer;
  k45: Integer;
begin
  Result := Ord(g7);
  g12[(((R25((78 xor StrToIntDef(g4, 78))) - (g11.b xor 6))) and 1)] := g11;
  if ((Int64(GetArrayLength(g10)) mod (Ord(g7) or 1)) = (((g2 + g2) - StrToInt64(IntToStr(91))) + (Int64(0) mod (R25(StrToIntDef(IntToStr(g14), -942801)) or 1)))) then
  begin
    Mess((Trim(StringOfChar('d', (-10) and 7)) + Int64ToStr(g2)));
  end;
  g6 := (cGray in g8);
  try
    R32(Result);
    g0 := Trunc(g3);
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  for k45 := 3 downto -2 do
  begin
    try
      Mess(Copy(g11.s, 1, 3));
    except
      g4 := ExceptionToString(ExceptionType, ExceptionParam);
      g8 := g8 + [cWhite];
    end;
    if Length(g5) < 120 then g5 := g5 + IntToStr(g0);
  end;
end;

begin
  for k46 := -3 to -4 do
  begin
    g12[((GetArrayLength(g10)) and 1)] := g11;
    g9[((4) and 3) + 1] := GetArrayLength(g10);
    g7 := cRed;
  end;
  g8 := g8 - [cWhite];
  with TFileStream.Create('d47.bin', fmCreate) do
  try
    Write(g4, Length(g4));
  finally
    Free;
  end;
  with TFileStream.Create('d47.bin', fmOpenRead) do
  try
    g1 := Size;
    g4 := StringOfChar('-', Size);
    ReadBuffer(g4, Size);
  finally
    Free;
  end;
  try
    g14 := R41(Length(UpperCase(g4)), g1);
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  try
    Mess(g5);
    R32((Round(g3) shr 2));
    RaiseException(erCustomError, '');
  finally
    if (Ord(g7) > (Trunc((g3 + g3)) div ((Length(g5)) or 1))) then
    begin
      g3 := g3;
      g12[((g9[((6) and 3) + 1]) and 1)] := g11;
      Mess(IntToStr(Ord(g7)));
    end
    else
    begin
      g14 := R41(Ord(g7), g1);
      g5[(R25((Length(g5) xor -18)) - (g13 - g13))] := 'q';
    end;
  end;
  g14 := Ord(g7);
  g14 := ((g9[(StrToIntDef(g5, 14))] + GetArrayLength(g10)) - g0);
  for k48 := 6 downto 1 do
  begin
    g12[((((32767 shr 9) * 88)) and 1)].d := g3;
    if g6 then
    begin
      g3 := g3;
      g2 := g2;
      if Length(g5) > 1 then g5[2] := 'X';
    end
    else
    begin
      g0 := (g14 + StrToIntDef(g5, -8));
      try
        Delete(g5, R16(GetArrayLength(g10), g0, (g13 - Ord(cGray))), 4);
      finally
        g6 := g6;
      end;
      g13 := g13 + 1;
    end;
    g8 := g8 - [cWhite];
  end;
  if Length(g4) > 1 then g4[2] := 'Q';
  g6 := (g5 > FloatToStr(437.58));
  g14 := R16(58, g0, (g11.a + 98));
  Delete(g5, ((Trunc(-413.53) - 85) shl 18), 0);
  if (-984509 < (StrToIntDef(Int64ToStr(g2), 44) - 22)) then
  begin
    g13 := R16(GetArrayLength(g10), g1, (g9[((69) and 3) + 1] + R25(Ord(g7))));
    g1 := R25(GetArrayLength(g10));
    try
      g4[g1] := 'q';
      k49 := 0;
      repeat
        g2 := StrToInt64(IntToStr(g15));
        if Length(g4) < 120 then g4 := g4 + 'x';
        k49 := k49 + 1;
      until k49 >= 4;
    except
      g5 := ExceptionToString(ExceptionType, ExceptionParam);
      g6 := ((g2 * g2) > StrToInt64(IntToStr(798409)));
    end;
  end;
  Mess('end ' + IntToStr(g1) + ' ' + g5);
end.
