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
  g14: SmallInt;
  g15: Byte;
  k62: Integer;
  k63: Integer;
  k64: Integer;

procedure R16(depth: Integer; p17: string; p18: Integer; p19: Int64);
var
  l20: Integer;
  k21: Integer;
  k22: Integer;
  k23: Integer;
  k25: Integer;
  k26: Integer;
  k27: Integer;
begin
  if depth > 0 then
  begin
    R16(depth - 1, Copy(g11.s, 1, 3), ((74 - g15) div ((74) or 1)), -16298092076);
  end;
  try
    if Length(g4) < 120 then Insert(Copy(StringOfChar('g', (Ord(g7)) and 7), 1, 8), g4, Pos(Copy('3.5', -20, 5), '-7'));
    case ((g11.a + -7)) and 7 of
      6:
      begin
        g8 := g8 + [cGray];
        try
          g14 := (-14 - 96);
          RaiseException(erCustomError, 'boom');
        finally
          k21 := 0;
          repeat
            g7 := cWhite;
            k21 := k21 + 1;
          until k21 >= 1;
        end;
      end;
      3:
      begin
        if (-32768 <> StrToIntDef(UpperCase(Int64ToStr(g2)), 14)) then
        begin
          k22 := 0;
          repeat
            g11.s := Copy(g5, 1, 120);
            g5 := Copy(g5, 1, 120);
            p17 := Copy(g4, 1, 120);
            k22 := k22 + 1;
          until k22 >= 1;
        end;
        g9[(45)] := p18;
        k23 := 0;
        repeat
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
          if GetArrayLength(g10) > 0 then g10[((StrToIntDef(g5, 606614)) and 255) mod GetArrayLength(g10)] := Ord(cGray);
          case (Round(g3)) and 7 of
            7:
            begin
              g0 := g1;
              g14 := g1;
              l20 := 48;
            end;
            5:
            begin
              g3 := g3;
            end;
          end;
          k23 := k23 + 1;
        until k23 >= 1;
      end;
      4:
      begin
        if GetArrayLength(g10) > 0 then g10[((Trunc((g3 + g3))) and 255) mod GetArrayLength(g10)] := (Trunc(g3) mod ((StrToIntDef(g5, 238427)) or 1));
        g13 := g13 + 1;
      end;
      5:
      begin
        if (StringOfChar('l', ((StrToIntDef(g4, 976311) mod ((Ord(cGreen)) or 1))) and 7) <> (IntToStr((-8 mod ((79) or 1))) + IntToStr((g15 xor 6)))) then
        begin
          if Length(g4) > 1 then g4[2] := 'Q';
          g8 := g8 - [cGray];
          k26 := 0;
          while k26 < 1 do
          begin
            g11.a := -6;
            k26 := k26 + 1;
          end;
        end
        else
        begin
          k25 := 0;
          while k25 < 0 do
          begin
            g13 := g13;
            g12[((-15) and 1)] := g11;
            g13 := l20;
            k25 := k25 + 1;
          end;
        end;
        g12[((StrToIntDef(g4, 30)) and 1)] := g11;
      end;
    end;
    g7 := cWhite;
  finally
    g8 := g8;
  end;
  if (cWhite in (g8 * (g8 + [cBlue]))) then
  begin
    for k27 := 2 to 6 do
    begin
      g4 := Copy(Int64ToStr((g2 mod (-944924 or 1))), 1, 120);
      case (GetArrayLength(g10)) and 7 of
        1:
        begin
          l20 := l20 + 1;
          g3 := g3;
        end;
        3:
        begin
          if Length(g4) < 120 then g4 := g4 + 'abc';
        end;
        5:
        begin
          Mess(Copy(p17, 1, 3));
        end;
        0:
        begin
          try
            g0 := g13;
            p17 := Copy(g5, 1, 120);
            g15 := 89;
          except
            p17 := ExceptionToString(ExceptionType, ExceptionParam);
          end;
          g8 := g8 - [cGreen];
          if Length(g5) < 120 then g5 := g5 + 'x';
        end;
        else
        begin
          try
            g7 := cWhite;
          except
            p17 := ExceptionToString(ExceptionType, ExceptionParam);
          end;
          if Length(g4) < 120 then Insert(Copy(IntToStr(g14), 1, 8), g4, GetArrayLength(g10));
        end;
      end;
    end;
    g7 := cGray;
  end
  else
  begin
    Mess((FloatToStr(Cos(g3)) + IntToStr((69 + g0))));
  end;
  try
    Mess(p17);
    g14 := (Round(466.12) shr 2);
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  g15 := g15 + 1;
end;

function R28(depth: Integer; var p29: string): Integer;
var
  l30: Integer;
  l31: Byte;
  l32: Byte;
  k33: Integer;
  k34: Integer;
  k35: Integer;
begin
  Result := 63;
  if depth > 0 then
  begin
    Result := Result xor R28(depth - 1, g5);
  end;
  g12[((Result) and 1)] := g11;
  for k33 := 3 to 4 do
  begin
    g2 := 15692585678;
    g8 := g8 - [cGray];
    k34 := 0;
    repeat
      Delete(p29, (g12[((g15) and 1)].b - Length(g5)), 3);
      g8 := ((g8 + [cGray]) * [cGray, cGreen, cWhite]);
      try
        Mess(p29);
      except
        g4 := ExceptionToString(ExceptionType, ExceptionParam);
        for k35 := 3 to 7 do
        begin
          l32 := l31;
          g3 := g3;
          g9[((-13) and 3) + 1] := 56;
        end;
      end;
      k34 := k34 + 1;
    until k34 >= 1;
  end;
end;

function R36(depth: Integer; p37: Integer; p38: Double; p39: Int64): Integer;
var
  l40: Integer;
  l41: SmallInt;
  l42: Integer;
  l43: SmallInt;
  l44: string;
begin
  Result := StrToIntDef(FloatToStr(Sqrt(g3)), 17);
  if depth > 0 then
  begin
    Result := Result xor R36(depth - 1, GetArrayLength(g10), 322.29, g2);
  end;
  with TFileStream.Create('d45.bin', fmCreate) do
  try
    Write(l44, Length(l44));
  finally
    Free;
  end;
  with TFileStream.Create('d45.bin', fmOpenRead) do
  try
    g1 := Size;
    l44 := StringOfChar('-', Size);
    ReadBuffer(l44, Size);
  finally
    Free;
  end;
  if g6 then
  begin
    g8 := g8 - [cWhite];
    if Length(g5) > 1 then g5[2] := 'Q';
    g6 := (g4 > FloatToStr(437.58));
  end
  else
  begin
    p37 := p37 + 1;
    g0 := R28(3, g4);
    if Length(g4) > 1 then g4[2] := 'X';
  end;
  g9[(((g11.a + 98)) and 3) + 1] := 58;
end;

function R46(var p47: TRec): Integer;
var
  l48: Integer;
  k49: Integer;
  k50: Integer;
  k51: Integer;
  k52: Integer;
begin
  Result := ((Round(g3) - 85) shl 18);
  case (((StrToIntDef(StringOfChar('e', (g15) and 7), -2147483647) + GetArrayLength(g10)) - R28(2, g4))) and 7 of
    3:
    begin
      for k49 := 2 to 6 do
      begin
        k50 := 0;
        repeat
          try
            g8 := (g8 - g8);
            g2 := g2;
          except
            g5 := ExceptionToString(ExceptionType, ExceptionParam);
          end;
          if GetArrayLength(g10) > 0 then g10[((StrToIntDef(g4, 51)) and 255) mod GetArrayLength(g10)] := g9[((79) and 3) + 1];
          k50 := k50 + 1;
        until k50 >= 6;
        try
          g5 := Copy(FloatToStr(g3), 1, 120);
          Result := 11;
          for k51 := 2 to 6 do
          begin
            g14 := -11;
          end;
        except
          g4 := ExceptionToString(ExceptionType, ExceptionParam);
          for k52 := -1 downto -3 do
          begin
            g0 := 37;
            g2 := g2;
          end;
        end;
      end;
      g3 := g3;
    end;
  end;
  Mess(Int64ToStr(StrToInt64(IntToStr(-4))));
  g15 := Trunc(g3);
  g9[((Result) and 3) + 1] := GetArrayLength(g10);
end;

function R53(depth: Integer; p54: string): Integer;
var
  l55: Integer;
  l56: SmallInt;
  l57: Integer;
  l58: SmallInt;
  l59: string;
  k60: Integer;
  k61: Integer;
begin
  Result := depth;
  if depth > 0 then
  begin
    Result := Result xor R53(depth - 1, g4);
    Result := Result xor R53(depth - 1, UpperCase(g12[((g1) and 1)].s));
  end;
  l56 := Length(UpperCase(Copy(Int64ToStr(g2), Result, 5)));
  for k60 := 6 downto 3 do
  begin
    l59 := Copy(Trim(Int64ToStr((g2 div (-1 or 1)))), 1, 120);
    g8 := g8 + [cGreen];
  end;
  for k61 := 0 to 3 do
  begin
    try
      l58 := l58 + 1;
      g12[((74) and 1)] := g11;
      if GetArrayLength(g10) > 0 then g10[((92) and 255) mod GetArrayLength(g10)] := GetArrayLength(g10);
    finally
      if Length(p54) < 120 then Insert(Copy(g12[(((g14 or -1)) and 1)].s, 1, 8), p54, (l55 shr 6));
    end;
    g14 := 5;
  end;
  l56 := l56 + 1;
end;

begin
  g13 := g12[((Round(g12[((-9) and 1)].d)) and 1)].b;
  k62 := 0;
  while k62 < 0 do
  begin
    for k63 := 0 to -1 do
    begin
      g0 := R28(1, g5);
    end;
    k62 := k62 + 1;
  end;
  g15 := R53(3, g12[(((g13 and g13)) and 1)].s);
  k64 := 0;
  while k64 < 4 do
  begin
    g6 := ((-6620310040 mod ((g13 * g15) or 1)) < g2);
    k64 := k64 + 1;
  end;
  Mess(g5);
  try
    g8 := g8 + [cWhite];
  finally
    g8 := g8 + [cGray];
  end;
  Mess('end ' + IntToStr(g0) + ' ' + g5);
end.
