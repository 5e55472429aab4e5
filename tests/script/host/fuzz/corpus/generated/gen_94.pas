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
  g13: Byte;
  g14: Cardinal;
  g15: ShortInt;
  g16: Byte;
  k51: Integer;
  k52: Integer;
  k53: Integer;
  k54: Integer;

procedure R17(p18: Int64; p19: Integer);
var
  l20: Integer;
  l21: ShortInt;
begin
  g4[(g11.a + -7)] := 'q';
  if Length(g4) < 120 then g4 := g4 + IntToStr(18);
  g1 := ((Length(IntToStr(-32768)) shr 27) - 96);
end;

function R22(depth: Integer): Integer;
var
  l23: Integer;
  l24: Word;
  l25: ShortInt;
  l26: Cardinal;
  l27: ShortInt;
  k28: Integer;
begin
  Result := Length((IntToStr(depth) + g5));
  if depth > 0 then
  begin
    Result := Result - R22(depth - 1);
  end;
  try
    g7 := cBlue;
  finally
    l24 := (g0 div ((l25) or 1));
  end;
  R17((Int64(g13) - (g2 div (l27 or 1))), GetArrayLength(g10));
  for k28 := 1 to 4 do
  begin
    g11.b := (25 * 88);
  end;
  try
    R17(Int64(92), ((g14 + 369272) * -7));
    g2 := StrToInt64(IntToStr(g14));
    Mess(StringOfChar('q', (52) and 7));
    RaiseException(erCustomError, '');
  finally
    g15 := g15 + 1;
  end;
end;

function R29(depth: Integer; p30: Int64; p31: Integer; var p32: string): Integer;
var
  l33: Integer;
  l34: string;
  l35: string;
  l36: Word;
begin
  Result := Length(Int64ToStr((g2 div (l33 or 1))));
  if depth > 0 then
  begin
    Result := Result xor R29(depth - 1, Int64(Length(l34)), R22(1), l34);
  end;
  try
    g11.a := Pos(IntToStr((13 - 19)), (IntToStr(22) + Copy(g4, 1, 3)));
    try
      R17((Int64(l33) div (Pos(g5, l35) or 1)), StrToIntDef(LowerCase(g4), 976311));
      try
        try
          if GetArrayLength(g10) > 0 then g10[((g13) and 255) mod GetArrayLength(g10)] := g13;
          g11.d := g3;
          g4 := Copy(l35, 1, 120);
          RaiseException(erCustomError, '');
        except
          l34 := ExceptionToString(ExceptionType, ExceptionParam);
          p30 := p30;
          RaiseLastException;
        end;
      except
        g4 := ExceptionToString(ExceptionType, ExceptionParam);
        if Length(g4) < 120 then g4 := g4 + IntToStr(Trunc(g3));
      end;
      case (Length(StringOfChar('j', (-312238) and 7))) and 7 of
        1:
        begin
          l36 := R22(2);
          Result := Round(g3);
        end;
        6:
        begin
          g3 := g3;
          g8 := g8 + [cGray];
        end;
        4:
        begin
          g1 := 17;
        end;
        else
        begin
          try
            g9[((depth) and 3) + 1] := -936106;
            g8 := (g8 - ((g8 * []) * (g8 + g8)));
            g12[((255) and 1)] := g11;
            RaiseException(erCustomError, 'boom');
          except
            l35 := ExceptionToString(ExceptionType, ExceptionParam);
          end;
          l35[(g15 + 65)] := 'q';
          l33 := l33 + 1;
        end;
      end;
    except
      l34 := ExceptionToString(ExceptionType, ExceptionParam);
    end;
    g12[((95) and 1)] := g11;
  except
    p32 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  g15 := g15 + 1;
  try
    Mess(l34);
    R17(Int64(Length(l35)), Result);
  finally
    if (Round(g3) > 837690) then
    begin
      Mess(UpperCase(''));
    end
    else
    begin
      p31 := R22(2);
      if Length(g5) > 1 then g5[2] := 'G';
    end;
  end;
  if GetArrayLength(g10) > 0 then g10[((30) and 255) mod GetArrayLength(g10)] := (GetArrayLength(g10) * Length(l35));
end;

function R37(var p38: TRec): Integer;
var
  l39: Integer;
  l40: Cardinal;
  l41: Word;
  k42: Integer;
  k43: Integer;
  k44: Integer;
begin
  Result := 64;
  l39 := g12[((GetArrayLength(g10)) and 1)].b;
  g8 := ((g8 + [cGray]) * [cGray, cGreen, cWhite]);
  try
    Mess(g4);
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
    for k42 := 3 to 7 do
    begin
      g16 := g16 + 1;
      l40 := l40 + 1;
      g9[(Length(g5))] := ((l40 shr 22) shl 13);
    end;
  end;
  for k43 := -1 to -1 do
  begin
    g2 := ((Int64(95) mod ((21 - k43) or 1)) mod (StrToIntDef(FloatToStr(g3), 17) or 1));
    Mess(Copy(Copy(Copy(g5, k43, 8), p38.a, 5), 1, 3));
  end;
  if Length(g5) > 1 then g5[2] := 'X';
  k44 := 0;
  repeat
    if Length(g4) > 1 then g4[2] := 'Q';
    g6 := (g5 > FloatToStr(437.58));
    R17(g2, g1);
    k44 := k44 + 1;
  until k44 >= 4;
end;

procedure R45(p46: Double);
var
  l47: Integer;
  l48: Byte;
  l49: string;
  l50: Byte;
begin
  l50 := R22(2);
  if Length(g4) < 120 then g4 := g4 + Copy(g5, 1, 8);
  g11.a := R22(0);
  R17((g2 div (-544564 or 1)), StrToIntDef(g11.s, 65535));
  Mess((Copy(g11.s, 1, 3) + Copy(UpperCase(StringOfChar('p', (5) and 7)), (Ord(g7) div (((l48 div ((28) or 1))) or 1)), 7)));
  if Length(g5) < 120 then g5 := g5 + 'x';
end;

begin
  try
    g0 := (g9[((Pos(g4, g5)) and 3) + 1] div ((798409) or 1));
  finally
    g16 := g9[((-984509) and 3) + 1];
  end;
  g7 := cBlue;
  g12[(((g1 div ((Ord(g7)) or 1))) and 1)] := g11;
  SetArrayLength(g10, (g0) and 7);
  for k51 := 3 downto 2 do
  begin
    g12[((g10[Ord(cGreen)]) and 1)] := g11;
    for k52 := 0 to 5 do
    begin
      g8 := [cWhite, cGray];
      if Length(g4) < 120 then g4 := g4 + IntToStr(g9[(((-16 div g0)) and 3) + 1]);
    end;
    g12[((Round((g13 / 3))) and 1)].a := 36;
  end;
  g6 := ((g3 - g3) <= (-187.22 - Sqrt((-128 / 3))));
  g15 := R22(3);
  for k53 := 0 to 3 do
  begin
    try
      g1 := g1 + 1;
      g12[((74) and 1)] := g11;
      if GetArrayLength(g10) > 0 then g10[((92) and 255) mod GetArrayLength(g10)] := GetArrayLength(g10);
    finally
      if Length(g4) < 120 then Insert(Copy(g12[(((g16 or -1)) and 1)].s, 1, 8), g4, (g1 shr 6));
    end;
    R17(-3663386001, g16);
  end;
  g8 := g8;
  g1 := R22(0);
  g2 := (StrToInt64(IntToStr(Round(-96.11))) * g2);
  for k54 := 0 to -1 do
  begin
    g16 := R22(1);
  end;
  try
    g7 := cRed;
    g8 := g8 - [cBlue];
    R45((g3 - g11.d));
    RaiseException(erCustomError, 'custom');
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  Mess('end ' + IntToStr(g1) + ' ' + g4);
end.
