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
  g13: Word;
  k46: Integer;
  k47: Integer;
  k49: Integer;
  k50: Integer;
  k51: Integer;
  k52: Integer;

procedure R14(var p15: Integer; p16: Double; p17: Integer);
var
  l18: Integer;
  l19: SmallInt;
  l20: Word;
begin
  g0 := (65 and (StrToIntDef(Trim(g5), 14) shr 15));
  Mess(Int64ToStr(Int64(l19)));
end;

function R21: Integer;
var
  l22: Integer;
  l23: string;
  k24: Integer;
begin
  Result := 82;
  g0 := ((((25 * 88) - 56) shr 8) mod ((Result) or 1));
  try
    R14(Result, g11.d, g13);
    if (FloatToStr(g3) <> Copy(Copy(Copy(g5, 1, 3), g12[((Result) and 1)].b, 5), g0, 5)) then
    begin
      for k24 := -2 to -1 do
      begin
        g3 := 111.85;
        g12[((52) and 1)] := g11;
      end;
      with TFileStream.Create('d25.bin', fmCreate) do
      try
        Write(g5, Length(g5));
      finally
        Free;
      end;
      with TFileStream.Create('d25.bin', fmOpenRead) do
      try
        g1 := Size;
        g5 := StringOfChar('-', Size);
        ReadBuffer(g5, Size);
      finally
        Free;
      end;
    end;
    with TFileStream.Create('d26.bin', fmCreate) do
    try
      Write(g4, Length(g4));
    finally
      Free;
    end;
    with TFileStream.Create('d26.bin', fmOpenRead) do
    try
      l22 := Size;
      g4 := StringOfChar('-', Size);
      ReadBuffer(g4, Size);
    finally
      Free;
    end;
    RaiseException(erCustomError, '');
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  g0 := g0 + 1;
end;

function R27(p28: Integer; var p29: Integer): Integer;
var
  l30: Integer;
begin
  Result := Ord(g7);
  g12[(((R21 - (g11.b xor 6))) and 1)] := g11;
  try
    R14(Result, g3, 78);
    if (StringOfChar('v', ((Ord(g7) - Round(g3))) and 7) <> Int64ToStr(((g2 mod (Result or 1)) - StrToInt64(IntToStr(g1))))) then
    begin
      Mess((StringOfChar('t', (Result) and 7) + Int64ToStr(g2)));
    end;
    g2 := (Int64(Round(g3)) - StrToInt64(IntToStr((69 + Result))));
    RaiseException(erCustomError, 'boom');
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
    g3 := (p28 / 0.5);
  end;
  R14(p28, g12[((g9[(-12)]) and 1)].d, ((4 div ((p28) or 1)) shr 26));
  g2 := StrToInt64(IntToStr((Result shl 16)));
  g12[(((5 + 63)) and 1)].a := Result;
end;

procedure R31;
var
  l32: Integer;
  l33: ShortInt;
  l34: Integer;
  k35: Integer;
begin
  for k35 := 3 downto 2 do
  begin
    g5[(50 - Trunc(g3))] := 'q';
  end;
  g13 := g13 + 1;
  if GetArrayLength(g10) > 0 then g10[((((43 * Ord(cGray)) mod ((g12[((g0) and 1)].b) or 1))) and 255) mod GetArrayLength(g10)] := Trunc(g12[(Trunc(g3))].d);
  g13 := R21;
  l32 := l32 + 1;
end;

function R36(depth: Integer; p37: Integer): Integer;
var
  l38: Integer;
  l39: string;
  k40: Integer;
  k41: Integer;
  k42: Integer;
  k43: Integer;
  k45: Integer;
begin
  Result := Ord(g7);
  if depth > 0 then
  begin
    Result := Result + R36(depth - 1, 2);
    Result := Result - R36(depth - 1, (R27((Length(g5) xor -18), l38) - (p37 - g13)));
  end;
  k40 := 0;
  repeat
    g8 := g8 - [cGray];
    k41 := 0;
    repeat
      Delete(l39, (g12[((k40) and 1)].b - Length(g5)), 3);
      g8 := ((g8 + [cGray]) * [cGray, cGreen, cWhite]);
      try
        Mess(l39);
      except
        g4 := ExceptionToString(ExceptionType, ExceptionParam);
        for k42 := 3 to 7 do
        begin
          l38 := k41;
          g3 := g3;
          g9[((-13) and 3) + 1] := 56;
        end;
      end;
      k41 := k41 + 1;
    until k41 >= 1;
    k40 := k40 + 1;
  until k40 >= 5;
  g12[((62) and 1)] := g11;
  Mess(g4);
  if Length(g5) > 1 then g5[2] := 'H';
  try
    Delete(l39, R21, 4);
    RaiseException(erCustomError, 'custom');
  except
    l39 := ExceptionToString(ExceptionType, ExceptionParam);
    k43 := 0;
    repeat
      with TFileStream.Create('d44.bin', fmCreate) do
      try
        Write(l39, Length(l39));
      finally
        Free;
      end;
      with TFileStream.Create('d44.bin', fmOpenRead) do
      try
        g1 := Size;
        l39 := StringOfChar('-', Size);
        ReadBuffer(l39, Size);
      finally
        Free;
      end;
      if not (48 = StrToIntDef('Hello', -608216)) then
      begin
        g7 := cGray;
        k45 := 0;
        while k45 < 5 do
        begin
          SetArrayLength(g10, (k45) and 7);
          g2 := g2;
          p37 := 32767;
          k45 := k45 + 1;
        end;
        g3 := (g3 + g3);
      end
      else
      begin
        g1 := g1 + 1;
        R31;
        g13 := g9[((26) and 3) + 1];
      end;
      if Length(g4) > 1 then g4[2] := 'T';
      k43 := k43 + 1;
    until k43 >= 1;
  end;
end;

begin
  k46 := 0;
  while k46 < 1 do
  begin
    g11.a := R21;
    R14(g0, ((2147483647 + 5) / 3), Trunc(g3));
    k46 := k46 + 1;
  end;
  for k47 := -1 to 3 do
  begin
    Mess(StringOfChar('a', (63) and 7));
    g9[((Round((g3 / g3))) and 3) + 1] := g11.b;
  end;
  with TStringList.Create do
  try
    Add(((IntToStr(798409) + StringOfChar('t', (StrToIntDef(g4, 51)) and 7)) + ''));
    Add(g4);
    Sorted := False;
    SaveToFile('f48.txt');
    LoadFromFile('f48.txt');
    g4 := Copy(CommaText + IntToStr(Count), 1, 120);
  finally
    Free;
  end;
  if g6 then
  begin
    if Length(g4) < 120 then Insert(Copy(g12[(((Ord(g7) and g10[86])) and 1)].s, 1, 8), g4, (g1 shr 6));
    g1 := R27(g11.b, g0);
  end
  else
  begin
    g7 := cWhite;
    for k49 := 2 to 6 do
    begin
      g1 := g1 + 1;
    end;
    case (Length(StringOfChar('f', (StrToIntDef(g5, 1)) and 7))) and 7 of
      1:
      begin
        g0 := 37;
        g0 := R27((GetArrayLength(g10) div (((3 or -4)) or 1)), g0);
        R14(g1, Sin(g3), Length(Copy(g5, 1, 3)));
      end;
      7:
      begin
        g2 := ((g2 * g2) - (g2 + g2));
      end;
      else
      begin
        try
          for k50 := 4 downto 1 do
          begin
            g2 := g2;
            g5 := Copy(g5, 1, 120);
          end;
          k51 := 0;
          while k51 < 6 do
          begin
            g9[((-18) and 3) + 1] := g13;
            g5 := Copy(g4, 1, 120);
            k51 := k51 + 1;
          end;
          g8 := g8 - [cRed];
        except
          g5 := ExceptionToString(ExceptionType, ExceptionParam);
          g9[((g0) and 3) + 1] := g1;
        end;
        for k52 := 0 to 3 do
        begin
          try
            SetArrayLength(g10, (14) and 7);
            g6 := g6;
            g5 := Copy(g4, 1, 120);
          except
            g4 := ExceptionToString(ExceptionType, ExceptionParam);
            g6 := g6;
          end;
          g1 := g1 + 1;
        end;
      end;
    end;
  end;
  g8 := g8 - [cBlue];
  Mess('end ' + IntToStr(g0) + ' ' + g5);
end.
