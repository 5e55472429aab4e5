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
  k35: Integer;
  k36: Integer;
  k37: Integer;
  k38: Integer;
  k39: Integer;
  k40: Integer;
  k41: Integer;

procedure R15(depth: Integer);
var
  l16: Integer;
  l17: string;
  k19: Integer;
  k21: Integer;
  k22: Integer;
  k23: Integer;
  k24: Integer;
  k25: Integer;
  k26: Integer;
  k27: Integer;
begin
  if depth > 0 then
  begin
    R15(depth - 1);
    R15(depth - 1);
  end;
  Mess(UpperCase(Trim(IntToStr(g11.b))));
  try
    g7 := cWhite;
  finally
    if not g6 then
    begin
      g0 := l16;
      with TFileStream.Create('d20.bin', fmCreate) do
      try
        Write(g5, Length(g5));
      finally
        Free;
      end;
      with TFileStream.Create('d20.bin', fmOpenRead) do
      try
        g1 := Size;
        g5 := StringOfChar('-', Size);
        ReadBuffer(g5, Size);
      finally
        Free;
      end;
    end
    else
    begin
      with TStringList.Create do
      try
        Add((IntToStr(2147483647) + 'a'));
        Add(l17);
        Sorted := False;
        SaveToFile('f18.txt');
        LoadFromFile('f18.txt');
        l17 := Copy(CommaText + IntToStr(Count), 1, 120);
      finally
        Free;
      end;
      for k19 := 1 to 4 do
      begin
        g8 := g8 + [cGray];
        try
          g12[((96) and 1)].a := -14;
          RaiseException(erCustomError, 'boom');
        finally
          g9[((-2147483647) and 3) + 1] := l16;
        end;
      end;
    end;
  end;
  case (Pos(l17, Copy(Int64ToStr(Int64(g1)), (StrToIntDef(g4, 14) shr 15), 2))) and 7 of
    1:
    begin
      g6 := (cGreen in (g8 + []));
      for k21 := 3 to 4 do
      begin
        if Length(g5) > 1 then g5[2] := 'N';
        for k22 := -3 to 0 do
        begin
          for k23 := -2 to -2 do
          begin
            g7 := cBlue;
            g13 := g1;
          end;
        end;
      end;
      if (Int64(Trunc((0 / 2))) > StrToInt64(IntToStr(Trunc(133.19)))) then
      begin
        k24 := 0;
        while k24 < 0 do
        begin
          l16 := Round(g3);
          k24 := k24 + 1;
        end;
        l16 := l16 + 1;
        g3 := 111.85;
      end;
    end;
    0:
    begin
      g1 := g1 + 1;
    end;
    7:
    begin
      g1 := g1 + 1;
      g11.b := 65535;
    end;
    2:
    begin
      if Length(g4) > 1 then g4[2] := 'Q';
      g8 := g8 - [cGray];
      k25 := 0;
      while k25 < 1 do
      begin
        l17 := Copy(IntToStr(40), 1, 120);
        k25 := k25 + 1;
      end;
    end;
    else
    begin
      if Length(g4) > 1 then g4[2] := 'N';
      if Length(g4) > 1 then g4[2] := 'P';
      SetArrayLength(g10, (l16) and 7);
    end;
  end;
  g9[((g14) and 3) + 1] := Length(IntToStr(78));
  Mess((LowerCase(StringOfChar('o', ((g14 mod g14)) and 7)) + Int64ToStr(g2)));
  try
    case ((g14 mod (((Ord(g7) - Round(g3))) or 1))) and 7 of
      5:
      begin
        Mess(g12[((StrToIntDef(l17, 81)) and 1)].s);
      end;
      7:
      begin
        for k26 := 2 to 6 do
        begin
          g4 := Copy(Int64ToStr(g2), 1, 120);
          try
            g13 := k26;
            g13 := depth;
            RaiseException(erCustomError, 'boom');
          except
            g5 := ExceptionToString(ExceptionType, ExceptionParam);
            RaiseLastException;
          end;
        end;
        g14 := g14;
      end;
      0:
      begin
        case (StrToIntDef(Copy(l17, 1, 3), 64)) and 7 of
          2:
          begin
            for k27 := 1 to 1 do
            begin
              g0 := 88;
              g3 := g3;
              g9[((g0) and 3) + 1] := l16;
            end;
            g8 := g8 - [cGreen];
            if Length(g5) < 120 then g5 := g5 + 'x';
          end;
          else
          begin
            try
              g7 := cWhite;
            except
              l17 := ExceptionToString(ExceptionType, ExceptionParam);
            end;
            if Length(g4) < 120 then Insert(Copy(IntToStr(g14), 1, 8), g4, GetArrayLength(g10));
          end;
        end;
      end;
      4:
      begin
        g12[((95) and 1)] := g11;
        Mess(IntToStr(g12[((g0) and 1)].b));
      end;
      else
      begin
        try
          g14 := (43 shr 2);
          g1 := g1 + 1;
          if (not g6 xor ((StrToInt64(IntToStr(g14)) div ((-128 * -3) or 1)) > (g2 mod (Round(g3) or 1)))) then
          begin
            l16 := 63;
          end
          else
          begin
            g1 := -2147483647;
            g14 := 69;
          end;
        except
          l17 := ExceptionToString(ExceptionType, ExceptionParam);
        end;
        g5[Length(g4)] := 'q';
        g14 := 0;
      end;
    end;
    RaiseException(erCustomError, 'boom');
  except
    l17 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
end;

function R28(p29: Integer): Integer;
var
  l30: Integer;
  l31: string;
  l32: Cardinal;
  l33: Integer;
  k34: Integer;
begin
  Result := g9[((g9[(StrToIntDef(g4, 14))]) and 3) + 1];
  g8 := g8 - [cGray];
  l31 := Copy(Int64ToStr(StrToInt64(IntToStr(l33))), 1, 120);
  g1 := g1 + 1;
  g9[(Length(g4))] := ((l33 shr 22) shl 13);
  for k34 := -1 to -1 do
  begin
    g2 := ((Int64(95) mod ((21 - g0) or 1)) mod (StrToIntDef(FloatToStr(g3), 17) or 1));
    Mess(Copy(Copy(g5, g11.a, 5), 1, 3));
  end;
  Mess((Copy(Copy(StringOfChar('q', (g0) and 7), 1, 3), 1, 3) + ((g11.s + g4) + l31)));
end;

begin
  if (cGreen in (g8 - (g8 * g8))) then
  begin
    g2 := g2;
    for k35 := 2 to 6 do
    begin
      k36 := 0;
      repeat
        try
          g8 := (g8 - g8);
          g2 := g2;
        except
          g5 := ExceptionToString(ExceptionType, ExceptionParam);
        end;
        if GetArrayLength(g10) > 0 then g10[((StrToIntDef(g4, 51)) and 255) mod GetArrayLength(g10)] := g9[((79) and 3) + 1];
        k36 := k36 + 1;
      until k36 >= 6;
      try
        g5 := Copy(FloatToStr(g3), 1, 120);
        g14 := 11;
        for k37 := 2 to 6 do
        begin
          g14 := -11;
        end;
      except
        g4 := ExceptionToString(ExceptionType, ExceptionParam);
        for k38 := -1 downto -3 do
        begin
          g14 := 37;
          g2 := g2;
        end;
      end;
    end;
    g3 := g3;
  end
  else
  begin
    if ((R28((GetArrayLength(g10) shl 17)) + 56) <> (Ord(g7) + Pos('3.5', LowerCase(g4)))) then
    begin
      if Length(g4) > 1 then g4[2] := 'N';
      g9[(((g0 - g14)) and 3) + 1] := 58;
      g13 := g13 + 1;
    end;
    g11.a := 68;
  end;
  if Length(g5) < 120 then Insert(Copy(g11.s, 1, 8), g5, GetArrayLength(g10));
  SetArrayLength(g10, (((((g13 - g0) shl 10) and g9[(((g1 - 100)) and 3) + 1]) div ((g1) or 1))) and 7);
  if Length(g5) < 120 then Insert(Copy(Copy(Int64ToStr(14570665440), g13, 5), 1, 8), g5, (g13 - -13));
  case (Trunc(((GetArrayLength(g10) / 3) / 40.60))) and 7 of
    4:
    begin
      g8 := g8 + [cGreen];
      for k39 := 0 to 3 do
      begin
        try
          g1 := g1 + 1;
          g12[((74) and 1)] := g11;
          if GetArrayLength(g10) > 0 then g10[((92) and 255) mod GetArrayLength(g10)] := GetArrayLength(g10);
        finally
          if Length(g4) < 120 then Insert(Copy(g12[((g13) and 1)].s, 1, 8), g4, (g0 shr 6));
        end;
        g3 := g12[((Ord(g7)) and 1)].d;
      end;
      R15(1);
    end;
    7:
    begin
      k40 := 0;
      repeat
        g8 := g8 - [cBlue];
        case (g1) and 7 of
          3:
          begin
            g8 := g8 - [cGreen];
          end;
          2:
          begin
            try
              g11.a := g1;
            finally
              g1 := g13;
            end;
            try
              g2 := g2;
              g7 := cRed;
              g14 := g13;
              RaiseException(erCustomError, 'custom');
            finally
              g3 := g3;
            end;
          end;
          else
          begin
            try
              g2 := g2;
            except
              g5 := ExceptionToString(ExceptionType, ExceptionParam);
              g3 := g3;
            end;
            Delete(g4, Ord(cGreen), 3);
            if (Pos(StringOfChar('m', (g14) and 7), g4) <> g0) then
            begin
              g1 := g13;
            end;
          end;
        end;
        g1 := g1 + 1;
        k40 := k40 + 1;
      until k40 >= 4;
      R15(0);
      g9[(StrToIntDef(IntToStr(g14), -1))] := GetArrayLength(g10);
    end;
    else
    begin
      for k41 := 4 downto 0 do
      begin
        case (GetArrayLength(g10)) and 7 of
          6:
          begin
            g8 := g8 + [cWhite];
          end;
        end;
        g13 := R28(((g1 mod ((g13) or 1)) or g12[((k41) and 1)].b));
      end;
      g0 := R28((Pos(g5, g5) + g12[((59) and 1)].a));
    end;
  end;
  g12[((Round(g11.d)) and 1)] := g11;
  if Length(g5) < 120 then Insert(Copy(IntToStr((-564127 + 14)), 1, 8), g5, g11.b);
  case ((g10[(R28(Ord(g7)) mod (((-7 + 97)) or 1))] - 52)) and 7 of
    5:
    begin
      if g6 then
      begin
        Mess(IntToStr((g13 + 26)));
        g14 := g1;
      end;
    end;
    else
    begin
      g1 := g9[((Ord(g7)) and 3) + 1];
    end;
  end;
  g1 := (StrToIntDef(g5, 45) and ((GetArrayLength(g10) xor Length(g5)) div ((((-11 - 31) div ((g0) or 1))) or 1)));
  Mess('end ' + IntToStr(g0) + ' ' + g5);
end.
