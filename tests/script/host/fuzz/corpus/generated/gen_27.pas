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
  g13: Integer;
  k58: Integer;
  k59: Integer;
  k60: Integer;

function R14: Integer;
var
  l15: Integer;
  l16: ShortInt;
  l17: string;
  l18: Cardinal;
  l19: Byte;
begin
  Result := g12[((15) and 1)].b;
  if Length(l17) < 120 then Insert(Copy('12', 1, 8), l17, g1);
  case (l18) and 7 of
    3:
    begin
      case (Length((Int64ToStr(g2) + FloatToStr(g3)))) and 7 of
        0:
        begin
          if Length(l17) > 1 then l17[2] := 'F';
          if Length(g4) < 120 then Insert(Copy(Trim(IntToStr(96)), 1, 8), g4, StrToIntDef(Copy(g4, 91, -1), 15));
          if Length(g4) < 120 then Insert(Copy('3.5', 1, 8), g4, Pos(Copy(g5, l15, 5), '-7'));
        end;
        else
        begin
          g4[(g11.a + -7)] := 'q';
          if Length(g5) < 120 then g5 := g5 + IntToStr(18);
          g0 := ((74 shr 27) - 96);
        end;
      end;
    end;
    4:
    begin
      Mess((g12[((Result) and 1)].s + StringOfChar('t', (GetArrayLength(g10)) and 7)));
      with TFileStream.Create('d20.bin', fmCreate) do
      try
        Write(g5, Length(g5));
      finally
        Free;
      end;
      with TFileStream.Create('d20.bin', fmOpenRead) do
      try
        l15 := Size;
        g5 := StringOfChar('-', Size);
        ReadBuffer(g5, Size);
      finally
        Free;
      end;
      g1 := Pos(Int64ToStr(g2), Copy(StringOfChar('m', (l16) and 7), (g13 shr 15), 2));
    end;
    1:
    begin
      Mess(Int64ToStr(Int64(l18)));
      g6 := (StrToIntDef(l17, -14) > Result);
      l18 := g0;
    end;
    2:
    begin
      case (l18) and 7 of
        5:
        begin
          g5 := Copy(g11.s, 1, 120);
          Mess(Copy(IntToStr(Result), (0 shl 30), 1));
        end;
        else
        begin
          g1 := Trunc(g3);
        end;
      end;
      g0 := StrToIntDef(l17, 238427);
      Mess('x y z');
    end;
  end;
  with TFileStream.Create('d21.bin', fmCreate) do
  try
    Write(g5, Length(g5));
  finally
    Free;
  end;
  with TFileStream.Create('d21.bin', fmOpenRead) do
  try
    g13 := Size;
    g5 := StringOfChar('-', Size);
    ReadBuffer(g5, Size);
  finally
    Free;
  end;
  l15 := l15 + 1;
end;

function R22(depth: Integer; p23: Int64; p24: Integer; var p25: string): Integer;
var
  l26: Integer;
  l27: string;
  l28: string;
  l29: Word;
  k30: Integer;
  k31: Integer;
  k33: Integer;
  k34: Integer;
  k35: Integer;
begin
  Result := Length(Int64ToStr((g2 div (p24 or 1))));
  if depth > 0 then
  begin
    Result := Result xor R22(depth - 1, Int64(Length(l27)), R14, l27);
  end;
  try
    g11.a := Pos(IntToStr((13 - 19)), (IntToStr(22) + Copy(g4, 1, 3)));
    try
      l26 := R14;
      l29 := R14;
      Mess(IntToStr(Ord(cGreen)));
    except
      g4 := ExceptionToString(ExceptionType, ExceptionParam);
    end;
    if Length(l27) < 120 then Insert(Copy((IntToStr(Round(g3)) + Int64ToStr(p23)), 1, 8), l27, g9[(((R14 or R14)) and 3) + 1]);
    RaiseException(erCustomError, '');
  except
    l27 := ExceptionToString(ExceptionType, ExceptionParam);
    Mess((FloatToStr(Cos(g3)) + IntToStr((69 + g0))));
  end;
  for k30 := 2 to 6 do
  begin
    l28 := Copy(Int64ToStr((g2 div (Round(g3) or 1))), 1, 120);
    case (GetArrayLength(g10)) and 7 of
      1:
      begin
        l29 := l29 + 1;
        g3 := g3;
      end;
      3:
      begin
        if Length(p25) < 120 then p25 := p25 + 'abc';
      end;
      5:
      begin
        Mess(Copy(g11.s, 1, 3));
      end;
      0:
      begin
        for k31 := 1 to 1 do
        begin
          if Length(g4) < 120 then g4 := g4 + IntToStr(g0);
          case (g12[((-11) and 1)].a) and 7 of
            2:
            begin
              g9[((30) and 3) + 1] := p24;
              g2 := g2;
            end;
            5:
            begin
              SetArrayLength(g10, (50) and 7);
              if GetArrayLength(g10) > 0 then g10[((depth) and 255) mod GetArrayLength(g10)] := g0;
              g7 := cGray;
            end;
            1:
            begin
              l29 := depth;
            end;
            4:
            begin
              g12[((g0) and 1)] := g11;
            end;
            else
            begin
              g0 := 37;
              g13 := 95;
              g9[((-20) and 3) + 1] := g1;
            end;
          end;
          try
            g9[((83) and 3) + 1] := 86664;
            l29 := 63;
          except
            l28 := ExceptionToString(ExceptionType, ExceptionParam);
            l27 := Copy(g4, 1, 120);
          end;
        end;
        with TFileStream.Create('d32.bin', fmCreate) do
        try
          Write(p25, Length(p25));
        finally
          Free;
        end;
        with TFileStream.Create('d32.bin', fmOpenRead) do
        try
          Result := Size;
          p25 := StringOfChar('-', Size);
          ReadBuffer(p25, Size);
        finally
          Free;
        end;
        g8 := g8 + [cWhite];
      end;
    end;
  end;
  k33 := 0;
  repeat
    g8 := g8 - [cGray];
    k34 := 0;
    repeat
      Delete(g5, (g12[((g0) and 1)].b - Length(l28)), 3);
      g8 := ((g8 + [cGray]) * [cGray, cGreen, cWhite]);
      try
        Mess(p25);
      except
        p25 := ExceptionToString(ExceptionType, ExceptionParam);
        for k35 := 3 to 7 do
        begin
          g13 := k34;
          g3 := g3;
          g9[((-13) and 3) + 1] := 56;
        end;
      end;
      k34 := k34 + 1;
    until k34 >= 1;
    k33 := k33 + 1;
  until k33 >= 5;
  g12[((62) and 1)] := g11;
end;

procedure R36(p37: Double);
var
  l38: Integer;
  l39: SmallInt;
  l40: string;
  l41: string;
  l42: Cardinal;
  k43: Integer;
  k44: Integer;
  k45: Integer;
  k46: Integer;
  k48: Integer;
  k50: Integer;
begin
  Mess(FloatToStr(-380.70));
  try
    case (Ord(cGray)) and 7 of
      6:
      begin
        Mess(Copy(Copy(g5, 52, 5), 1, 3));
        l38 := R14;
        g13 := g9[((g13) and 3) + 1];
      end;
      4:
      begin
        g7 := cGray;
        k43 := 0;
        while k43 < 5 do
        begin
          l39 := (32767 + 15);
          p37 := 487.40;
          g13 := g11.a;
          k43 := k43 + 1;
        end;
        for k44 := 3 downto 2 do
        begin
          if Length(g4) < 120 then g4 := g4 + Copy(l41, 1, 8);
          g11.a := R14;
          g0 := GetArrayLength(g10);
        end;
      end;
      0:
      begin
        p37 := 427.88;
      end;
      7:
      begin
        Mess(((l41 + g4) + Copy(g5, l42, 7)));
      end;
      else
      begin
        g8 := (g8 - g8);
      end;
    end;
    if Length(g5) < 120 then Insert(Copy((IntToStr(798409) + StringOfChar('t', (StrToIntDef(l40, 51)) and 7)), 1, 8), g5, StrToIntDef(Copy('', l38, 3), 89));
    if ((g12[((g1) and 1)].d > Sin(Abs(g3))) and (StrToIntDef(l40, 74) >= -2147483647)) then
    begin
      with TStringList.Create do
      try
        Add(g12[((g1) and 1)].s);
        Add(l41);
        Sorted := True;
        SaveToFile('f49.txt');
        LoadFromFile('f49.txt');
        l41 := Copy(CommaText + IntToStr(Count), 1, 120);
      finally
        Free;
      end;
      l42 := R14;
    end
    else
    begin
      g7 := cWhite;
      for k45 := 2 to 6 do
      begin
        g1 := g1 + 1;
      end;
      case (Length(StringOfChar('d', (g13) and 7))) and 7 of
        7:
        begin
          g8 := g8 + [cGreen];
          for k46 := -3 downto -2 do
          begin
            g0 := g13;
          end;
        end;
        1:
        begin
          case ((3 or -4)) and 7 of
            0:
            begin
              g9[((1) and 3) + 1] := -2147483647;
              l40 := Copy(l41, 1, 120);
              g11.s := Copy(l40, 1, 120);
            end;
            6:
            begin
              g2 := g2;
            end;
            4:
            begin
              g2 := g2;
              g0 := 11;
            end;
          end;
          g12[((67) and 1)].b := Trunc(p37);
        end;
        0:
        begin
          with TMemoryStream.Create do
          try
            Write(l40, Length(l40));
            Position := 1;
            g1 := Size;
            l40 := StringOfChar(' ', (-18) and 7);
            g1 := Read(l40, Length(l40));
          finally
            Free;
          end;
          l39 := (-1 and g0);
        end;
        5:
        begin
          l38 := R14;
          k48 := 0;
          while k48 < 5 do
          begin
            l38 := 82;
            k48 := k48 + 1;
          end;
        end;
        else
        begin
          g12[((74) and 1)] := g11;
          if GetArrayLength(g10) > 0 then g10[((92) and 255) mod GetArrayLength(g10)] := GetArrayLength(g10);
        end;
      end;
    end;
    RaiseException(erCustomError, 'custom');
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
    k50 := 0;
    repeat
      if (not (g7 in g8) and not (cBlue in g8)) then
      begin
        g0 := R14;
        g11.b := 22;
        g1 := R14;
      end;
      k50 := k50 + 1;
    until k50 >= 2;
  end;
  try
    g6 := ((-6620310040 mod ((g13 * l39) or 1)) < g2);
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  g8 := g8 + [cWhite];
  if Length(l41) < 120 then l41 := l41 + IntToStr(((l39 div l39) div ((R14) or 1)));
end;

procedure R51(depth: Integer; p52: Integer);
var
  l53: Integer;
  l54: string;
  l55: ShortInt;
  k56: Integer;
  k57: Integer;
begin
  if depth > 0 then
  begin
    R51(depth - 1, g0);
    R51(depth - 1, Ord(cGray));
  end;
  l53 := g12[((294737) and 1)].a;
  k56 := 0;
  repeat
    Mess('Hello');
    p52 := g13;
    try
      try
        case (g9[((g1) and 3) + 1]) and 7 of
          7:
          begin
            g6 := g6;
            g2 := g2;
            g1 := 59;
          end;
          3:
          begin
            g12[((80) and 1)] := g11;
            g12[((g0) and 1)] := g11;
            g9[((g0) and 3) + 1] := g13;
          end;
          5:
          begin
            l54 := Copy(g4, 1, 120);
          end;
          2:
          begin
            p52 := l53;
          end;
        end;
        k57 := 0;
        while k57 < 3 do
        begin
          if GetArrayLength(g10) > 0 then g10[((97) and 255) mod GetArrayLength(g10)] := 7;
          l55 := k56;
          k57 := k57 + 1;
        end;
        try
          g4 := Copy(g5, 1, 120);
          g2 := g2;
          g6 := g6;
        except
          l54 := ExceptionToString(ExceptionType, ExceptionParam);
          g5 := Copy(g4, 1, 120);
        end;
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
      end;
      RaiseException(erCustomError, '');
    except
      l54 := ExceptionToString(ExceptionType, ExceptionParam);
      p52 := g9[((Ord(g7)) and 3) + 1];
    end;
    k56 := k56 + 1;
  until k56 >= 3;
end;

begin
  g8 := g8 - [cBlue];
  g1 := g1 + 1;
  g3 := (g3 - Sqrt(g11.d));
  for k58 := 0 to 2 do
  begin
    for k59 := 0 downto 0 do
    begin
      try
        Delete(g5, R14, 3);
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
        g1 := g1 + 1;
      end;
    end;
    try
      for k60 := -2 to -1 do
      begin
        g0 := g0 + 1;
      end;
      g12[((58) and 1)].b := R14;
      g6 := (cWhite in []);
    finally
      if Length(g5) < 120 then g5 := g5 + 'abc';
    end;
    with TStringList.Create do
    try
      Add(g5);
      Add(g4);
      Sorted := True;
      SaveToFile('f61.txt');
      LoadFromFile('f61.txt');
      g4 := Copy(CommaText + IntToStr(Count), 1, 120);
    finally
      Free;
    end;
  end;
  Delete(g5, -17, 3);
  with TMemoryStream.Create do
  try
    Write(g5, Length(g5));
    Position := 1;
    g13 := Size;
    g5 := StringOfChar(' ', ((62 + g9[((Trunc(Sqrt(g3))) and 3) + 1])) and 7);
    g0 := Read(g5, Length(g5));
  finally
    Free;
  end;
  Mess('end ' + IntToStr(g1) + ' ' + g5);
end.
