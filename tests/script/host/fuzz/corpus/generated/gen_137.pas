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
  g14: Cardinal;
  k50: Integer;
  k51: Integer;
  k52: Integer;
  k53: Integer;
  k54: Integer;
  k55: Integer;
  k56: Integer;
  k57: Integer;
  k58: Integer;

procedure R15(p16: Double; p17: Integer; p18: string);
var
  l19: Integer;
  l20: Word;
  l21: SmallInt;
  l22: string;
  l23: ShortInt;
  k26: Integer;
begin
  case (StrToIntDef(IntToStr(2147483647), 56)) and 7 of
    1:
    begin
      if Length(p18) > 1 then p18[2] := 'C';
      g8 := g8 - [cGreen];
    end;
    3:
    begin
      with TMemoryStream.Create do
      try
        Write(l22, Length(l22));
        Position := 0;
        g13 := Size;
        l22 := StringOfChar(' ', (g0) and 7);
        g13 := Read(l22, Length(l22));
      finally
        Free;
      end;
      p16 := 240.71;
    end;
    4:
    begin
      if Length(g4) > 1 then g4[2] := 'Y';
      with TStringList.Create do
      try
        Add(Int64ToStr((StrToInt64(IntToStr(g1)) - -18563352570)));
        Add(g4);
        Sorted := True;
        SaveToFile('f25.txt');
        LoadFromFile('f25.txt');
        g4 := Copy(CommaText + IntToStr(Count), 1, 120);
      finally
        Free;
      end;
    end;
    else
    begin
      Mess(Copy(IntToStr(l23), (0 shl 30), 1));
      if (g7 in []) then
      begin
        for k26 := -2 to -1 do
        begin
          p16 := -29.7;
          Mess(StringOfChar('q', (52) and 7));
        end;
        p17 := l21;
      end;
    end;
  end;
  try
    l22 := Copy(l22, 1, 120);
    g11.b := 65535;
    Delete(g4, g9[((Round(Cos(p16))) and 3) + 1], 0);
  finally
    g4 := Copy(IntToStr(40), 1, 120);
  end;
  Delete(g5, Pos(Int64ToStr(Int64(Length(g5))), Copy(Trim(g12[((1) and 1)].s), 1, 3)), 3);
  Mess(StringOfChar('c', (Pos(StringOfChar('o', ((g14 mod l20)) and 7), g12[((StrToIntDef(p18, 976311)) and 1)].s)) and 7));
  try
    case ((g0 mod (((g1 * Round(p16))) or 1))) and 7 of
      6:
      begin
        p16 := (3 / 7);
        g8 := g8 + [cGray];
      end;
      7:
      begin
        g8 := [cRed];
        l19 := (GetArrayLength(g10) div (((-12 mod ((g0) or 1))) or 1));
        g8 := g8 + [cGray];
      end;
    end;
    RaiseException(erCustomError, 'custom');
  except
    l22 := ExceptionToString(ExceptionType, ExceptionParam);
    Mess(Copy(g11.s, 1, 3));
  end;
  try
    g12[(((5 + 63)) and 1)].a := g14;
    try
      g11.d := g3;
    except
      g5 := ExceptionToString(ExceptionType, ExceptionParam);
      g8 := ((g8 - (g8 * g8)) + g8);
    end;
    g13 := g13 + 1;
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
end;

procedure R27(depth: Integer; var p28: string; p29: Int64; var p30: string);
var
  l31: Integer;
  l32: Byte;
  l33: Cardinal;
  l34: Word;
  l35: ShortInt;
  k37: Integer;
begin
  if depth > 0 then
  begin
    R27(depth - 1, p28, StrToInt64(IntToStr(37)), p28);
  end;
  R15(466.12, StrToIntDef(g5, 48), Copy(FloatToStr(g3), 1, 3));
  with TStringList.Create do
  try
    Add(LowerCase((g5 + ('' + UpperCase(g4)))));
    Add(p28);
    Sorted := False;
    SaveToFile('f36.txt');
    LoadFromFile('f36.txt');
    p28 := Copy(CommaText + IntToStr(Count), 1, 120);
  finally
    Free;
  end;
  if Length(p30) < 120 then Insert(Copy(g12[((30) and 1)].s, 1, 8), p30, (Length(p28) xor -18));
  g8 := g8 - [cGray];
  k37 := 0;
  repeat
    Delete(p28, (Trunc((g3 + g3)) + Length(p30)), 3);
    g9[((Ord(g7)) and 3) + 1] := Trunc(g3);
    g1 := ((g9[(14)] + GetArrayLength(g10)) - l31);
    k37 := k37 + 1;
  until k37 >= 1;
  g12[((l33) and 1)] := g11;
end;

function R38(var p39: Integer): Integer;
var
  l40: Integer;
  k41: Integer;
  k43: Integer;
begin
  Result := g13;
  for k41 := -1 to 1 do
  begin
    with TFileStream.Create('d42.bin', fmCreate) do
    try
      Write(g4, Length(g4));
    finally
      Free;
    end;
    with TFileStream.Create('d42.bin', fmOpenRead) do
    try
      g13 := Size;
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
      g13 := (k41 + StrToIntDef(g5, -8));
      try
        Delete(g5, -11, 4);
        RaiseException(erCustomError, 'custom');
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
        k43 := 0;
        repeat
          g9[((52) and 3) + 1] := 14;
          p39 := g0;
          g2 := g2;
          k43 := k43 + 1;
        until k43 >= 1;
      end;
      if Length(g5) > 1 then g5[2] := 'X';
    end;
    if Length(g4) > 1 then g4[2] := 'N';
  end;
end;

function R44(p45: Int64; p46: Double; p47: Int64): Integer;
var
  l48: Integer;
begin
  Result := 98;
  with TMemoryStream.Create do
  try
    Write(g4, Length(g4));
    Position := 0;
    g1 := Size;
    g4 := StringOfChar(' ', ((Trunc(-413.53) * Pos(Copy('12', 1, 3), UpperCase(g5)))) and 7);
    Result := Read(g4, Length(g4));
  finally
    Free;
  end;
  g0 := GetArrayLength(g10);
  g11.a := 68;
end;

begin
  g2 := g2;
  for k50 := 2 to 6 do
  begin
    k51 := 0;
    repeat
      try
        g4[g0] := 'q';
        k52 := 0;
        repeat
          g11.d := g3;
          g9[((44) and 3) + 1] := 63;
          k52 := k52 + 1;
        until k52 >= 4;
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
        Delete(g5, (k51 + 68), 1);
      end;
      for k53 := 7 downto 2 do
      begin
        g12[((-11) and 1)].d := Cos(g3);
      end;
      k51 := k51 + 1;
    until k51 >= 6;
    g12[(((g0 div ((Ord(g7)) or 1))) and 1)] := g11;
  end;
  SetArrayLength(g10, (g0) and 7);
  for k54 := 3 downto 2 do
  begin
    g12[((g10[Ord(cGreen)]) and 1)] := g11;
    for k55 := 0 to 5 do
    begin
      g8 := [cWhite, cGray];
      if Length(g4) < 120 then g4 := g4 + IntToStr(g9[(((-16 div g0)) and 3) + 1]);
    end;
    g12[((Round((g13 / 3))) and 1)].a := 36;
  end;
  g6 := ((g3 - g3) <= (-187.22 - Sqrt((-128 / 3))));
  R27(3, g4, 18542617632, g5);
  case (82) and 7 of
    5:
    begin
      k56 := 0;
      while k56 < 6 do
      begin
        case (g12[((-16) and 1)].a) and 7 of
          2:
          begin
            if Length(g4) < 120 then Insert(Copy(g12[((g13) and 1)].s, 1, 8), g4, (g0 shr 6));
            g3 := g12[((-6) and 1)].d;
          end;
          4:
          begin
            g13 := g13 + 1;
          end;
          1:
          begin
            g1 := g12[((g0) and 1)].b;
            g2 := g2;
          end;
          else
          begin
            Mess(StringOfChar('m', (79) and 7));
            R15(Abs(Cos(g3)), 22, g12[((Ord(cBlue)) and 1)].s);
            for k57 := -2 to 1 do
            begin
              g3 := g3;
              g3 := g3;
            end;
          end;
        end;
        g8 := g8 - [cRed];
        g6 := ((g2 div (65 or 1)) < g2);
        k56 := k56 + 1;
      end;
      g13 := g13 + 1;
      g6 := g6;
    end;
    6:
    begin
      g14 := 826387;
    end;
    0:
    begin
      if Length(g5) > 1 then g5[2] := 'W';
      k58 := 0;
      while k58 < 2 do
      begin
        g1 := g1 + 1;
        R15(g3, g13, IntToStr(Length(g4)));
        R27(1, g5, 36694434276, g4);
        k58 := k58 + 1;
      end;
    end;
  end;
  Mess('end ' + IntToStr(g1) + ' ' + g4);
end.
