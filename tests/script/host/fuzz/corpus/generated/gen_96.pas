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
  g14: Byte;
  g15: Byte;
  g16: Integer;
  k37: Integer;
  k38: Integer;
  k39: Integer;
  k40: Integer;
  k41: Integer;
  k42: Integer;

procedure R17(depth: Integer; p18: Int64);
var
  l19: Integer;
  l20: Word;
  l21: string;
  l22: ShortInt;
  k23: Integer;
  k25: Integer;
begin
  if depth > 0 then
  begin
    R17(depth - 1, Int64(35));
  end;
  g2 := (StrToInt64(IntToStr(Ord(g7))) div ((255 mod ((18) or 1)) or 1));
  Delete(g5, Length(g12[((Trunc(g3)) and 1)].s), 2);
  case (Ord(cRed)) and 7 of
    3:
    begin
      for k23 := -1 to 0 do
      begin
        l20 := ((-32768 - 63) - (l22 shr 15));
        g9[(45)] := l19;
      end;
    end;
    0:
    begin
      try
        with TFileStream.Create('d24.bin', fmCreate) do
        try
          Write(g5, Length(g5));
        finally
          Free;
        end;
        with TFileStream.Create('d24.bin', fmOpenRead) do
        try
          g0 := Size;
          g5 := StringOfChar('-', Size);
          ReadBuffer(g5, Size);
        finally
          Free;
        end;
        if GetArrayLength(g10) > 0 then g10[((StrToIntDef(Copy(g5, 472795, 8), 606614)) and 255) mod GetArrayLength(g10)] := Ord(cGray);
        g1 := 82;
      finally
        case ((l19 shr 0)) and 7 of
          3:
          begin
            for k25 := -2 to -1 do
            begin
              l20 := 238427;
              g13 := l20;
            end;
            Mess(Copy(l21, 1, 3));
          end;
          4:
          begin
            g8 := g8 + [cGray];
            if ((cGray in (g8 * [cWhite, cGreen])) and (Length((g5 + g5)) < (g16 + (depth div ((69) or 1))))) then
            begin
              g6 := g6;
            end
            else
            begin
              g3 := g3;
            end;
            try
              g12[((g16) and 1)] := g11;
            finally
              l21 := Copy(g4, 1, 120);
            end;
          end;
          2:
          begin
            SetArrayLength(g10, (g1) and 7);
            g9[((g1) and 3) + 1] := Length(l21);
            if (IntToStr(Round((67 / 3))) > Int64ToStr(((p18 mod (l22 or 1)) - StrToInt64(IntToStr(g14))))) then
            begin
              g8 := [cRed, cGray];
            end;
          end;
        end;
      end;
      if Length(l21) < 120 then l21 := l21 + IntToStr(GetArrayLength(g10));
    end;
  end;
  try
    g15 := (Length(StringOfChar('j', (-312238) and 7)) shr 9);
    try
      g9[((g12[(4)].b) and 3) + 1] := (GetArrayLength(g10) div (((-12 mod ((l19) or 1))) or 1));
      p18 := Int64(g0);
    finally
      g12[(((depth + 63)) and 1)].a := l22;
    end;
  finally
    g14 := Pos(FloatToStr(g12[((g1) and 1)].d), Copy(FloatToStr(g3), 1, 3));
  end;
end;

function R26(var p27: string; p28: Integer; p29: Double): Integer;
var
  l30: Integer;
  l31: Cardinal;
  l32: string;
  k33: Integer;
  k34: Integer;
  k35: Integer;
  k36: Integer;
begin
  Result := g9[((GetArrayLength(g10)) and 3) + 1];
  try
    R17(3, (83561201634 div (Length(p27) or 1)));
  except
    l32 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  try
    Mess(g5);
    R17(2, 51886761550);
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
    g1 := g1 + 1;
  end;
  for k33 := 3 downto -1 do
  begin
    if Length(g5) > 1 then g5[2] := 'G';
    k34 := 0;
    while k34 < 0 do
    begin
      if Length(g4) < 120 then g4 := g4 + Copy(StringOfChar('n', (76) and 7), 1, 8);
      k34 := k34 + 1;
    end;
    if GetArrayLength(g10) > 0 then g10[((30) and 255) mod GetArrayLength(g10)] := (GetArrayLength(g10) * Length(p27));
  end;
  g8 := g8 - [cGray];
  k35 := 0;
  repeat
    Delete(p27, (Trunc((g3 + g3)) + Length(l32)), 3);
    k36 := 0;
    while k36 < 1 do
    begin
      g14 := g14 + 1;
      l30 := ((66 - 540535) - g15);
      k36 := k36 + 1;
    end;
    g2 := StrToInt64(IntToStr(g9[((g9[((l31) and 3) + 1]) and 3) + 1]));
    k35 := k35 + 1;
  until k35 >= 1;
  g12[(((((10 shl 14) shr 9) * 88)) and 1)] := g11;
end;

begin
  Delete(g5, (g15 + StrToIntDef((IntToStr(86) + Copy(g5, 90, 2)), -8)), 0);
  try
    case (Ord(cGray)) and 7 of
      6:
      begin
        Mess(Copy(Copy(g5, 52, 5), 1, 3));
        g14 := R26(g5, 10, g3);
        k37 := 0;
        repeat
          if Length(g4) > 1 then g4[2] := 'Q';
          g6 := g6;
          if Length(g4) < 120 then Insert(Copy((g4 + g5), 1, 8), g4, R26(g5, Ord(cGray), (487.40 / -86.63)));
          k37 := k37 + 1;
        until k37 >= 4;
      end;
      2:
      begin
        Delete(g4, 58, 3);
      end;
      1:
      begin
        k38 := 0;
        while k38 < 2 do
        begin
          if Length(g5) > 1 then g5[2] := 'J';
          R17(2, Int64((1 mod -10)));
          for k39 := 6 downto 3 do
          begin
            g2 := g2;
            g3 := g3;
          end;
          k38 := k38 + 1;
        end;
      end;
      5:
      begin
        g15 := R26(g4, ((-4 div g13) * 70), (StrToIntDef(g4, 89) / 3));
        for k40 := -2 to 0 do
        begin
          case (-2147483647) and 7 of
            5:
            begin
              g5 := Copy(g4, 1, 120);
              g12[((g15) and 1)].s := Copy(g4, 1, 120);
            end;
            6:
            begin
              g16 := 1;
            end;
            7:
            begin
              g12[((g16) and 1)] := g11;
              g12[((g0) and 1)].a := -128;
              g13 := 45;
            end;
            4:
            begin
              g12[((-729786) and 1)].d := g3;
              g15 := 3;
            end;
          end;
          for k41 := 0 to 5 do
          begin
            g11.d := g3;
            g16 := 14;
          end;
        end;
      end;
      else
      begin
        g2 := ((g2 * g2) - (g2 + g2));
      end;
    end;
    g3 := g3;
    for k42 := -3 to -3 do
    begin
      g2 := StrToInt64(IntToStr(Round(g3)));
    end;
    RaiseException(erCustomError, 'boom');
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
    g6 := (((-1 / 3) / g3) > (g11.d - Cos(g3)));
  end;
  with TStringList.Create do
  try
    Add(Copy(Copy(g4, -16, -1), R26(g5, StrToIntDef(g4, -982421), ((-1 xor g0) / 3)), 7));
    Add(g5);
    Sorted := True;
    SaveToFile('f43.txt');
    LoadFromFile('f43.txt');
    g5 := Copy(CommaText + IntToStr(Count), 1, 120);
  finally
    Free;
  end;
  with TStringList.Create do
  try
    Add(g12[((g1) and 1)].s);
    Add(g5);
    Sorted := True;
    SaveToFile('f44.txt');
    LoadFromFile('f44.txt');
    g5 := Copy(CommaText + IntToStr(Count), 1, 120);
  finally
    Free;
  end;
  g14 := R26(g5, g10[GetArrayLength(g10)], g3);
  R17(1, -3663386001);
  g1 := g1 + 1;
  g8 := g8;
  g14 := R26(g5, StrToIntDef(g5, 8), Cos(g3));
  if ((Sin(g3) <= ((g3 * g3) * g12[((g13) and 1)].d)) or (Sin(Abs(g3)) <= g12[((g16) and 1)].d)) then
  begin
    R17(0, 39452893922);
    g0 := R26(g4, Ord(cWhite), g3);
    g8 := g8 - [cBlue];
  end;
  g8 := g8 + [cGreen];
  g8 := g8 + [cWhite];
  Mess('end ' + IntToStr(g16) + ' ' + g5);
end.
