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
  k36: Integer;
  k37: Integer;

procedure R15(var p16: Integer; p17: string; p18: Int64);
var
  l19: Integer;
  l20: Word;
  k21: Integer;
  k22: Integer;
begin
  g1 := g1 + 1;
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
    for k21 := 1 to 4 do
    begin
      g8 := g8 + [cGray];
      try
        g14 := (-14 - 96);
        RaiseException(erCustomError, 'boom');
      finally
        k22 := 0;
        repeat
          g7 := cWhite;
          k22 := k22 + 1;
        until k22 >= 1;
      end;
    end;
  end
  else
  begin
    g6 := (p18 < (Int64(26) div (-20 or 1)));
    g14 := g14 + 1;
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
        p16 := Size;
        g5 := StringOfChar(' ', (g1) and 7);
        g0 := Read(g5, Length(g5));
      finally
        Free;
      end;
      g3 := 224.96;
    end;
    7:
    begin
      g0 := (((g1 - 56) shr 8) mod ((g13) or 1));
      g0 := 82;
      g8 := g8 - [cBlue];
    end;
  end;
end;

procedure R24(depth: Integer);
var
  l25: Integer;
  l26: string;
  l27: Integer;
  k29: Integer;
  k30: Integer;
begin
  if depth > 0 then
  begin
    R24(depth - 1);
  end;
  case (g13) and 7 of
    1:
    begin
      g4 := Copy(l26, 1, 120);
      Mess('x y z');
    end;
  end;
  with TFileStream.Create('d28.bin', fmCreate) do
  try
    Write(g5, Length(g5));
  finally
    Free;
  end;
  with TFileStream.Create('d28.bin', fmOpenRead) do
  try
    depth := Size;
    g5 := StringOfChar('-', Size);
    ReadBuffer(g5, Size);
  finally
    Free;
  end;
  l25 := l25 + 1;
  if not (g3 < Int(g11.d)) then
  begin
    k30 := 0;
    while k30 < 1 do
    begin
      l26 := Copy(IntToStr(40), 1, 120);
      k30 := k30 + 1;
    end;
    Delete(l26, Pos(g5, Copy(Trim(l26), 1, 3)), 3);
  end
  else
  begin
    k29 := 0;
    while k29 < 0 do
    begin
      g5 := Copy(l26, 1, 120);
      g11.b := 65535;
      Delete(l26, g9[((Trunc(g3)) and 3) + 1], 0);
      k29 := k29 + 1;
    end;
  end;
end;

procedure R31(var p32: string);
var
  l33: Integer;
  l34: ShortInt;
  l35: SmallInt;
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
        if Length(p32) < 120 then p32 := p32 + IntToStr(Trunc(g3));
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
    p32 := ExceptionToString(ExceptionType, ExceptionParam);
    g8 := g8 + [cWhite];
  end;
end;

begin
  Delete(g4, g0, 1);
  case (g12[((g14) and 1)].a) and 7 of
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
          R24(2);
        end;
        5:
        begin
          g13 := ((28 - g1) mod ((g12[((g13) and 1)].b) or 1));
          g8 := g8 - [cGray];
        end;
      end;
    end;
    4:
    begin
      SetArrayLength(g10, (-790853) and 7);
      g0 := g0 + 1;
      if Length(g5) > 1 then g5[2] := 'G';
    end;
    5:
    begin
      if (cGray in ((g8 - g8) + (g8 - []))) then
      begin
        R15(g1, StringOfChar('n', (76) and 7), g2);
      end;
    end;
  end;
  g8 := g8 - [cGray];
  k36 := 0;
  repeat
    Delete(g4, (Trunc((g3 + g3)) + Length(g5)), 3);
    g9[((Ord(g7)) and 3) + 1] := Trunc(g3);
    g0 := ((g9[(14)] + GetArrayLength(g10)) - g0);
    k36 := k36 + 1;
  until k36 >= 1;
  g12[((g14) and 1)] := g11;
  g5 := Copy(Int64ToStr(StrToInt64(IntToStr(g14))), 1, 120);
  g0 := g0 + 1;
  g9[(Length(g5))] := ((g13 shr 22) shl 13);
  for k37 := -1 to -1 do
  begin
    g2 := ((Int64(95) mod ((21 - g0) or 1)) mod (StrToIntDef(FloatToStr(g3), 17) or 1));
    Mess(Copy(Copy(g4, g11.a, 5), 1, 3));
  end;
  Mess((Copy(Copy(StringOfChar('q', (g1) and 7), 1, 3), 1, 3) + ((g11.s + g5) + g4)));
  Mess('end ' + IntToStr(g0) + ' ' + g5);
end.
