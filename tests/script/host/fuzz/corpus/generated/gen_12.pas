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
  g13: SmallInt;
  g14: Cardinal;
  g15: ShortInt;
  g16: SmallInt;
  k38: Integer;
  k39: Integer;

procedure R17(var p18: Integer; p19: string; p20: Int64);
var
  l21: Integer;
  l22: Word;
  k23: Integer;
  k24: Integer;
begin
  l21 := l21 + 1;
  try
    g12[(((Ord(g7) + StrToIntDef(g4, 51))) and 1)].a := 15;
    if GetArrayLength(g10) > 0 then g10[((91) and 255) mod GetArrayLength(g10)] := 80;
    g6 := (cWhite in (g8 - g8));
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
    g9[((74) and 3) + 1] := Length(g5);
    RaiseLastException;
  end;
  g3 := Sin(((StrToIntDef(g4, 7) + g11.b) / 3));
  if (-8996057376 = Int64(Ord(cRed))) then
  begin
    for k23 := 1 to 4 do
    begin
      g8 := g8 + [cGray];
      try
        g1 := (-14 - 96);
        RaiseException(erCustomError, 'boom');
      finally
        k24 := 0;
        repeat
          g7 := cWhite;
          k24 := k24 + 1;
        until k24 >= 1;
      end;
    end;
  end
  else
  begin
    g6 := (p20 < (Int64(26) div (-20 or 1)));
    l21 := l21 + 1;
  end;
  case (StrToIntDef(IntToStr(2147483647), 56)) and 7 of
    1:
    begin
      if Length(g5) > 1 then g5[2] := 'C';
      g8 := g8 - [cGreen];
    end;
    3:
    begin
      with TMemoryStream.Create do
      try
        Write(g5, Length(g5));
        Position := 0;
        p18 := Size;
        g5 := StringOfChar(' ', (g0) and 7);
        g0 := Read(g5, Length(g5));
      finally
        Free;
      end;
      g3 := 224.96;
    end;
    7:
    begin
      p18 := (((g1 - 56) shr 8) mod ((g16) or 1));
      g1 := 82;
      g8 := g8 - [cBlue];
    end;
  end;
end;

procedure R26(depth: Integer);
var
  l27: Integer;
  l28: string;
  l29: Integer;
  k31: Integer;
  k32: Integer;
begin
  if depth > 0 then
  begin
    R26(depth - 1);
  end;
  case (g15) and 7 of
    1:
    begin
      g4 := Copy(l28, 1, 120);
      Mess('x y z');
    end;
  end;
  with TFileStream.Create('d30.bin', fmCreate) do
  try
    Write(g5, Length(g5));
  finally
    Free;
  end;
  with TFileStream.Create('d30.bin', fmOpenRead) do
  try
    depth := Size;
    g5 := StringOfChar('-', Size);
    ReadBuffer(g5, Size);
  finally
    Free;
  end;
  g15 := g15 + 1;
  if not (g3 < Int(g11.d)) then
  begin
    k32 := 0;
    while k32 < 1 do
    begin
      l28 := Copy(IntToStr(40), 1, 120);
      k32 := k32 + 1;
    end;
    Delete(l28, Pos(g5, Copy(Trim(l28), 1, 3)), 3);
  end
  else
  begin
    k31 := 0;
    while k31 < 0 do
    begin
      g5 := Copy(l28, 1, 120);
      g11.b := 65535;
      Delete(l28, g9[((Trunc(g3)) and 3) + 1], 0);
      k31 := k31 + 1;
    end;
  end;
end;

procedure R33(var p34: string);
var
  l35: Integer;
  l36: ShortInt;
  l37: SmallInt;
begin
  if ((Int64(StrToIntDef(g5, 14)) + g2) > Int64(GetArrayLength(g10))) then
  begin
    try
      try
        g2 := (g2 mod (-18 or 1));
        g8 := g8 - [cWhite];
        if Length(g4) < 120 then Insert(Copy(StringOfChar('p', (62) and 7), 1, 8), g4, Ord(g7));
        RaiseException(erCustomError, 'boom');
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
        if Length(p34) < 120 then p34 := p34 + IntToStr(Trunc(g3));
      end;
      RaiseException(erCustomError, '');
    except
      g5 := ExceptionToString(ExceptionType, ExceptionParam);
      g2 := (g2 * (g2 mod (-944924 or 1)));
    end;
    g8 := g8 - [cBlue];
  end;
  try
    Mess(Copy(g11.s, 1, 3));
  except
    p34 := ExceptionToString(ExceptionType, ExceptionParam);
    g8 := g8 + [cWhite];
  end;
end;

begin
  Delete(g4, g13, 1);
  case (g12[((g16) and 1)].a) and 7 of
    3:
    begin
      g9[((4) and 3) + 1] := g9[((GetArrayLength(g10)) and 3) + 1];
      g7 := cRed;
    end;
    0:
    begin
      case (30) and 7 of
        6:
        begin
          R26(2);
        end;
        5:
        begin
          g0 := ((28 - g16) mod ((g12[((g0) and 1)].b) or 1));
          g8 := g8 - [cGray];
        end;
      end;
    end;
    4:
    begin
      SetArrayLength(g10, (-790853) and 7);
      g13 := g13 + 1;
      if Length(g5) > 1 then g5[2] := 'G';
    end;
    5:
    begin
      if (cGray in ((g8 - g8) + (g8 - []))) then
      begin
        R17(g1, StringOfChar('n', (76) and 7), g2);
      end;
    end;
  end;
  g8 := g8 - [cGray];
  k38 := 0;
  repeat
    Delete(g4, (Trunc((g3 + g3)) + Length(g5)), 3);
    g9[((Ord(g7)) and 3) + 1] := Trunc(g3);
    g15 := ((g9[(14)] + GetArrayLength(g10)) - g14);
    k38 := k38 + 1;
  until k38 >= 1;
  g12[((g14) and 1)] := g11;
  g5 := Copy(Int64ToStr(StrToInt64(IntToStr(g16))), 1, 120);
  g15 := g15 + 1;
  g9[(Length(g5))] := ((g13 shr 22) shl 13);
  for k39 := -1 to -1 do
  begin
    g2 := ((Int64(95) mod ((21 - g1) or 1)) mod (StrToIntDef(FloatToStr(g3), 17) or 1));
    Mess(Copy(Copy(g4, g11.a, 5), 1, 3));
  end;
  Mess((Copy(Copy(StringOfChar('q', (g14) and 7), 1, 3), 1, 3) + ((g11.s + g5) + g4)));
  Mess('end ' + IntToStr(g0) + ' ' + g5);
end.
