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
  g14: ShortInt;
  k52: Integer;
  k53: Integer;
  k54: Integer;
  k56: Integer;
  k57: Integer;
  k58: Integer;

function R15(p16: string): Integer;
var
  l17: Integer;
  l18: SmallInt;
  l19: string;
begin
  Result := 15;
  if Length(g5) < 120 then Insert(Copy('12', 1, 8), g5, l17);
  case (l18) and 7 of
    3:
    begin
      case (Length((Int64ToStr(g2) + FloatToStr(g3)))) and 7 of
        0:
        begin
          if Length(g4) > 1 then g4[2] := 'F';
          if Length(g4) < 120 then Insert(Copy(Trim(IntToStr(96)), 1, 8), g4, StrToIntDef(Copy(p16, 91, -1), 15));
          if Length(l19) < 120 then Insert(Copy('3.5', 1, 8), l19, Pos(Copy(g5, g13, 5), '-7'));
        end;
        else
        begin
          g4[(g11.a + -7)] := 'q';
          if Length(p16) < 120 then p16 := p16 + IntToStr(18);
          g14 := ((74 shr 27) - 96);
        end;
      end;
    end;
    4:
    begin
      Mess((g12[((g13) and 1)].s + StringOfChar('t', (GetArrayLength(g10)) and 7)));
      with TFileStream.Create('d20.bin', fmCreate) do
      try
        Write(l19, Length(l19));
      finally
        Free;
      end;
      with TFileStream.Create('d20.bin', fmOpenRead) do
      try
        g1 := Size;
        l19 := StringOfChar('-', Size);
        ReadBuffer(l19, Size);
      finally
        Free;
      end;
      g13 := Pos(Int64ToStr(g2), Copy(StringOfChar('m', (Result) and 7), (g14 shr 15), 2));
    end;
    1:
    begin
      Mess(Int64ToStr(Int64(g1)));
      g6 := (StrToIntDef(p16, -14) > g0);
      g0 := g13;
    end;
    2:
    begin
      case (g0) and 7 of
        5:
        begin
          l19 := Copy(g11.s, 1, 120);
          Mess(Copy(IntToStr(g0), (0 shl 30), 1));
        end;
        else
        begin
          g13 := Trunc(g3);
        end;
      end;
      g13 := StrToIntDef(l19, 238427);
      Mess('x y z');
    end;
  end;
  with TFileStream.Create('d21.bin', fmCreate) do
  try
    Write(g4, Length(g4));
  finally
    Free;
  end;
  with TFileStream.Create('d21.bin', fmOpenRead) do
  try
    g1 := Size;
    g4 := StringOfChar('-', Size);
    ReadBuffer(g4, Size);
  finally
    Free;
  end;
  l17 := l17 + 1;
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
  Result := Length(Int64ToStr((g2 div (g0 or 1))));
  if depth > 0 then
  begin
    Result := Result - R22(depth - 1, Int64(Length(l27)), R15(UpperCase(StringOfChar('c', (77) and 7))), g4);
  end;
  try
    try
      g8 := g8 + [cRed];
    finally
      if Length(l27) > 1 then l27[2] := 'P';
    end;
  except
    p25 := ExceptionToString(ExceptionType, ExceptionParam);
    g11.b := R15(StringOfChar('j', ((90 mod ((g13) or 1))) and 7));
  end;
  if Length(l27) < 120 then Insert(Copy(Int64ToStr((p23 * ((g2 * p23) - StrToInt64(IntToStr(91))))), 1, 8), l27, g9[(((g9[(((67 mod ((34) or 1))) and 3) + 1] - R15(FloatToStr(g3)))) and 3) + 1]);
  for k30 := 2 to 6 do
  begin
    l28 := Copy(Int64ToStr((g2 div (Round(g3) or 1))), 1, 120);
    case (GetArrayLength(g10)) and 7 of
      1:
      begin
        l26 := l26 + 1;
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
          if Length(g4) < 120 then g4 := g4 + IntToStr(k31);
          case (g12[((-11) and 1)].a) and 7 of
            2:
            begin
              g9[((30) and 3) + 1] := l26;
              g2 := g2;
            end;
            5:
            begin
              SetArrayLength(g10, (50) and 7);
              if GetArrayLength(g10) > 0 then g10[((g0) and 255) mod GetArrayLength(g10)] := depth;
              g7 := cGray;
            end;
            1:
            begin
              l26 := g14;
            end;
            4:
            begin
              g12[((l29) and 1)] := g11;
            end;
            else
            begin
              Result := 37;
              g1 := 95;
              g9[((-20) and 3) + 1] := Result;
            end;
          end;
          try
            g9[((83) and 3) + 1] := 86664;
            l26 := 63;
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
          p24 := Size;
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
      Delete(g5, (g12[((g13) and 1)].b - Length(l28)), 3);
      g8 := ((g8 + [cGray]) * [cGray, cGreen, cWhite]);
      try
        Mess(p25);
      except
        p25 := ExceptionToString(ExceptionType, ExceptionParam);
        for k35 := 3 to 7 do
        begin
          g14 := depth;
          g3 := g3;
          g9[((-13) and 3) + 1] := 56;
        end;
      end;
      k34 := k34 + 1;
    until k34 >= 1;
    k33 := k33 + 1;
  until k33 >= 5;
  g12[((62) and 1)] := g11;
  Mess(p25);
end;

function R36(var p37: TRec; p38: string; p39: Double): Integer;
var
  l40: Integer;
  k41: Integer;
begin
  Result := Length(Copy(FloatToStr(g3), 1, 3));
  g2 := Int64((g13 - Ord(cGray)));
  Mess(Copy(Copy(Copy((g4 + g5), g9[((g13) and 3) + 1], 8), p37.a, 5), 1, 3));
  k41 := 0;
  repeat
    if Length(g5) > 1 then g5[2] := 'Q';
    g6 := (g4 > FloatToStr(437.58));
    g0 := R15(g12[((g0) and 1)].s);
    k41 := k41 + 1;
  until k41 >= 4;
  g0 := R15(p38);
  g0 := g0 + 1;
end;

function R42(var p43: TRec): Integer;
var
  l44: Integer;
  k45: Integer;
  k46: Integer;
  k47: Integer;
  k48: Integer;
  k49: Integer;
  k50: Integer;
begin
  Result := ((Round(g3) - 85) shl 18);
  case ((GetArrayLength(g10) + R15(g4))) and 7 of
    0:
    begin
      try
        for k45 := 0 to 2 do
        begin
          Result := R15(IntToStr((g0 div ((28) or 1))));
        end;
      except
        g4 := ExceptionToString(ExceptionType, ExceptionParam);
        try
          g1 := R36(p43, g11.s, (g12[((-2147483647) and 1)].d / (g3 + g3)));
        except
          g5 := ExceptionToString(ExceptionType, ExceptionParam);
          if (g3 <= 54.45) then
          begin
            g9[((-2) and 3) + 1] := -3;
          end
          else
          begin
            g12[((g13) and 1)] := p43;
            g14 := l44;
            g12[((-11) and 1)].d := g3;
          end;
        end;
      end;
      for k46 := 3 downto 2 do
      begin
        g12[((Trunc(g3)) and 1)] := p43;
        Mess(FloatToStr(g3));
        g9[((l44) and 3) + 1] := GetArrayLength(g10);
      end;
    end;
    2:
    begin
      case (l44) and 7 of
        3:
        begin
          g2 := ((g2 * g2) - (g2 + g2));
        end;
        0:
        begin
          try
            for k47 := 4 downto 1 do
            begin
              g2 := g2;
              g5 := Copy(g5, 1, 120);
            end;
            k48 := 0;
            while k48 < 6 do
            begin
              g9[((-18) and 3) + 1] := k48;
              g5 := Copy(g4, 1, 120);
              k48 := k48 + 1;
            end;
            g8 := g8 - [cRed];
          except
            g5 := ExceptionToString(ExceptionType, ExceptionParam);
            g9[((g14) and 3) + 1] := Result;
          end;
          for k49 := 0 to 3 do
          begin
            try
              SetArrayLength(g10, (14) and 7);
              g6 := g6;
              g5 := Copy(g4, 1, 120);
            except
              g4 := ExceptionToString(ExceptionType, ExceptionParam);
              g6 := g6;
            end;
            Result := Result + 1;
          end;
        end;
      end;
      if Length(g4) < 120 then Insert(Copy(g12[(((Ord(g7) and g10[86])) and 1)].s, 1, 8), g4, (g1 shr 6));
      g1 := R15(LowerCase(g5));
    end;
    else
    begin
      l44 := R36(g11, g5, p43.d);
      k50 := 0;
      repeat
        if ((l44 mod ((g1) or 1)) <= (Length(g5) + (g9[((g0) and 3) + 1] mod ((g14) or 1)))) then
        begin
          g0 := R15('');
          Result := R36(g11, g12[((Ord(cBlue)) and 1)].s, Int((-1 / 2)));
          g8 := g8 - [cRed];
        end;
        k50 := k50 + 1;
      until k50 >= 2;
    end;
  end;
  if Length(g5) < 120 then g5 := g5 + IntToStr((R15(FloatToStr(-206.1)) div ((R15(g5)) or 1)));
  with TFileStream.Create('d51.bin', fmCreate) do
  try
    Write(g4, Length(g4));
  finally
    Free;
  end;
  with TFileStream.Create('d51.bin', fmOpenRead) do
  try
    g1 := Size;
    g4 := StringOfChar('-', Size);
    ReadBuffer(g4, Size);
  finally
    Free;
  end;
  if Length(g4) < 120 then g4 := g4 + ' ';
end;

begin
  g14 := g14 + 1;
  g13 := g12[((294737) and 1)].a;
  k52 := 0;
  repeat
    Mess('Hello');
    g14 := k52;
    try
      try
        case (g9[((g14) and 3) + 1]) and 7 of
          7:
          begin
            g6 := g6;
            g2 := g2;
            g1 := 59;
          end;
          3:
          begin
            g12[((80) and 1)] := g11;
            g12[((g1) and 1)] := g11;
            g9[((k52) and 3) + 1] := k52;
          end;
          5:
          begin
            g5 := Copy(g4, 1, 120);
          end;
          2:
          begin
            g1 := k52;
          end;
        end;
        k53 := 0;
        while k53 < 3 do
        begin
          if GetArrayLength(g10) > 0 then g10[((97) and 255) mod GetArrayLength(g10)] := 7;
          g14 := k52;
          k53 := k53 + 1;
        end;
        try
          g4 := Copy(g5, 1, 120);
          g2 := g2;
          g6 := g6;
        except
          g5 := ExceptionToString(ExceptionType, ExceptionParam);
          g5 := Copy(g5, 1, 120);
        end;
      except
        g4 := ExceptionToString(ExceptionType, ExceptionParam);
      end;
      RaiseException(erCustomError, '');
    except
      g4 := ExceptionToString(ExceptionType, ExceptionParam);
      g1 := g9[((Ord(g7)) and 3) + 1];
    end;
    k52 := k52 + 1;
  until k52 >= 3;
  g11.d := g3;
  case (g12[(((GetArrayLength(g10) - StrToIntDef(g5, 31))) and 1)].a) and 7 of
    1:
    begin
      Mess(IntToStr(GetArrayLength(g10)));
      g2 := (-22915762632 - ((g2 mod (66 or 1)) mod (Round(g3) or 1)));
      try
        for k54 := -2 to -1 do
        begin
          g13 := g13 + 1;
        end;
        g12[((58) and 1)].b := R42(g11);
        if g6 then
        begin
          g14 := R42(g11);
        end;
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
        case (R42(g11)) and 7 of
          1:
          begin
            Delete(g5, -17, 3);
            with TMemoryStream.Create do
            try
              Write(g5, Length(g5));
              Position := 1;
              g0 := Size;
              g5 := StringOfChar(' ', ((g13 or 13)) and 7);
              g1 := Read(g5, Length(g5));
            finally
              Free;
            end;
          end;
          7:
          begin
            g14 := R36(g11, FloatToStr(-328.20), Abs((g3 + g3)));
          end;
          2:
          begin
            g13 := g13 + 1;
            g13 := g13 + 1;
            if Length(g5) > 1 then g5[2] := 'X';
          end;
          5:
          begin
            Mess((g5 + g4));
          end;
        end;
      end;
    end;
    6:
    begin
      g11.b := g9[(((g13 shr 25)) and 3) + 1];
      g4 := Copy(((IntToStr(29) + LowerCase(g4)) + Trim(StringOfChar('d', (g14) and 7))), 1, 120);
      g4[(Ord(cWhite) div ((Length(g5)) or 1))] := 'q';
    end;
    else
    begin
      for k56 := 1 to 2 do
      begin
        g6 := g6;
        g13 := R42(g11);
      end;
      k57 := 0;
      while k57 < 5 do
      begin
        SetArrayLength(g10, ((67 * -362507)) and 7);
        g1 := R42(g11);
        k57 := k57 + 1;
      end;
      try
        case ((Ord(g7) - 2147483647)) and 7 of
          7:
          begin
            g2 := (g2 * g2);
            g0 := (-128877 shl 19);
            try
              g4 := Copy(g5, 1, 120);
              g12[((g0) and 1)].d := g3;
              SetArrayLength(g10, (22) and 7);
            except
              g4 := ExceptionToString(ExceptionType, ExceptionParam);
              g1 := g13;
            end;
          end;
          5:
          begin
            k58 := 0;
            while k58 < 3 do
            begin
              g12[((29) and 1)] := g11;
              g13 := g0;
              k58 := k58 + 1;
            end;
            Mess((g4 + g5));
            g6 := g6;
          end;
          1:
          begin
            Mess(Int64ToStr(g2));
            try
              g2 := g2;
              g7 := cWhite;
            except
              g5 := ExceptionToString(ExceptionType, ExceptionParam);
            end;
          end;
          6:
          begin
            g0 := R42(g11);
          end;
        end;
        g12[((27) and 1)] := g11;
      finally
        g9[((g13 - g13))] := StrToIntDef(IntToStr(16), -19);
      end;
    end;
  end;
  with TMemoryStream.Create do
  try
    Write(g4, Length(g4));
    Position := 2;
    g0 := Size;
    g4 := StringOfChar(' ', (((-10 div (g11.a - g13)) * 9)) and 7);
    g0 := Read(g4, Length(g4));
  finally
    Free;
  end;
  Mess('end ' + IntToStr(g1) + ' ' + g5);
end.
