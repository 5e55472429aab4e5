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
  g13: ShortInt;
  g14: Cardinal;
  g15: Integer;
  k37: Integer;

function R16(var p17: TRec; p18: Double; p19: Integer): Integer;
var
  l20: Integer;
  l21: Word;
  l22: ShortInt;
  l23: Cardinal;
  l24: ShortInt;
  k26: Integer;
begin
  Result := Length((IntToStr(g15) + g5));
  if Length(g5) < 120 then Insert(Copy(g12[((g15) and 1)].s, 1, 8), g5, StrToIntDef(LowerCase(Int64ToStr(Int64(g1))), 14));
  try
    g15 := g15 + 1;
    with TStringList.Create do
    try
      Add(Copy(g12[(((-17 + l23)) and 1)].s, 1, 3));
      Add(g5);
      Sorted := False;
      SaveToFile('f25.txt');
      LoadFromFile('f25.txt');
      g5 := Copy(CommaText + IntToStr(Count), 1, 120);
    finally
      Free;
    end;
    RaiseException(erCustomError, 'custom');
  finally
    p17.b := 255;
  end;
  Mess(Copy(IntToStr(l24), (0 shl 30), 1));
  if (g7 in []) then
  begin
    for k26 := -2 to -1 do
    begin
      p18 := -29.7;
      Mess(StringOfChar('q', (52) and 7));
    end;
    g1 := g15;
  end;
  try
    g5 := Copy(g5, 1, 120);
    p17.a := g12[((Length((g5 + g4))) and 1)].b;
    l20 := l20 + 1;
  finally
    if (g12[((Ord(cGreen)) and 1)].d > Cos(p17.d)) then
    begin
      g9[(((13 - 19)) and 3) + 1] := Pos(IntToStr(22), (g5 + g5));
    end;
  end;
  Mess((LowerCase(StringOfChar('o', ((g14 mod g14)) and 7)) + Int64ToStr(g2)));
end;

procedure R27(p28: Integer);
var
  l29: Integer;
  l30: ShortInt;
  l31: ShortInt;
  l32: Integer;
  l33: string;
begin
  Mess((g5 + IntToStr((p28 + Trunc(g3)))));
  l30 := (Length(StringOfChar('p', (GetArrayLength(g10)) and 7)) shr 9);
  g15 := R16(g11, g3, (Ord(cRed) mod (((g1 mod ((g13) or 1))) or 1)));
  l31 := l30;
end;

function R34(depth: Integer; var p35: TRec): Integer;
var
  l36: Integer;
begin
  Result := g9[(((g15 shl 16)) and 3) + 1];
  if depth > 0 then
  begin
    Result := Result + R34(depth - 1, p35);
    Result := Result - R34(depth - 1, g11);
  end;
  Delete(g4, g15, 1);
  case (g12[((l36) and 1)].a) and 7 of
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
          R27(Length(UpperCase(g4)));
        end;
        7:
        begin
          g6 := (g6 and g6);
          if Length(g4) > 1 then g4[2] := 'P';
          try
            Result := R16(g11, g3, 95);
            g1 := g1 + 1;
            if (not g6 xor ((StrToInt64(IntToStr(g1)) div ((-128 * -3) or 1)) > (g2 mod (Round(g3) or 1)))) then
            begin
              l36 := 63;
            end
            else
            begin
              g13 := -2147483647;
              g14 := 69;
            end;
          except
            g5 := ExceptionToString(ExceptionType, ExceptionParam);
          end;
        end;
      end;
    end;
    2:
    begin
      g8 := g8 - [cWhite];
    end;
    5:
    begin
      g4 := Copy(Copy(g4, Ord(g7), -1), 1, 120);
    end;
  end;
  g0 := g0 + 1;
end;

begin
  g3 := g11.d;
  g12[((GetArrayLength(g10)) and 1)] := g11;
  if (g3 > (Sqrt(g3) / g11.d)) then
  begin
    Mess(g4);
  end;
  g0 := g0 + 1;
  g14 := g14 + 1;
  g9[(Length(g5))] := ((g1 shr 22) shl 13);
  for k37 := -1 to -1 do
  begin
    g2 := ((Int64(95) mod ((21 - g15) or 1)) mod (StrToIntDef(FloatToStr(g3), 17) or 1));
    Mess(Copy(Copy(g4, g11.a, 5), 1, 3));
  end;
  Mess((Copy(Copy(StringOfChar('q', (g14) and 7), 1, 3), 1, 3) + ((g11.s + g5) + g4)));
  g6 := (g5 > FloatToStr(437.58));
  g14 := R16(g11, Int(g3), g11.b);
  g14 := R34(0, g11);
  Delete(g4, 58, 3);
  Mess('end ' + IntToStr(g0) + ' ' + g5);
end.
