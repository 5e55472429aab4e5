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
  k19: Integer;
  k21: Integer;
  k22: Integer;
  k23: Integer;
  k24: Integer;
  k25: Integer;

function R14(p15: Integer; p16: Int64): Integer;
var
  l17: Integer;
begin
  Result := l17;
  g1 := g1 + 1;
  if Length(g4) < 120 then Insert(Copy(StringOfChar('g', (-11) and 7), 1, 8), g4, StrToIntDef(Copy(IntToStr(StrToIntDef(g5, 74)), g9[(((96 xor g0)) and 3) + 1], -1), 15));
  if g6 then
  begin
    g8 := g8 - [cWhite];
  end
  else
  begin
    with TStringList.Create do
    try
      Add((IntToStr((-600621 shr 29)) + 'a'));
      Add(g4);
      Sorted := False;
      SaveToFile('f18.txt');
      LoadFromFile('f18.txt');
      g4 := Copy(CommaText + IntToStr(Count), 1, 120);
    finally
      Free;
    end;
    if Length(g4) < 120 then g4 := g4 + IntToStr(18);
  end;
end;

begin
  g9[((Ord(cRed)) and 3) + 1] := ((StrToIntDef(g5, 73) shr 8) - Trunc(g3));
  k19 := 0;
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
          g5 := StringOfChar(' ', (g13) and 7);
          k19 := Read(g5, Length(g5));
        finally
          Free;
        end;
        g13 := R14(StrToIntDef(Copy(g4, 1, 3), 55), g2);
      end;
      0:
      begin
        if Length(g4) > 1 then g4[2] := 'N';
        for k21 := -3 to 0 do
        begin
          for k22 := -2 to -2 do
          begin
            g7 := cBlue;
            g13 := g1;
          end;
        end;
      end;
    end;
    g13 := g13 + 1;
    k23 := 0;
    while k23 < 0 do
    begin
      g0 := Trunc(g3);
      k23 := k23 + 1;
    end;
    k19 := k19 + 1;
  until k19 >= 1;
  g1 := StrToIntDef(g5, 238427);
  Mess('x y z');
  Mess(g11.s);
  g1 := g1 + 1;
  g1 := g1 + 1;
  if (g5 < UpperCase(StringOfChar('p', (GetArrayLength(g10)) and 7))) then
  begin
    k25 := 0;
    while k25 < 1 do
    begin
      g4 := Copy(IntToStr(R14(Length(IntToStr(22)), StrToInt64(IntToStr((13 - 19))))), 1, 120);
      k25 := k25 + 1;
    end;
    try
      g1 := R14(Length(IntToStr(g1)), StrToInt64(IntToStr(Ord(cGreen))));
      try
        Delete(g4, Pos(g5, g5), 3);
      except
        g4 := ExceptionToString(ExceptionType, ExceptionParam);
        try
          g11.d := g3;
        finally
          g11.s := Copy(g4, 1, 120);
        end;
        RaiseLastException;
      end;
      g2 := ((g2 + g2) - StrToInt64(IntToStr(91)));
    except
      g4 := ExceptionToString(ExceptionType, ExceptionParam);
      g8 := g8 + [cGray];
      RaiseLastException;
    end;
  end
  else
  begin
    k24 := 0;
    while k24 < 0 do
    begin
      g5 := Copy(g5, 1, 120);
      g11.b := 65535;
      Delete(g4, g9[((Trunc(g3)) and 3) + 1], 0);
      k24 := k24 + 1;
    end;
  end;
  g13 := R14(g1, (g2 mod (Round(g3) or 1)));
  g4[StrToIntDef(g5, -583030)] := 'q';
  Mess('end ' + IntToStr(g1) + ' ' + g4);
end.
