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
  g14: Cardinal;
  g15: Byte;
  k43: Integer;
  k44: Integer;

function R16(var p17: TRec; var p18: string; var p19: TRec): Integer;
var
  l20: Integer;
  l21: Byte;
begin
  Result := 83;
  g13 := ((g11.a + -7) mod ((g0) or 1));
end;

procedure R22(p23: Int64);
var
  l24: Integer;
  k25: Integer;
begin
  g12[((((Length(g5) shr 27) - 96)) and 1)].a := Ord(cRed);
  k25 := 0;
  while k25 < 2 do
  begin
    g1 := g13;
    with TFileStream.Create('d26.bin', fmCreate) do
    try
      Write(g5, Length(g5));
    finally
      Free;
    end;
    with TFileStream.Create('d26.bin', fmOpenRead) do
    try
      g1 := Size;
      g5 := StringOfChar('-', Size);
      ReadBuffer(g5, Size);
    finally
      Free;
    end;
    k25 := k25 + 1;
  end;
end;

function R27(p28: Integer): Integer;
var
  l29: Integer;
  l30: Cardinal;
  l31: SmallInt;
  l32: string;
  l33: Integer;
begin
  Result := 52;
  R22(Int64((g13 div ((0) or 1))));
  with TStringList.Create do
  try
    Add(Copy(g12[(((R16(g11, g5, g11) + (-19 mod ((l31) or 1)))) and 1)].s, 1, 3));
    Add(g4);
    Sorted := False;
    SaveToFile('f34.txt');
    LoadFromFile('f34.txt');
    g4 := Copy(CommaText + IntToStr(Count), 1, 120);
  finally
    Free;
  end;
  R22(Int64(Round(g3)));
end;

procedure R35(p36: Integer; p37: Integer);
var
  l38: Integer;
  l39: Byte;
  l40: string;
  l41: Cardinal;
  l42: string;
begin
  l41 := Trunc(g3);
  g0 := StrToIntDef(l42, 238427);
  Mess('x y z');
  Mess(g11.s);
end;

begin
  g8 := g8 + [cGray];
  if (Copy(Int64ToStr((g2 * g2)), 1, 3) <> StringOfChar('l', ((StrToIntDef(g4, 976311) mod ((Ord(cGreen)) or 1))) and 7)) then
  begin
    k44 := 0;
    while k44 < 1 do
    begin
      g4 := Copy(IntToStr(R27(g9[(((g13 xor 6)) and 3) + 1])), 1, 120);
      k44 := k44 + 1;
    end;
    g1 := StrToIntDef(Int64ToStr(Int64(g13)), 79);
  end
  else
  begin
    k43 := 0;
    while k43 < 0 do
    begin
      g5 := Copy(g5, 1, 120);
      g11.b := 65535;
      Delete(g4, g9[((Trunc(g3)) and 3) + 1], 0);
      k43 := k43 + 1;
    end;
  end;
  g2 := (Int64(g14) mod (R27(StrToIntDef(IntToStr(g15), -942801)) or 1));
  g2 := ((Int64(GetArrayLength(g10)) mod (Ord(g7) or 1)) * StrToInt64(IntToStr((g0 + Trunc(g3)))));
  g6 := (cGray in g8);
  try
    g15 := R16(g11, g4, g11);
    g13 := Trunc(g3);
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  Mess('end ' + IntToStr(g0) + ' ' + g4);
end.
