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
  g14: ShortInt;
  g15: Integer;
  g16: Word;
  k49: Integer;
  k50: Integer;
  k52: Integer;
  k53: Integer;
  k54: Integer;
  k55: Integer;

procedure R17(var p18: Integer; p19: Double; p20: Integer);
var
  l21: Integer;
  l22: SmallInt;
  l23: Word;
begin
  g15 := (65 and (StrToIntDef(Trim(g5), 14) shr 15));
  Mess(Int64ToStr(Int64(p20)));
end;

function R24: Integer;
var
  l25: Integer;
  l26: string;
  k27: Integer;
begin
  Result := 82;
  g15 := ((((25 * 88) - 56) shr 8) mod ((g0) or 1));
  try
    R17(g1, g11.d, g14);
    if (FloatToStr(g3) <> Copy(Copy(Copy(g5, 1, 3), g12[((g13) and 1)].b, 5), g14, 5)) then
    begin
      for k27 := -2 to -1 do
      begin
        g3 := 111.85;
        g12[((52) and 1)] := g11;
      end;
      with TFileStream.Create('d28.bin', fmCreate) do
      try
        Write(g5, Length(g5));
      finally
        Free;
      end;
      with TFileStream.Create('d28.bin', fmOpenRead) do
      try
        g15 := Size;
        g5 := StringOfChar('-', Size);
        ReadBuffer(g5, Size);
      finally
        Free;
      end;
    end;
    with TFileStream.Create('d29.bin', fmCreate) do
    try
      Write(g4, Length(g4));
    finally
      Free;
    end;
    with TFileStream.Create('d29.bin', fmOpenRead) do
    try
      g0 := Size;
      g4 := StringOfChar('-', Size);
      ReadBuffer(g4, Size);
    finally
      Free;
    end;
    RaiseException(erCustomError, '');
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  g14 := g14 + 1;
end;

function R30(p31: Integer; var p32: Integer): Integer;
var
  l33: Integer;
begin
  Result := Ord(g7);
  g12[(((R24 - (g11.b xor 6))) and 1)] := g11;
  try
    R17(p31, g3, 78);
    if (StringOfChar('v', ((Ord(g7) - Round(g3))) and 7) <> Int64ToStr(((g2 mod (l33 or 1)) - StrToInt64(IntToStr(g14))))) then
    begin
      Mess((StringOfChar('t', (g16) and 7) + Int64ToStr(g2)));
    end;
    g2 := (Int64(Round(g3)) - StrToInt64(IntToStr((69 + g15))));
    RaiseException(erCustomError, 'boom');
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
    g3 := (g0 / 0.5);
  end;
  R17(l33, g12[((g9[(-12)]) and 1)].d, ((4 div ((p32) or 1)) shr 26));
  g2 := StrToInt64(IntToStr((Result shl 16)));
  g12[(((5 + 63)) and 1)].a := Result;
end;

procedure R34;
var
  l35: Integer;
  l36: ShortInt;
  l37: Integer;
  k38: Integer;
begin
  for k38 := 3 downto 2 do
  begin
    g5[(50 - Trunc(g3))] := 'q';
  end;
  g13 := g13 + 1;
  if GetArrayLength(g10) > 0 then g10[((((43 * Ord(cGray)) mod ((g12[((g14) and 1)].b) or 1))) and 255) mod GetArrayLength(g10)] := Trunc(g12[(Trunc(g3))].d);
  g13 := R24;
  l35 := l35 + 1;
end;

function R39(depth: Integer; p40: Integer): Integer;
var
  l41: Integer;
  l42: string;
  k43: Integer;
  k44: Integer;
  k45: Integer;
  k46: Integer;
  k48: Integer;
begin
  Result := Ord(g7);
  if depth > 0 then
  begin
    Result := Result + R39(depth - 1, 2);
    Result := Result - R39(depth - 1, (R30((Length(g5) xor -18), g15) - (p40 - g13)));
  end;
  k43 := 0;
  repeat
    g8 := g8 - [cGray];
    k44 := 0;
    repeat
      Delete(l42, (g12[((g15) and 1)].b - Length(g5)), 3);
      g8 := ((g8 + [cGray]) * [cGray, cGreen, cWhite]);
      try
        Mess(l42);
      except
        g4 := ExceptionToString(ExceptionType, ExceptionParam);
        for k45 := 3 to 7 do
        begin
          l41 := Result;
          g3 := g3;
          g9[((-13) and 3) + 1] := 56;
        end;
      end;
      k44 := k44 + 1;
    until k44 >= 1;
    k43 := k43 + 1;
  until k43 >= 5;
  g12[((62) and 1)] := g11;
  Mess(g4);
  if Length(g5) > 1 then g5[2] := 'H';
  try
    Delete(l42, R24, 4);
    RaiseException(erCustomError, 'custom');
  except
    l42 := ExceptionToString(ExceptionType, ExceptionParam);
    k46 := 0;
    repeat
      with TFileStream.Create('d47.bin', fmCreate) do
      try
        Write(l42, Length(l42));
      finally
        Free;
      end;
      with TFileStream.Create('d47.bin', fmOpenRead) do
      try
        g0 := Size;
        l42 := StringOfChar('-', Size);
        ReadBuffer(l42, Size);
      finally
        Free;
      end;
      if not (48 = StrToIntDef('Hello', -608216)) then
      begin
        g7 := cGray;
        k48 := 0;
        while k48 < 5 do
        begin
          SetArrayLength(g10, (g16) and 7);
          g2 := g2;
          p40 := 32767;
          k48 := k48 + 1;
        end;
        g3 := (g3 + g3);
      end
      else
      begin
        g1 := g1 + 1;
        R34;
        g13 := g9[((26) and 3) + 1];
      end;
      if Length(g4) > 1 then g4[2] := 'T';
      k46 := k46 + 1;
    until k46 >= 1;
  end;
end;

begin
  k49 := 0;
  while k49 < 1 do
  begin
    g11.a := R24;
    R17(g1, ((2147483647 + 5) / 3), Trunc(g3));
    k49 := k49 + 1;
  end;
  for k50 := -1 to 3 do
  begin
    Mess(StringOfChar('a', (63) and 7));
    g9[((Round((g3 / g3))) and 3) + 1] := g11.b;
  end;
  with TStringList.Create do
  try
    Add(((IntToStr(798409) + StringOfChar('t', (StrToIntDef(g4, 51)) and 7)) + ''));
    Add(g4);
    Sorted := False;
    SaveToFile('f51.txt');
    LoadFromFile('f51.txt');
    g4 := Copy(CommaText + IntToStr(Count), 1, 120);
  finally
    Free;
  end;
  if g6 then
  begin
    if Length(g4) < 120 then Insert(Copy(g12[(((Ord(g7) and g10[86])) and 1)].s, 1, 8), g4, (g1 shr 6));
    g1 := R30(g11.b, g1);
  end
  else
  begin
    g7 := cWhite;
    for k52 := 2 to 6 do
    begin
      g1 := g1 + 1;
    end;
    case (Length(StringOfChar('f', (StrToIntDef(g5, 1)) and 7))) and 7 of
      1:
      begin
        g14 := 37;
        g0 := R30((GetArrayLength(g10) div (((3 or -4)) or 1)), g15);
        R17(g0, Sin(g3), Length(Copy(g5, 1, 3)));
      end;
      7:
      begin
        g2 := ((g2 * g2) - (g2 + g2));
      end;
      else
      begin
        try
          for k53 := 4 downto 1 do
          begin
            g2 := g2;
            g5 := Copy(g5, 1, 120);
          end;
          k54 := 0;
          while k54 < 6 do
          begin
            g9[((-18) and 3) + 1] := k54;
            g5 := Copy(g4, 1, 120);
            k54 := k54 + 1;
          end;
          g8 := g8 - [cRed];
        except
          g5 := ExceptionToString(ExceptionType, ExceptionParam);
          g9[((g14) and 3) + 1] := g15;
        end;
        for k55 := 0 to 3 do
        begin
          try
            SetArrayLength(g10, (14) and 7);
            g6 := g6;
            g5 := Copy(g4, 1, 120);
          except
            g4 := ExceptionToString(ExceptionType, ExceptionParam);
            g6 := g6;
          end;
          g15 := g15 + 1;
        end;
      end;
    end;
  end;
  g8 := g8 - [cBlue];
  Mess('end ' + IntToStr(g15) + ' ' + g5);
end.
