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
  g14: Byte;
  g15: Cardinal;
  g16: Byte;
  k44: Integer;
  k45: Integer;

function R17(var p18: TRec; var p19: string; var p20: TRec): Integer;
var
  l21: Integer;
  l22: Byte;
begin
  Result := 83;
  l22 := ((g11.a + -7) mod ((g14) or 1));
end;

procedure R23(p24: Int64);
var
  l25: Integer;
  k26: Integer;
begin
  g12[((((Length(g5) shr 27) - 96)) and 1)].a := Ord(cRed);
  k26 := 0;
  while k26 < 2 do
  begin
    g16 := g14;
    with TFileStream.Create('d27.bin', fmCreate) do
    try
      Write(g5, Length(g5));
    finally
      Free;
    end;
    with TFileStream.Create('d27.bin', fmOpenRead) do
    try
      g1 := Size;
      g5 := StringOfChar('-', Size);
      ReadBuffer(g5, Size);
    finally
      Free;
    end;
    k26 := k26 + 1;
  end;
end;

function R28(p29: Integer): Integer;
var
  l30: Integer;
  l31: Cardinal;
  l32: SmallInt;
  l33: string;
  l34: Integer;
begin
  Result := 52;
  R23(Int64((g15 div ((0) or 1))));
  with TStringList.Create do
  try
    Add(Copy(g12[(((R17(g11, g5, g11) + (-19 mod ((l30) or 1)))) and 1)].s, 1, 3));
    Add(g4);
    Sorted := False;
    SaveToFile('f35.txt');
    LoadFromFile('f35.txt');
    g4 := Copy(CommaText + IntToStr(Count), 1, 120);
  finally
    Free;
  end;
  R23(Int64(Round(g3)));
end;

procedure R36(p37: Integer; p38: Integer);
var
  l39: Integer;
  l40: Byte;
  l41: string;
  l42: Cardinal;
  l43: string;
begin
  l39 := Trunc(g3);
  g13 := StrToIntDef(l43, 238427);
  Mess('x y z');
  Mess(g11.s);
end;

begin
  g8 := g8 + [cGray];
  if (Copy(Int64ToStr((g2 * g2)), 1, 3) <> StringOfChar('l', ((StrToIntDef(g4, 976311) mod ((Ord(cGreen)) or 1))) and 7)) then
  begin
    k45 := 0;
    while k45 < 1 do
    begin
      g4 := Copy(IntToStr(R28(g9[(((g14 xor 6)) and 3) + 1])), 1, 120);
      k45 := k45 + 1;
    end;
    g15 := StrToIntDef(Int64ToStr(Int64(g15)), 79);
  end
  else
  begin
    k44 := 0;
    while k44 < 0 do
    begin
      g5 := Copy(g5, 1, 120);
      g11.b := 65535;
      Delete(g4, g9[((Trunc(g3)) and 3) + 1], 0);
      k44 := k44 + 1;
    end;
  end;
  g2 := (Int64(g1) mod (R28(StrToIntDef(IntToStr(g14), -942801)) or 1));
  g2 := ((Int64(GetArrayLength(g10)) mod (Ord(g7) or 1)) * StrToInt64(IntToStr((g14 + Trunc(g3)))));
  g6 := (cGray in g8);
  try
    g1 := R17(g11, g4, g11);
    g14 := Trunc(g3);
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  Mess('end ' + IntToStr(g0) + ' ' + g4);
end.
