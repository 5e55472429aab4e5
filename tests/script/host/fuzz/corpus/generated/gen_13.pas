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
  g13: Cardinal;
  g14: ShortInt;
  g15: SmallInt;
  g16: Word;
  k33: Integer;
  k34: Integer;

procedure R17(p18: string);
var
  l19: Integer;
begin
  Mess(g12[((-4) and 1)].s);
  g12[(((g12[((g9[((g16) and 3) + 1]) and 1)].b and StrToIntDef(Trim(g4), 51))) and 1)].d := Sqrt((StrToIntDef(StringOfChar('d', (g16) and 7), 65535) / 3));
  Delete(g4, Ord(g7), 3);
  g12[(((74 shr 22)) and 1)] := g11;
end;

function R20: Integer;
var
  l21: Integer;
begin
  Result := g9[(((StrToIntDef(g5, 7) + g11.b)) and 3) + 1];
  if (g2 < Int64(18)) then
  begin
    Result := Result + 1;
  end
  else
  begin
    R17(Copy('3.5', -20, 5));
    g9[(((g11.a + -7)) and 3) + 1] := g0;
  end;
  g12[((Trunc(g3) + 34))] := g11;
  g8 := g8 + [cGray];
  Mess((g12[((g14) and 1)].s + StringOfChar('t', (GetArrayLength(g10)) and 7)));
end;

procedure R22(var p23: Integer; var p24: TRec; var p25: string);
var
  l26: Integer;
  l27: ShortInt;
  l28: Cardinal;
  l29: SmallInt;
  l30: string;
begin
  g7 := cBlue;
  with TStringList.Create do
  try
    Add(g12[((l29) and 1)].s);
    Add(g5);
    Sorted := True;
    SaveToFile('f31.txt');
    LoadFromFile('f31.txt');
    g5 := Copy(CommaText + IntToStr(Count), 1, 120);
  finally
    Free;
  end;
  try
    g13 := g13 + 1;
    with TStringList.Create do
    try
      Add(Copy(g12[(((-17 + g1)) and 1)].s, 1, 3));
      Add(l30);
      Sorted := False;
      SaveToFile('f32.txt');
      LoadFromFile('f32.txt');
      l30 := Copy(CommaText + IntToStr(Count), 1, 120);
    finally
      Free;
    end;
    RaiseException(erCustomError, 'custom');
  finally
    p24.b := 255;
  end;
  Mess(Copy(IntToStr(g13), (0 shl 30), 1));
end;

begin
  Mess(Copy(Copy(StringOfChar('e', ((g13 - 30)) and 7), (Trunc(g3) - -11), 2), StrToIntDef(FloatToStr((g3 - g3)), 369272), 7));
  if (g2 > (StrToInt64(IntToStr(R20)) div (StrToIntDef(Int64ToStr(g2), 79) or 1))) then
  begin
    k34 := 0;
    while k34 < 1 do
    begin
      g4 := Copy(IntToStr(R20), 1, 120);
      k34 := k34 + 1;
    end;
    try
      g8 := g8 + [cRed];
    finally
      if Length(g4) > 1 then g4[2] := 'P';
    end;
  end
  else
  begin
    k33 := 0;
    while k33 < 0 do
    begin
      g5 := Copy(g5, 1, 120);
      g11.b := 65535;
      Delete(g4, g9[((Trunc(g3)) and 3) + 1], 0);
      k33 := k33 + 1;
    end;
  end;
  g13 := g9[((StrToIntDef(Trim(StringOfChar('d', (-10) and 7)), 976311)) and 3) + 1];
  g2 := ((StrToInt64(IntToStr(Round(g3))) - g2) mod (R20 or 1));
  g15 := 82;
  if Length(g5) < 120 then g5 := g5 + IntToStr(GetArrayLength(g10));
  if Length(g4) < 120 then g4 := g4 + IntToStr(Trunc(g12[((Length(StringOfChar('j', (-312238) and 7))) and 1)].d));
  Mess('end ' + IntToStr(g1) + ' ' + g5);
end.
