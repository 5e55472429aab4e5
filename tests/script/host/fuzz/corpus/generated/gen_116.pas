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

function R14(p15: Integer; p16: Int64): Integer;
var
  l17: Integer;
begin
  Result := 53;
  g12[((Trunc(g3) + 34))] := g11;
  g8 := g8 + [cGray];
end;

procedure R18(p19: Integer; p20: string; p21: Integer);
var
  l22: Integer;
  l23: ShortInt;
  l24: Cardinal;
  l25: ShortInt;
  l26: SmallInt;
begin
  l22 := 2147483647;
  if Length(g4) < 120 then Insert(Copy(g12[((g13) and 1)].s, 1, 8), g4, StrToIntDef(LowerCase(Int64ToStr(Int64(l22))), 14));
  try
    g13 := g13 + 1;
    with TStringList.Create do
    try
      Add(Copy(g12[(((-17 + p21)) and 1)].s, 1, 3));
      Add(g4);
      Sorted := False;
      SaveToFile('f27.txt');
      LoadFromFile('f27.txt');
      g4 := Copy(CommaText + IntToStr(Count), 1, 120);
    finally
      Free;
    end;
    RaiseException(erCustomError, 'custom');
  finally
    g11.b := (25 * 88);
  end;
  try
    l25 := R14((l24 shr 0), -7697715809);
    case (Trunc(g3)) and 7 of
      1:
      begin
        g4 := Copy(p20, 1, 120);
        Mess('x y z');
      end;
    end;
    with TFileStream.Create('d28.bin', fmCreate) do
    try
      Write(g5, Length(g5));
    finally
      Free;
    end;
    with TFileStream.Create('d28.bin', fmOpenRead) do
    try
      p19 := Size;
      g5 := StringOfChar('-', Size);
      ReadBuffer(g5, Size);
    finally
      Free;
    end;
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
    if Length(g5) < 120 then Insert(Copy(Copy(Int64ToStr((g2 - g2)), 1, 3), 1, 8), g5, g12[((((p21 * p21) div ((Length(g4)) or 1))) and 1)].b);
  end;
end;

function R29(var p30: TRec; var p31: string; p32: Integer): Integer;
var
  l33: Integer;
  l34: string;
  k35: Integer;
  k37: Integer;
  k38: Integer;
begin
  Result := Ord(g7);
  g12[(((p30.b xor 6)) and 1)] := p30;
  if (g12[((Round((89 / 0.5))) and 1)].s = g5) then
  begin
    R18(R14(Result, g2), (l34 + Int64ToStr(g2)), (Ord(g7) - Round(g3)));
    g12[(((Ord(g7) or (69 + g13))) and 1)].b := (Length(StringOfChar('j', (-312238) and 7)) shr 9);
    try
      g13 := R14(g1, (g2 mod (Round(g3) or 1)));
      g4[StrToIntDef(g5, -583030)] := 'q';
      RaiseException(erCustomError, 'custom');
    except
      l34 := ExceptionToString(ExceptionType, ExceptionParam);
      Mess(Copy(g11.s, 1, 3));
    end;
  end
  else
  begin
    p30.a := Pos((StringOfChar('t', (g1) and 7) + Int64ToStr(g2)), StringOfChar('f', (Pos(l34, g4)) and 7));
  end;
  for k35 := -3 to -4 do
  begin
    g12[((Ord(cWhite)) and 1)] := g11;
    g8 := ((g8 - (g8 * g8)) + g8);
    with TFileStream.Create('d36.bin', fmCreate) do
    try
      Write(p31, Length(p31));
    finally
      Free;
    end;
    with TFileStream.Create('d36.bin', fmOpenRead) do
    try
      k35 := Size;
      p31 := StringOfChar('-', Size);
      ReadBuffer(p31, Size);
    finally
      Free;
    end;
  end;
  try
    R18(Length(UpperCase(g4)), StringOfChar('k', ((g13 xor g0)) and 7), Round(179.70));
    RaiseException(erCustomError, 'custom');
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
    case (g13) and 7 of
      5:
      begin
        for k37 := 3 downto -1 do
        begin
          if Length(g5) > 1 then g5[2] := 'G';
          k38 := 0;
          while k38 < 0 do
          begin
            g6 := g6;
            k38 := k38 + 1;
          end;
          R18((Length(g5) xor (l33 mod ((-848447) or 1))), g4, GetArrayLength(g10));
        end;
        g12[((Ord(g7)) and 1)] := g11;
      end;
      7:
      begin
        Mess(IntToStr(Ord(g7)));
        l34[Length(l34)] := 'q';
      end;
      0:
      begin
        g13 := R14(R14(Trunc(g3), (g2 div (Ord(g7) or 1))), ((g2 + g2) mod ((540535 + 84) or 1)));
        g2 := StrToInt64(IntToStr(g9[((65) and 3) + 1]));
      end;
      else
      begin
        Delete(p31, GetArrayLength(g10), 3);
      end;
    end;
  end;
  g2 := Int64((g13 shr 22));
end;

function R39(depth: Integer; p40: Integer; p41: Double; p42: Int64): Integer;
var
  l43: Integer;
  l44: SmallInt;
  l45: Integer;
  l46: SmallInt;
  l47: string;
begin
  Result := StrToIntDef(FloatToStr(Sqrt(g3)), 17);
  if depth > 0 then
  begin
    Result := Result xor R39(depth - 1, GetArrayLength(g10), 322.29, g2);
  end;
  with TFileStream.Create('d48.bin', fmCreate) do
  try
    Write(l47, Length(l47));
  finally
    Free;
  end;
  with TFileStream.Create('d48.bin', fmOpenRead) do
  try
    g1 := Size;
    l47 := StringOfChar('-', Size);
    ReadBuffer(l47, Size);
  finally
    Free;
  end;
  if (Sqrt((g12[((-2147483647) and 1)].d + -413.53)) <= g3) then
  begin
    Mess('-7');
    l45 := R14((-17 shl 14), StrToInt64(IntToStr(58)));
  end
  else
  begin
    g1 := g1 + 1;
    Result := R29(g11, g4, 10);
    g1 := R29(g11, l47, ((32767 + 15) or (91 div ((2147483647) or 1))));
  end;
  g11.a := 68;
end;

function R49(depth: Integer; var p50: TRec; var p51: TRec; p52: Int64): Integer;
var
  l53: Integer;
  l54: Cardinal;
  l55: SmallInt;
  l56: string;
  k57: Integer;
begin
  Result := (((89 mod ((g1) or 1)) div Ord(g7)) * 70);
  if depth > 0 then
  begin
    Result := Result xor R49(depth - 1, p50, p50, ((g2 + p52) - 67580469792));
    Result := Result - R49(depth - 1, p51, p50, StrToInt64(IntToStr((depth xor 34))));
  end;
  g12[((g9[((-984509) and 3) + 1]) and 1)].d := ((p51.b / 2) - Abs(Sqrt((g3 / g3))));
  g1 := g1 + 1;
  try
    for k57 := 3 downto 2 do
    begin
      g12[((Trunc(g3)) and 1)] := p50;
      Mess(FloatToStr(g3));
      g9[((l55) and 3) + 1] := GetArrayLength(g10);
    end;
  except
    l56 := ExceptionToString(ExceptionType, ExceptionParam);
    Mess(Int64ToStr(((p52 - p52) + -24183233592)));
  end;
end;

begin
  with TFileStream.Create('d58.bin', fmCreate) do
  try
    Write(g4, Length(g4));
  finally
    Free;
  end;
  with TFileStream.Create('d58.bin', fmOpenRead) do
  try
    g0 := Size;
    g4 := StringOfChar('-', Size);
    ReadBuffer(g4, Size);
  finally
    Free;
  end;
  g12[((Round((Round(g3) / 3))) and 1)].a := 36;
  g6 := ((g3 - g3) <= (-187.22 - Sqrt((-128 / 3))));
  R18(g0, FloatToStr((g3 - g3)), StrToIntDef(g4, -982421));
  case ((Length('x y z') + 14)) and 7 of
    6:
    begin
      g13 := g13 + 1;
    end;
  end;
  try
    if Length(g4) < 120 then Insert(Copy(g12[(((Ord(g7) and g10[86])) and 1)].s, 1, 8), g4, (g1 shr 6));
    g1 := R29(g11, g4, g1);
    RaiseException(erCustomError, '');
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  R18(StrToIntDef(Copy(g5, 1, 3), 45), StringOfChar('o', (Round(g3)) and 7), g9[(((g0 + g0)) and 3) + 1]);
  R18(Ord(g7), (Copy(g5, 1, 3) + StringOfChar('d', (g0) and 7)), Ord(g7));
  with TStringList.Create do
  try
    Add(IntToStr(Ord(g7)));
    Add(g4);
    Sorted := True;
    SaveToFile('f59.txt');
    LoadFromFile('f59.txt');
    g4 := Copy(CommaText + IntToStr(Count), 1, 120);
  finally
    Free;
  end;
  g6 := ((((g2 + g2) - g2) mod ((Length(g4) * g9[((g13) and 3) + 1]) or 1)) < g2);
  Mess('end ' + IntToStr(g0) + ' ' + g5);
end.
