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

function R14(p15: Integer; p16: Integer): Integer;
var
  l17: Integer;
  l18: SmallInt;
  k20: Integer;
  k21: Integer;
  k23: Integer;
begin
  Result := (StrToIntDef(IntToStr(g0), 56) and 96);
  if Length(g5) < 120 then Insert(Copy(g12[((g0) and 1)].s, 1, 8), g5, StrToIntDef(LowerCase(Int64ToStr(Int64(g1))), 14));
  try
    p16 := p16 + 1;
    with TStringList.Create do
    try
      Add(Copy(g12[(((-17 + l17)) and 1)].s, 1, 3));
      Add(g5);
      Sorted := False;
      SaveToFile('f19.txt');
      LoadFromFile('f19.txt');
      g5 := Copy(CommaText + IntToStr(Count), 1, 120);
    finally
      Free;
    end;
    RaiseException(erCustomError, 'custom');
  finally
    g11.b := (25 * 88);
  end;
  try
    l17 := 92;
    k20 := 0;
    repeat
      for k21 := -2 to -1 do
      begin
        g3 := 111.85;
        g12[((52) and 1)] := g11;
      end;
      with TFileStream.Create('d22.bin', fmCreate) do
      try
        Write(g4, Length(g4));
      finally
        Free;
      end;
      with TFileStream.Create('d22.bin', fmOpenRead) do
      try
        p15 := Size;
        g4 := StringOfChar('-', Size);
        ReadBuffer(g4, Size);
      finally
        Free;
      end;
      k20 := k20 + 1;
    until k20 >= 5;
    p16 := p16 + 1;
    RaiseException(erCustomError, 'custom');
  finally
    k23 := 0;
    while k23 < 0 do
    begin
      g5 := Copy(g5, 1, 120);
      g11.b := 65535;
      Delete(g4, g9[((Trunc(g3)) and 3) + 1], 0);
      k23 := k23 + 1;
    end;
  end;
  if Length(g5) < 120 then Insert(Copy(Int64ToStr(StrToInt64(IntToStr(Ord(g7)))), 1, 8), g5, g0);
  try
    try
      g8 := g8 + [cRed];
    finally
      if Length(g4) > 1 then g4[2] := 'P';
    end;
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
    g11.b := -920406;
  end;
  g0 := g9[((StrToIntDef(Trim(StringOfChar('d', (-10) and 7)), 976311)) and 3) + 1];
end;

begin
  if GetArrayLength(g10) > 0 then g10[((82) and 255) mod GetArrayLength(g10)] := (Ord(g7) mod ((StrToIntDef(IntToStr(Round(g3)), -942801)) or 1));
  if Length(g5) < 120 then g5 := g5 + IntToStr(GetArrayLength(g10));
  if Length(g4) < 120 then g4 := g4 + IntToStr(Trunc(g12[((Length(StringOfChar('j', (-312238) and 7))) and 1)].d));
  g13 := (g9[((StrToIntDef(Copy(g4, 1, 3), 64)) and 3) + 1] div (((StrToIntDef(g5, -583030) div ((Trunc((-12 / 3))) or 1))) or 1));
  g13 := g1;
  g8 := g8 + [cWhite];
  g8 := g8 - [cWhite];
  g0 := R14((g0 shl 11), (g9[((g1) and 3) + 1] * (-16 - 94)));
  g5[(50 - Trunc(g3))] := 'q';
  g13 := g13 + 1;
  Mess('end ' + IntToStr(g0) + ' ' + g5);
end.
