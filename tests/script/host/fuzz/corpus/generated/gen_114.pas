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
  k43: Integer;
  k44: Integer;
  k45: Integer;

function R14(depth: Integer; var p15: string; var p16: string; p17: Integer): Integer;
var
  l18: Integer;
  l19: string;
  l20: string;
  l21: string;
begin
  Result := StrToIntDef(Copy(g11.s, 1, 3), 275214);
  if depth > 0 then
  begin
    Result := Result - R14(depth - 1, g5, l20, Trunc(g3));
    Result := Result - R14(depth - 1, p16, g4, g9[((Trunc(g3)) and 3) + 1]);
  end;
  g1 := g13;
  with TFileStream.Create('d22.bin', fmCreate) do
  try
    Write(p15, Length(p15));
  finally
    Free;
  end;
  with TFileStream.Create('d22.bin', fmOpenRead) do
  try
    p17 := Size;
    p15 := StringOfChar('-', Size);
    ReadBuffer(p15, Size);
  finally
    Free;
  end;
end;

function R23(p24: Integer): Integer;
var
  l25: Integer;
  l26: Cardinal;
  l27: SmallInt;
  l28: string;
  l29: Integer;
begin
  Result := 52;
  g1 := R14(1, g5, l28, (g0 div ((Result) or 1)));
  with TStringList.Create do
  try
    Add(Copy(g12[(((R14(1, g5, l28, (25 * 88)) + (-19 mod ((l25) or 1)))) and 1)].s, 1, 3));
    Add(g4);
    Sorted := False;
    SaveToFile('f30.txt');
    LoadFromFile('f30.txt');
    g4 := Copy(CommaText + IntToStr(Count), 1, 120);
  finally
    Free;
  end;
  try
    l26 := R14(1, l28, g4, Pos((g4 + g5), Copy(g4, 1, 3)));
    case (Result) and 7 of
      1:
      begin
        g4 := Copy(l28, 1, 120);
        Mess('x y z');
      end;
    end;
    with TFileStream.Create('d31.bin', fmCreate) do
    try
      Write(g5, Length(g5));
    finally
      Free;
    end;
    with TFileStream.Create('d31.bin', fmOpenRead) do
    try
      g1 := Size;
      g5 := StringOfChar('-', Size);
      ReadBuffer(g5, Size);
    finally
      Free;
    end;
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
    if Length(g5) < 120 then Insert(Copy(Copy(Int64ToStr((g2 - g2)), 1, 3), 1, 8), g5, g12[((((l29 * p24) div ((Length(g4)) or 1))) and 1)].b);
  end;
end;

function R32(var p33: TRec; var p34: string; p35: Integer): Integer;
var
  l36: Integer;
  l37: string;
begin
  Result := Ord(g7);
  g12[(((p33.b xor 6)) and 1)] := p33;
  if (g7 in ((g8 - [cGreen]) * (g8 - [cGreen, cGreen, cGray]))) then
  begin
    g1 := R23(R23(R23(StrToIntDef(IntToStr(p35), -942801))));
    Result := Result + 1;
    g12[(((Ord(g7) or (69 + g13))) and 1)].b := (Length(StringOfChar('j', (-312238) and 7)) shr 9);
  end
  else
  begin
    p33.a := Pos((StringOfChar('t', (g1) and 7) + Int64ToStr(g2)), StringOfChar('f', (Pos(l37, g4)) and 7));
  end;
  g0 := p35;
  g2 := g2;
  try
    Mess(Copy(g11.s, 1, 3));
  finally
    g12[(((5 + 63)) and 1)].a := g0;
  end;
end;

procedure R38;
var
  l39: Integer;
  l40: ShortInt;
  l41: Integer;
  k42: Integer;
begin
  for k42 := 3 downto 2 do
  begin
    g5[(50 - Trunc(g3))] := 'q';
  end;
  g13 := g13 + 1;
  if GetArrayLength(g10) > 0 then g10[((((43 * Ord(cGray)) mod ((g12[((g0) and 1)].b) or 1))) and 255) mod GetArrayLength(g10)] := Trunc(g12[(Trunc(g3))].d);
  l39 := R23(g13);
  if g6 then
  begin
    l41 := R14(0, g5, g4, g9[((StrToIntDef(g5, 6)) and 3) + 1]);
    Delete(g4, (Trunc((g3 + g3)) + Length(g5)), 3);
    g9[((Ord(g7)) and 3) + 1] := Trunc(g3);
  end
  else
  begin
    g0 := R32(g11, g4, (StrToIntDef(g4, 83) + Round(g3)));
    g13 := R14(1, g5, g5, R23((Length(g5) xor -18)));
  end;
end;

begin
  for k43 := 0 to 5 do
  begin
    if (GetArrayLength(g10) <= GetArrayLength(g10)) then
    begin
      try
        Mess(g4);
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
        for k44 := 3 to 7 do
        begin
          g13 := k43;
          g3 := g3;
          g9[((-13) and 3) + 1] := 56;
        end;
      end;
      g12[((62) and 1)] := g11;
      Mess(g5);
    end;
  end;
  Delete(g5, R14(2, g4, g5, (Trunc(g3) shl 22)), 4);
  if Length(g4) < 120 then Insert(Copy(g5, 1, 8), g4, (g13 - (((g0 * 45) * 51) + 65535)));
  g7 := cGray;
  k45 := 0;
  while k45 < 5 do
  begin
    g1 := ((k45 * 32767) + 15);
    g1 := StrToIntDef('Hello', -608216);
    Delete(g4, 58, 3);
    k45 := k45 + 1;
  end;
  if Length(g4) < 120 then g4 := g4 + Copy(g5, 1, 8);
  Mess('end ' + IntToStr(g1) + ' ' + g5);
end.
