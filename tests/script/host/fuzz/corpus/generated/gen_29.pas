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
  g15: Byte;

procedure R16(depth: Integer; p17: Integer; var p18: TRec; p19: Integer);
var
  l20: Integer;
  k22: Integer;
  k23: Integer;
  k24: Integer;
begin
  if depth > 0 then
  begin
    R16(depth - 1, Ord(g7), g11, 15);
  end;
  if Length(g5) < 120 then Insert(Copy('12', 1, 8), g5, g0);
  case (g0) and 7 of
    3:
    begin
      case (Length((Int64ToStr(g2) + FloatToStr(g3)))) and 7 of
        0:
        begin
          if Length(g4) > 1 then g4[2] := 'F';
          if Length(g4) < 120 then Insert(Copy(Trim(IntToStr(96)), 1, 8), g4, StrToIntDef(Copy(g4, 91, -1), 15));
          if Length(g5) < 120 then Insert(Copy('3.5', 1, 8), g5, Pos(Copy(g5, p17, 5), '-7'));
        end;
        else
        begin
          g4[(p18.a + -7)] := 'q';
          p19 := p19 + 1;
          g8 := g8 + [cGray];
        end;
      end;
    end;
    4:
    begin
      g0 := ((Length(g5) shr 27) - 96);
    end;
    2:
    begin
      Mess((g12[((depth) and 1)].s + StringOfChar('t', (GetArrayLength(g10)) and 7)));
      with TFileStream.Create('d21.bin', fmCreate) do
      try
        Write(g5, Length(g5));
      finally
        Free;
      end;
      with TFileStream.Create('d21.bin', fmOpenRead) do
      try
        p17 := Size;
        g5 := StringOfChar('-', Size);
        ReadBuffer(g5, Size);
      finally
        Free;
      end;
      g1 := Pos(Int64ToStr(g2), Copy(StringOfChar('m', (g14) and 7), (g1 shr 15), 2));
    end;
    0:
    begin
      Mess(Int64ToStr(Int64(g0)));
      g6 := (StrToIntDef(g4, -14) > p17);
      p19 := depth;
    end;
  end;
  for k22 := -3 to 0 do
  begin
    for k23 := -2 to -2 do
    begin
      Mess(Copy(IntToStr(g13), (0 shl 30), 1));
      if (-110116828 < Int64(Trunc((0 / 2)))) then
      begin
        for k24 := -2 to -1 do
        begin
          g0 := 238427;
          g14 := g0;
        end;
        Mess(Copy(g4, 1, 3));
      end;
    end;
  end;
  g8 := g8;
end;

function R25(depth: Integer; p26: Int64): Integer;
var
  l27: Integer;
  l28: ShortInt;
  l29: string;
  l30: SmallInt;
  l31: Integer;
begin
  Result := Trunc(Sin((g3 / g3)));
  if depth > 0 then
  begin
    Result := Result - R25(depth - 1, ((p26 + p26) - StrToInt64(IntToStr(g1))));
  end;
  l29 := Copy(Trim(g12[((1) and 1)].s), 1, 120);
end;

function R32(p33: Integer): Integer;
var
  l34: Integer;
  l35: ShortInt;
  l36: Word;
  l37: SmallInt;
  l38: SmallInt;
  k39: Integer;
  k40: Integer;
  k41: Integer;
  k42: Integer;
  k43: Integer;
  k44: Integer;
  k45: Integer;
  k47: Integer;
  k48: Integer;
  k49: Integer;
begin
  Result := StrToIntDef(StringOfChar('o', ((g14 mod g14)) and 7), 82);
  try
    case ((g14 mod (((Ord(g7) - Round(g3))) or 1))) and 7 of
      5:
      begin
        Mess(g12[((StrToIntDef(g4, 81)) and 1)].s);
      end;
      7:
      begin
        for k39 := 2 to 6 do
        begin
          g5 := Copy(Int64ToStr(g2), 1, 120);
          try
            l35 := g15;
            l37 := g0;
            RaiseException(erCustomError, 'boom');
          except
            g4 := ExceptionToString(ExceptionType, ExceptionParam);
            RaiseLastException;
          end;
        end;
        g0 := l36;
      end;
      0:
      begin
        case (StrToIntDef(Copy(g4, 1, 3), 64)) and 7 of
          2:
          begin
            for k40 := 1 to 1 do
            begin
              l34 := 88;
              g3 := g3;
              g9[((k40) and 3) + 1] := l35;
            end;
            g8 := g8 - [cGreen];
            if Length(g4) < 120 then g4 := g4 + 'x';
          end;
          else
          begin
            try
              g7 := cWhite;
            except
              g5 := ExceptionToString(ExceptionType, ExceptionParam);
            end;
            if Length(g5) < 120 then Insert(Copy(IntToStr(l36), 1, 8), g5, GetArrayLength(g10));
          end;
        end;
      end;
      4:
      begin
        g12[((95) and 1)] := g11;
        Mess(IntToStr(g12[((Result) and 1)].b));
      end;
      else
      begin
        try
          R16(0, (Round(g3) shr 2), g11, g13);
          SetArrayLength(g10, (-790853) and 7);
          l35 := l35 + 1;
        except
          g5 := ExceptionToString(ExceptionType, ExceptionParam);
          k41 := 0;
          while k41 < 0 do
          begin
            g6 := g6;
            k41 := k41 + 1;
          end;
        end;
        for k42 := 3 to 7 do
        begin
          g12[((Result) and 1)] := g11;
          for k43 := 3 to 4 do
          begin
            g3 := g3;
            g2 := g2;
            l38 := l36;
          end;
        end;
        l36 := l36 + 1;
      end;
    end;
  finally
    Mess(IntToStr(Ord(g7)));
  end;
  g5[Length(g5)] := 'q';
  p33 := R25(0, (Int64(g13) mod (Ord(g7) or 1)));
  g9[(((g9[(StrToIntDef(g5, 14))] + GetArrayLength(g10))) and 3) + 1] := Trunc(41.68);
  for k44 := 6 downto 1 do
  begin
    g12[((((32767 shr 9) * 88)) and 1)].d := g3;
    if (g9[((-4) and 3) + 1] <> R25(1, g2)) then
    begin
      k47 := 0;
      repeat
        try
          g8 := (g8 - g8);
          g2 := g2;
        except
          g5 := ExceptionToString(ExceptionType, ExceptionParam);
        end;
        if GetArrayLength(g10) > 0 then g10[((StrToIntDef(g4, 51)) and 255) mod GetArrayLength(g10)] := g9[((79) and 3) + 1];
        k47 := k47 + 1;
      until k47 >= 6;
      try
        g5 := Copy(FloatToStr(g3), 1, 120);
        l38 := 11;
        for k48 := 2 to 6 do
        begin
          l34 := -11;
        end;
      except
        g4 := ExceptionToString(ExceptionType, ExceptionParam);
        for k49 := -1 downto -3 do
        begin
          g14 := 37;
          g2 := g2;
        end;
      end;
    end
    else
    begin
      g14 := (l34 + StrToIntDef(g5, -8));
      try
        Delete(g5, R25(2, (StrToInt64(IntToStr(8)) div (GetArrayLength(g10) or 1))), 4);
        RaiseException(erCustomError, '');
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
      end;
      if ((StrToIntDef(g5, 69) <> StrToIntDef(g11.s, 65535)) or (((g2 div (58 or 1)) < 1954343456) and (cWhite in g8))) then
      begin
        g4 := Copy(g12[((l38) and 1)].s, 1, 120);
        g14 := Trunc(g3);
        with TMemoryStream.Create do
        try
          Write(g4, Length(g4));
          Position := 0;
          k44 := Size;
          g4 := StringOfChar(' ', ((g15 * 82)) and 7);
          g0 := Read(g4, Length(g4));
        finally
          Free;
        end;
      end
      else
      begin
        g1 := g1 + 1;
        l36 := R25(3, ((g2 - g2) * (g2 - g2)));
        k45 := 0;
        repeat
          g7 := cGray;
          g9[((26) and 3) + 1] := -13;
          g2 := g2;
          k45 := k45 + 1;
        until k45 >= 4;
      end;
    end;
    g13 := Trunc(g3);
  end;
end;

function R50: Integer;
var
  l51: Integer;
  l52: SmallInt;
  l53: SmallInt;
  l54: string;
  l55: Integer;
begin
  Result := (((g13 - l53) shl 10) and g9[(((l52 - 100)) and 3) + 1]);
  g2 := StrToInt64(IntToStr(Round(g3)));
end;

function R56(depth: Integer): Integer;
var
  l57: Integer;
  l58: Byte;
  k59: Integer;
  k62: Integer;
begin
  Result := g0;
  if depth > 0 then
  begin
    Result := Result xor R56(depth - 1);
  end;
  g9[((((R25(1, (Int64(89) * g2)) + 70) + StrToIntDef(g11.s, 38))) and 3) + 1] := 3;
  k59 := 0;
  while k59 < 6 do
  begin
    case (g12[((-16) and 1)].a) and 7 of
      2:
      begin
        if Length(g4) < 120 then Insert(Copy(g12[(((g14 or -1)) and 1)].s, 1, 8), g4, (depth shr 6));
        g13 := R25(1, -3663386001);
      end;
      6:
      begin
        Result := g12[((Round(g3)) and 1)].b;
        g2 := g2;
      end;
      7:
      begin
        Mess(StringOfChar('y', (g9[((l58) and 3) + 1]) and 7));
        with TMemoryStream.Create do
        try
          Write(g4, Length(g4));
          Position := 1;
          Result := Size;
          g4 := StringOfChar(' ', (g12[((Ord(g7)) and 1)].b) and 7);
          Result := Read(g4, Length(g4));
        finally
          Free;
        end;
        with TStringList.Create do
        try
          Add(('x y z' + g11.s));
          Add(g4);
          Sorted := True;
          SaveToFile('f61.txt');
          LoadFromFile('f61.txt');
          g4 := Copy(CommaText + IntToStr(Count), 1, 120);
        finally
          Free;
        end;
      end;
      else
      begin
        g8 := g8 - [cRed];
        g6 := ((g2 div (65 or 1)) < g2);
      end;
    end;
    l57 := l57 + 1;
    g6 := g6;
    k59 := k59 + 1;
  end;
  try
    g14 := 826387;
    RaiseException(erCustomError, 'boom');
  finally
    g8 := g8 + [cGray];
  end;
  k62 := 0;
  while k62 < 2 do
  begin
    g1 := g1 + 1;
    g13 := R50;
    if GetArrayLength(g10) > 0 then g10[((-1) and 255) mod GetArrayLength(g10)] := Length(g12[(StrToIntDef(g4, -1))].s);
    k62 := k62 + 1;
  end;
  l58 := l58 + 1;
  l57 := g12[((294737) and 1)].a;
end;

begin
  g15 := R50;
  g11.a := g9[((g1) and 3) + 1];
  g13 := g15;
  if not ((g6 and g6) and g6) then
  begin
    try
      Delete(g4, Round(g12[((-41582) and 1)].d), 3);
      RaiseException(erCustomError, 'boom');
    finally
      Mess(Copy(FloatToStr(g3), (g15 - 0), 4));
    end;
  end;
  g15 := R25(0, ((g2 mod (g14 or 1)) - StrToInt64(IntToStr(96))));
  g8 := g8 - [cGreen];
  if Length(g5) < 120 then g5 := g5 + 'x';
  g15 := R25(0, g2);
  if (((GetArrayLength(g10) xor Length(g5)) div ((((-11 - 31) div ((g14) or 1))) or 1)) >= Round(Sqrt((g3 - g3)))) then
  begin
    Mess(IntToStr((-5 + 26)));
    if Length(g5) < 120 then g5 := g5 + IntToStr((g0 shl 7));
  end;
  g2 := (31862551812 * (StrToInt64(IntToStr((-4 + 88))) div (Round(g3) or 1)));
  Mess(('abc' + ((Copy(g4, 85, 4) + StringOfChar('j', (g0) and 7)) + LowerCase(UpperCase(g5)))));
  Mess('end ' + IntToStr(g1) + ' ' + g5);
end.
