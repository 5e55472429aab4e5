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
  g15: ShortInt;
  g16: SmallInt;
  k26: Integer;

function R17(var p18: TRec; p19: Integer): Integer;
var
  l20: Integer;
  l21: SmallInt;
  l22: Byte;
  l23: SmallInt;
  l24: string;
begin
  Result := ((74 shr 22) div (((g9[((255) and 3) + 1] shl 29)) or 1));
  g3 := Sin(((StrToIntDef(g4, 66) and g11.b) / 3));
end;

begin
  try
    if Length(g4) < 120 then Insert(Copy(g5, 1, 8), g4, R17(g11, Trunc((26 / 7))));
  finally
    g14 := GetArrayLength(g10);
  end;
  g15 := g15 + 1;
  g8 := g8 + [cGray];
  try
    g15 := ((Length(g5) shr 27) - 96);
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  g1 := Ord(cRed);
  g12[(((R17(g11, (StrToIntDef(g4, 14) shr 15)) mod ((StrToIntDef(g5, 11)) or 1))) and 1)] := g11;
  g8 := g8 - [cGreen];
  g13 := (g0 div ((g15) or 1));
  g1 := R17(g11, StrToIntDef(Copy(g4, 1, 3), 55));
  if Length(g4) > 1 then g4[2] := 'Y';
  with TStringList.Create do
  try
    Add(Int64ToStr((StrToInt64(IntToStr((25 * 88))) - -18563352570)));
    Add(g4);
    Sorted := True;
    SaveToFile('f25.txt');
    LoadFromFile('f25.txt');
    g4 := Copy(CommaText + IntToStr(Count), 1, 120);
  finally
    Free;
  end;
  try
    g0 := R17(g11, (g16 shr 0));
    Mess(Copy(Copy(StringOfChar('s', (g13) and 7), R17(g11, (Trunc(g3) - -11)), 4), StrToIntDef(FloatToStr(g3), 369272), 7));
    g1 := g1 + 1;
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
    if Length(g4) < 120 then Insert(Copy(Copy(Int64ToStr((g2 - g2)), 1, 3), 1, 8), g4, g12[((((g13 * g0) div ((Length(g5)) or 1))) and 1)].b);
  end;
  g1 := g1 + 1;
  k26 := 0;
  while k26 < 1 do
  begin
    g4 := Copy(IntToStr(R17(g11, Length(IntToStr(22)))), 1, 120);
    k26 := k26 + 1;
  end;
  Mess('end ' + IntToStr(g1) + ' ' + g5);
end.
