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
  g13: Cardinal;
  k49: Integer;
  k50: Integer;
  k51: Integer;
  k52: Integer;
  k53: Integer;
  k54: Integer;
  k55: Integer;
  k56: Integer;
  k57: Integer;

procedure R14(p15: Double; p16: Integer; p17: string);
var
  l18: Integer;
  l19: Word;
  l20: SmallInt;
  l21: string;
  l22: ShortInt;
  k25: Integer;
begin
  case (StrToIntDef(IntToStr(2147483647), 56)) and 7 of
    1:
    begin
      if Length(p17) > 1 then p17[2] := 'C';
      g8 := g8 - [cGreen];
    end;
    3:
    begin
      with TMemoryStream.Create do
      try
        Write(l21, Length(l21));
        Position := 0;
        p16 := Size;
        l21 := StringOfChar(' ', (l20) and 7);
        g0 := Read(l21, Length(l21));
      finally
        Free;
      end;
      p15 := 240.71;
    end;
    4:
    begin
      if Length(g4) > 1 then g4[2] := 'Y';
      with TStringList.Create do
      try
        Add(Int64ToStr((StrToInt64(IntToStr(l22)) - -18563352570)));
        Add(g4);
        Sorted := True;
        SaveToFile('f24.txt');
        LoadFromFile('f24.txt');
        g4 := Copy(CommaText + IntToStr(Count), 1, 120);
      finally
        Free;
      end;
    end;
    else
    begin
      Mess(Copy(IntToStr(p16), (0 shl 30), 1));
      if (g7 in []) then
      begin
        for k25 := -2 to -1 do
        begin
          p15 := -29.7;
          Mess(StringOfChar('q', (52) and 7));
        end;
        g1 := l18;
      end;
    end;
  end;
  try
    l21 := Copy(l21, 1, 120);
    g11.b := 65535;
    Delete(g4, g9[((Round(Cos(p15))) and 3) + 1], 0);
  finally
    g4 := Copy(IntToStr(40), 1, 120);
  end;
  Delete(g5, Pos(Int64ToStr(Int64(Length(g5))), Copy(Trim(g12[((1) and 1)].s), 1, 3)), 3);
  Mess(StringOfChar('c', (Pos(StringOfChar('o', ((p16 mod p16)) and 7), g12[((StrToIntDef(p17, 976311)) and 1)].s)) and 7));
  try
    case ((p16 mod (((p16 * Round(p15))) or 1))) and 7 of
      6:
      begin
        p15 := (3 / 7);
        g8 := g8 + [cGray];
      end;
      7:
      begin
        g8 := [cRed];
        g0 := (GetArrayLength(g10) div (((-12 mod ((p16) or 1))) or 1));
        g8 := g8 + [cGray];
      end;
    end;
    RaiseException(erCustomError, 'custom');
  except
    l21 := ExceptionToString(ExceptionType, ExceptionParam);
    Mess(Copy(g11.s, 1, 3));
  end;
  try
    g12[(((5 + 63)) and 1)].a := l18;
    try
      g11.d := g3;
    except
      g5 := ExceptionToString(ExceptionType, ExceptionParam);
      g8 := ((g8 - (g8 * g8)) + g8);
    end;
    l20 := l20 + 1;
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
end;

procedure R26(depth: Integer; var p27: string; p28: Int64; var p29: string);
var
  l30: Integer;
  l31: Byte;
  l32: Cardinal;
  l33: Word;
  l34: ShortInt;
  k36: Integer;
begin
  if depth > 0 then
  begin
    R26(depth - 1, p27, StrToInt64(IntToStr(37)), p27);
  end;
  R14(466.12, StrToIntDef(g5, 48), Copy(FloatToStr(g3), 1, 3));
  with TStringList.Create do
  try
    Add(LowerCase((g5 + ('' + UpperCase(g4)))));
    Add(p27);
    Sorted := False;
    SaveToFile('f35.txt');
    LoadFromFile('f35.txt');
    p27 := Copy(CommaText + IntToStr(Count), 1, 120);
  finally
    Free;
  end;
  if Length(p29) < 120 then Insert(Copy(g12[((30) and 1)].s, 1, 8), p29, (Length(p27) xor -18));
  g8 := g8 - [cGray];
  k36 := 0;
  repeat
    Delete(p27, (Trunc((g3 + g3)) + Length(p29)), 3);
    g9[((Ord(g7)) and 3) + 1] := Trunc(g3);
    g0 := ((g9[(14)] + GetArrayLength(g10)) - g0);
    k36 := k36 + 1;
  until k36 >= 1;
  g12[((g0) and 1)] := g11;
end;

function R37(var p38: Integer): Integer;
var
  l39: Integer;
  k40: Integer;
  k42: Integer;
begin
  Result := l39;
  for k40 := -1 to 1 do
  begin
    with TFileStream.Create('d41.bin', fmCreate) do
    try
      Write(g4, Length(g4));
    finally
      Free;
    end;
    with TFileStream.Create('d41.bin', fmOpenRead) do
    try
      Result := Size;
      g4 := StringOfChar('-', Size);
      ReadBuffer(g4, Size);
    finally
      Free;
    end;
    if g6 then
    begin
      g8 := g8 - [cWhite];
      if Length(g4) > 1 then g4[2] := 'Q';
      g6 := (FloatToStr(g3) < FloatToStr(g3));
    end
    else
    begin
      p38 := (g13 + StrToIntDef(g5, -8));
      try
        Delete(g5, -11, 4);
        RaiseException(erCustomError, 'custom');
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
        k42 := 0;
        repeat
          g9[((52) and 3) + 1] := 14;
          Result := k42;
          g2 := g2;
          k42 := k42 + 1;
        until k42 >= 1;
      end;
      if Length(g5) > 1 then g5[2] := 'X';
    end;
    if Length(g4) > 1 then g4[2] := 'N';
  end;
end;

function R43(p44: Int64; p45: Double; p46: Int64): Integer;
var
  l47: Integer;
begin
  Result := 98;
  with TMemoryStream.Create do
  try
    Write(g4, Length(g4));
    Position := 0;
    Result := Size;
    g4 := StringOfChar(' ', ((Trunc(-413.53) * Pos(Copy('12', 1, 3), UpperCase(g5)))) and 7);
    g0 := Read(g4, Length(g4));
  finally
    Free;
  end;
  Result := GetArrayLength(g10);
  g11.a := 68;
end;

begin
  g2 := g2;
  for k49 := 2 to 6 do
  begin
    k50 := 0;
    repeat
      try
        g4[g1] := 'q';
        k51 := 0;
        repeat
          g11.d := g3;
          g9[((44) and 3) + 1] := 63;
          k51 := k51 + 1;
        until k51 >= 4;
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
        Delete(g5, (k49 + 68), 1);
      end;
      for k52 := 7 downto 2 do
      begin
        g12[((-11) and 1)].d := Cos(g3);
      end;
      k50 := k50 + 1;
    until k50 >= 6;
    g12[(((g1 div ((Ord(g7)) or 1))) and 1)] := g11;
  end;
  SetArrayLength(g10, (g0) and 7);
  for k53 := 3 downto 2 do
  begin
    g12[((g10[Ord(cGreen)]) and 1)] := g11;
    for k54 := 0 to 5 do
    begin
      g8 := [cWhite, cGray];
      if Length(g4) < 120 then g4 := g4 + IntToStr(g9[(((-16 div g0)) and 3) + 1]);
    end;
    g12[((Round((g1 / 3))) and 1)].a := 36;
  end;
  g6 := ((g3 - g3) <= (-187.22 - Sqrt((-128 / 3))));
  R26(3, g4, 18542617632, g5);
  case (82) and 7 of
    5:
    begin
      k55 := 0;
      while k55 < 6 do
      begin
        case (g12[((-16) and 1)].a) and 7 of
          2:
          begin
            if Length(g4) < 120 then Insert(Copy(g12[((g13) and 1)].s, 1, 8), g4, (k55 shr 6));
            g3 := g12[((-6) and 1)].d;
          end;
          4:
          begin
            g13 := g13 + 1;
          end;
          1:
          begin
            g1 := g12[((g1) and 1)].b;
            g2 := g2;
          end;
          else
          begin
            Mess(StringOfChar('m', (79) and 7));
            R14(Abs(Cos(g3)), 22, g12[((Ord(cBlue)) and 1)].s);
            for k56 := -2 to 1 do
            begin
              g3 := g3;
              g3 := g3;
            end;
          end;
        end;
        g8 := g8 - [cRed];
        g6 := ((g2 div (65 or 1)) < g2);
        k55 := k55 + 1;
      end;
      g13 := g13 + 1;
      g6 := g6;
    end;
    6:
    begin
      g0 := 826387;
    end;
    0:
    begin
      if Length(g5) > 1 then g5[2] := 'W';
      k57 := 0;
      while k57 < 2 do
      begin
        g1 := g1 + 1;
        R14(g3, g13, IntToStr(Length(g4)));
        R26(1, g5, 36694434276, g4);
        k57 := k57 + 1;
      end;
    end;
  end;
  Mess('end ' + IntToStr(g1) + ' ' + g4);
end.
