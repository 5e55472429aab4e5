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
  g14: ShortInt;
  g15: Byte;
  k50: Integer;
  k51: Integer;
  k52: Integer;
  k53: Integer;

procedure R16(p17: Int64; p18: Integer);
var
  l19: Integer;
  l20: ShortInt;
begin
  g4[(g11.a + -7)] := 'q';
  if Length(g4) < 120 then g4 := g4 + IntToStr(18);
  g0 := ((Length(IntToStr(-32768)) shr 27) - 96);
end;

function R21(depth: Integer): Integer;
var
  l22: Integer;
  l23: Word;
  l24: ShortInt;
  l25: Cardinal;
  l26: ShortInt;
  k27: Integer;
begin
  Result := Length((IntToStr(g15) + g5));
  if depth > 0 then
  begin
    Result := Result - R21(depth - 1);
  end;
  try
    g7 := cBlue;
  finally
    l24 := (Result div ((g15) or 1));
  end;
  R16((Int64(g1) - (g2 div (l26 or 1))), GetArrayLength(g10));
  for k27 := 1 to 4 do
  begin
    g11.b := (25 * 88);
  end;
  try
    R16(Int64(92), ((g1 + 369272) * -7));
    g2 := StrToInt64(IntToStr(g1));
    Mess(StringOfChar('q', (52) and 7));
    RaiseException(erCustomError, '');
  finally
    l25 := l25 + 1;
  end;
end;

function R28(depth: Integer; p29: Int64; p30: Integer; var p31: string): Integer;
var
  l32: Integer;
  l33: string;
  l34: string;
  l35: Word;
begin
  Result := Length(Int64ToStr((g2 div (p30 or 1))));
  if depth > 0 then
  begin
    Result := Result xor R28(depth - 1, Int64(Length(l33)), R21(1), l33);
  end;
  try
    g11.a := Pos(IntToStr((13 - 19)), (IntToStr(22) + Copy(g4, 1, 3)));
    try
      R16((Int64(l35) div (Pos(g5, l34) or 1)), StrToIntDef(LowerCase(g4), 976311));
      try
        try
          if GetArrayLength(g10) > 0 then g10[((l35) and 255) mod GetArrayLength(g10)] := g0;
          g11.d := g3;
          g4 := Copy(l34, 1, 120);
          RaiseException(erCustomError, '');
        except
          l33 := ExceptionToString(ExceptionType, ExceptionParam);
          p29 := p29;
          RaiseLastException;
        end;
      except
        g4 := ExceptionToString(ExceptionType, ExceptionParam);
        if Length(g4) < 120 then g4 := g4 + IntToStr(Trunc(g3));
      end;
      case (Length(StringOfChar('j', (-312238) and 7))) and 7 of
        1:
        begin
          l32 := R21(2);
          g0 := Round(g3);
        end;
        6:
        begin
          g3 := g3;
          g8 := g8 + [cGray];
        end;
        4:
        begin
          Result := 17;
        end;
        else
        begin
          try
            g9[((g15) and 3) + 1] := -936106;
            g8 := (g8 - ((g8 * []) * (g8 + g8)));
            g12[((255) and 1)] := g11;
            RaiseException(erCustomError, 'boom');
          except
            l34 := ExceptionToString(ExceptionType, ExceptionParam);
          end;
          l34[(p30 + 65)] := 'q';
          g13 := g13 + 1;
        end;
      end;
    except
      l33 := ExceptionToString(ExceptionType, ExceptionParam);
    end;
    g12[((95) and 1)] := g11;
  except
    p31 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  g13 := g13 + 1;
  try
    Mess(l33);
    R16(Int64(Length(l34)), g13);
  finally
    if (Round(g3) > 837690) then
    begin
      Mess(UpperCase(''));
    end
    else
    begin
      p30 := R21(2);
      if Length(g5) > 1 then g5[2] := 'G';
    end;
  end;
  if GetArrayLength(g10) > 0 then g10[((30) and 255) mod GetArrayLength(g10)] := (GetArrayLength(g10) * Length(l34));
end;

function R36(var p37: TRec): Integer;
var
  l38: Integer;
  l39: Cardinal;
  l40: Word;
  k41: Integer;
  k42: Integer;
  k43: Integer;
begin
  Result := 64;
  g0 := g12[((GetArrayLength(g10)) and 1)].b;
  g8 := ((g8 + [cGray]) * [cGray, cGreen, cWhite]);
  try
    Mess(g4);
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
    for k41 := 3 to 7 do
    begin
      l40 := l40 + 1;
      g1 := g1 + 1;
      g9[(Length(g5))] := ((l38 shr 22) shl 13);
    end;
  end;
  for k42 := -1 to -1 do
  begin
    g2 := ((Int64(95) mod ((21 - g0) or 1)) mod (StrToIntDef(FloatToStr(g3), 17) or 1));
    Mess(Copy(Copy(Copy(g5, g14, 8), p37.a, 5), 1, 3));
  end;
  if Length(g5) > 1 then g5[2] := 'X';
  k43 := 0;
  repeat
    if Length(g4) > 1 then g4[2] := 'Q';
    g6 := (g5 > FloatToStr(437.58));
    R16(g2, k43);
    k43 := k43 + 1;
  until k43 >= 4;
end;

procedure R44(p45: Double);
var
  l46: Integer;
  l47: Byte;
  l48: string;
  l49: Byte;
begin
  g13 := R21(2);
  if Length(g4) < 120 then g4 := g4 + Copy(g5, 1, 8);
  g11.a := R21(0);
  R16((g2 div (-544564 or 1)), StrToIntDef(g11.s, 65535));
  Mess((Copy(g11.s, 1, 3) + Copy(UpperCase(StringOfChar('p', (5) and 7)), (Ord(g7) div (((g14 div ((28) or 1))) or 1)), 7)));
  if Length(g5) < 120 then g5 := g5 + 'x';
end;

begin
  try
    g15 := (g9[((Pos(g4, g5)) and 3) + 1] div ((798409) or 1));
  finally
    g1 := g9[((-984509) and 3) + 1];
  end;
  g7 := cBlue;
  g12[(((g0 div ((Ord(g7)) or 1))) and 1)] := g11;
  SetArrayLength(g10, (g15) and 7);
  for k50 := 3 downto 2 do
  begin
    g12[((g10[Ord(cGreen)]) and 1)] := g11;
    for k51 := 0 to 5 do
    begin
      g8 := [cWhite, cGray];
      if Length(g4) < 120 then g4 := g4 + IntToStr(g9[(((-16 div g0)) and 3) + 1]);
    end;
    g12[((Round((g1 / 3))) and 1)].a := 36;
  end;
  g6 := ((g3 - g3) <= (-187.22 - Sqrt((-128 / 3))));
  g14 := R21(3);
  for k52 := 0 to 3 do
  begin
    try
      g15 := g15 + 1;
      g12[((74) and 1)] := g11;
      if GetArrayLength(g10) > 0 then g10[((92) and 255) mod GetArrayLength(g10)] := GetArrayLength(g10);
    finally
      if Length(g4) < 120 then Insert(Copy(g12[(((g14 or -1)) and 1)].s, 1, 8), g4, (g1 shr 6));
    end;
    R16(-3663386001, g1);
  end;
  g8 := g8;
  g1 := R21(0);
  g2 := (StrToInt64(IntToStr(Round(-96.11))) * g2);
  for k53 := 0 to -1 do
  begin
    g13 := R21(1);
  end;
  try
    g7 := cRed;
    g8 := g8 - [cBlue];
    R44((g3 - g11.d));
    RaiseException(erCustomError, 'custom');
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  Mess('end ' + IntToStr(g1) + ' ' + g4);
end.
