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
  g14: Byte;
  g15: Cardinal;
  g16: SmallInt;
  k27: Integer;
  k30: Integer;

function R17(p18: Integer; var p19: Integer; p20: Double): Integer;
var
  l21: Integer;
  l22: Integer;
  l23: string;
  l24: string;
  l25: string;
begin
  Result := p19;
  g14 := g14 + 1;
  if Length(g5) < 120 then Insert(Copy(StringOfChar('g', (-11) and 7), 1, 8), g5, StrToIntDef(Copy(IntToStr(StrToIntDef(l24, 74)), g9[(((96 xor g1)) and 3) + 1], -1), 15));
  if g6 then
  begin
    g8 := g8 - [cWhite];
  end
  else
  begin
    with TStringList.Create do
    try
      Add((IntToStr((-600621 shr 29)) + 'a'));
      Add(l24);
      Sorted := False;
      SaveToFile('f26.txt');
      LoadFromFile('f26.txt');
      l24 := Copy(CommaText + IntToStr(Count), 1, 120);
    finally
      Free;
    end;
    if Length(l24) < 120 then l24 := l24 + IntToStr(18);
  end;
end;

begin
  g9[((Ord(cRed)) and 3) + 1] := ((StrToIntDef(g5, 73) shr 8) - Trunc(g3));
  k27 := 0;
  repeat
    case (StrToIntDef(IntToStr(2147483647), 56)) and 7 of
      1:
      begin
        if Length(g4) > 1 then g4[2] := 'C';
        g8 := g8 - [cGreen];
      end;
      3:
      begin
        with TMemoryStream.Create do
        try
          Write(g5, Length(g5));
          Position := 0;
          g1 := Size;
          g5 := StringOfChar(' ', (g1) and 7);
          k27 := Read(g5, Length(g5));
        finally
          Free;
        end;
        g13 := R17(StrToIntDef(Copy(g4, 1, 3), 55), g1, g12[((GetArrayLength(g10)) and 1)].d);
      end;
      2:
      begin
        case (g0) and 7 of
          5:
          begin
            g15 := R17(255, g1, g3);
            try
              g1 := k27;
              g4 := Copy(g5, 1, 120);
              g6 := g6;
            except
              g4 := ExceptionToString(ExceptionType, ExceptionParam);
              g14 := g14;
              RaiseLastException;
            end;
          end;
          else
          begin
            g2 := g2;
          end;
        end;
        Mess(StringOfChar('q', (52) and 7));
        g1 := g16;
      end;
      else
      begin
        if Length(g4) < 120 then Insert(Copy('abc', 1, 8), g4, g12[(((g15 div ((69) or 1))) and 1)].b);
      end;
    end;
    Delete(g4, g9[((Round(Sqrt(g3))) and 3) + 1], 0);
    try
      g11.a := Pos(IntToStr(22), (g5 + g5));
      case (((-8 mod ((79) or 1)) - 19)) and 7 of
        7:
        begin
          g13 := g9[((976311) and 3) + 1];
          if (g7 in ((g8 - [cBlue]) - (g8 * [cGreen]))) then
          begin
            g12[((30) and 1)] := g11;
            g2 := g2;
          end;
        end;
        5:
        begin
          if Length(g5) < 120 then g5 := g5 + IntToStr(GetArrayLength(g10));
        end;
      end;
      try
        g1 := (93 shr 9);
        g5 := Copy(Int64ToStr(g2), 1, 120);
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
      end;
    finally
      g14 := Trunc(g3);
    end;
    k27 := k27 + 1;
  until k27 >= 1;
  g4[StrToIntDef(g5, -583030)] := 'q';
  g2 := g2;
  try
    Mess(Copy(g11.s, 1, 3));
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
    g8 := g8 + [cWhite];
  end;
  if Length(g5) < 120 then g5 := g5 + IntToStr(g13);
  case (g12[((g16) and 1)].a) and 7 of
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
          g1 := R17(g10[Trunc(g3)], g0, g12[((g12[((g0) and 1)].b) and 1)].d);
        end;
        0:
        begin
          g15 := R17(Ord(cGray), g1, ((g16 / 3) * g12[((g14) and 1)].d));
          with TStringList.Create do
          try
            Add(UpperCase((g4 + g5)));
            Add(g4);
            Sorted := False;
            SaveToFile('f29.txt');
            LoadFromFile('f29.txt');
            g4 := Copy(CommaText + IntToStr(Count), 1, 120);
          finally
            Free;
          end;
          if Length(g4) < 120 then g4 := g4 + Copy(StringOfChar('y', (R17(((g16 shr 21) * (-3 xor -18)), g0, g3)) and 7), 1, 8);
        end;
        else
        begin
          g8 := g8 - [cWhite];
          Delete(g4, (g12[((g15) and 1)].b - Length(g5)), 3);
          g8 := ((g8 + [cGray]) * [cGray, cGreen, cWhite]);
        end;
      end;
    end;
    5:
    begin
      Mess(g4);
    end;
    6:
    begin
      g8 := g8 - [cGray];
      g5 := Copy(Int64ToStr(StrToInt64(IntToStr(g16))), 1, 120);
      g15 := g15 + 1;
    end;
    else
    begin
      g2 := Int64((g13 shr 22));
      g12[((62) and 1)] := g11;
      Mess(g5);
    end;
  end;
  if Length(g4) > 1 then g4[2] := 'H';
  try
    Delete(g5, R17(g15, g1, 322.29), 4);
  finally
    if Length(g4) < 120 then Insert(Copy(g5, 1, 8), g4, (10 and ((g14 * 51) + 65535)));
  end;
  k30 := 0;
  repeat
    if Length(g4) > 1 then g4[2] := 'Q';
    g6 := (g5 > FloatToStr(437.58));
    g13 := R17((g0 shl 6), g0, -349.23);
    k30 := k30 + 1;
  until k30 >= 4;
  Mess('end ' + IntToStr(g0) + ' ' + g4);
end.
