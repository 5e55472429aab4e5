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
  g14: SmallInt;

function R15(depth: Integer; var p16: TRec): Integer;
var
  l17: Integer;
  l18: Byte;
begin
  Result := Ord(g7);
  if depth > 0 then
  begin
    Result := Result xor R15(depth - 1, p16);
    Result := Result + R15(depth - 1, p16);
  end;
  SetArrayLength(g10, (g9[((((g9[((255) and 3) + 1] shl 29) xor StrToIntDef(StringOfChar('d', (g0) and 7), 65535))) and 3) + 1]) and 7);
  g1 := (StrToIntDef(Copy(StringOfChar('q', (l17) and 7), 1, 3), 74) mod (((g9[(((96 xor l17)) and 3) + 1] div ((65535) or 1))) or 1));
  with TMemoryStream.Create do
  try
    Write(g4, Length(g4));
    Position := 2;
    l17 := Size;
    g4 := StringOfChar(' ', (g12[((g0) and 1)].b) and 7);
    Result := Read(g4, Length(g4));
  finally
    Free;
  end;
  g14 := g14 + 1;
  Result := GetArrayLength(g10);
end;

procedure R20(p21: Int64);
var
  l22: Integer;
  k23: Integer;
begin
  g12[((((Length(g5) shr 27) - 96)) and 1)].a := Ord(cRed);
  k23 := 0;
  while k23 < 2 do
  begin
    g0 := k23;
    with TFileStream.Create('d24.bin', fmCreate) do
    try
      Write(g5, Length(g5));
    finally
      Free;
    end;
    with TFileStream.Create('d24.bin', fmOpenRead) do
    try
      g1 := Size;
      g5 := StringOfChar('-', Size);
      ReadBuffer(g5, Size);
    finally
      Free;
    end;
    k23 := k23 + 1;
  end;
end;

function R25(p26: Integer): Integer;
var
  l27: Integer;
  l28: Cardinal;
  l29: SmallInt;
  l30: string;
  l31: Integer;
  k33: Integer;
  k34: Integer;
begin
  Result := 52;
  R20(Int64((g13 div ((0) or 1))));
  with TStringList.Create do
  try
    Add(Copy(g12[(((R15(1, g11) + (-19 mod ((l29) or 1)))) and 1)].s, 1, 3));
    Add(g4);
    Sorted := False;
    SaveToFile('f32.txt');
    LoadFromFile('f32.txt');
    g4 := Copy(CommaText + IntToStr(Count), 1, 120);
  finally
    Free;
  end;
  for k33 := -2 to -2 do
  begin
    Mess(Copy(IntToStr(g13), (0 shl 30), 1));
    if (FloatToStr(g3) <> Copy(Copy(Copy(g5, 1, 3), g12[((k33) and 1)].b, 5), l31, 5)) then
    begin
      for k34 := -2 to -1 do
      begin
        g3 := 111.85;
        g12[((52) and 1)] := g11;
      end;
      with TFileStream.Create('d35.bin', fmCreate) do
      try
        Write(g5, Length(g5));
      finally
        Free;
      end;
      with TFileStream.Create('d35.bin', fmOpenRead) do
      try
        p26 := Size;
        g5 := StringOfChar('-', Size);
        ReadBuffer(g5, Size);
      finally
        Free;
      end;
    end;
  end;
end;

begin
  g9[((Ord(g7)) and 3) + 1] := (StrToIntDef('-7', 77) mod ((Length((g4 + FloatToStr(g3)))) or 1));
  try
    try
      g8 := g8 + [cRed];
    finally
      if Length(g4) > 1 then g4[2] := 'P';
    end;
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
    g11.b := R25((StrToIntDef(g4, 976311) mod ((Ord(cGreen)) or 1)));
  end;
  g14 := R25(StrToIntDef((g4 + g4), 30));
  Mess(Int64ToStr(g2));
  Mess(IntToStr(Round((Ord(g7) / 3))));
  g2 := ((Int64(GetArrayLength(g10)) mod (Ord(g7) or 1)) * StrToInt64(IntToStr((g14 + Trunc(g3)))));
  g6 := (cGray in g8);
  try
    g13 := R25(g1);
    g8 := g8 - [cBlue];
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
    RaiseLastException;
  end;
  g0 := g1;
  g2 := g2;
  try
    Mess(Copy(g11.s, 1, 3));
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
    g8 := g8 + [cWhite];
  end;
  if Length(g5) < 120 then g5 := g5 + IntToStr(g0);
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
          R20(StrToInt64(IntToStr(Trunc(g3))));
        end;
        1:
        begin
          Mess(IntToStr(g12[((g13) and 1)].b));
        end;
        else
        begin
          try
            g0 := R25((Round(g3) shr 2));
            g1 := g1 + 1;
            if (not g6 xor ((StrToInt64(IntToStr(g1)) div ((-128 * -3) or 1)) > (g2 mod (Round(g3) or 1)))) then
            begin
              g13 := 63;
            end
            else
            begin
              g14 := -2147483647;
              g1 := 69;
            end;
          except
            g5 := ExceptionToString(ExceptionType, ExceptionParam);
          end;
          g5[Length(g5)] := 'q';
          g1 := R15(0, g11);
        end;
      end;
    end;
    4:
    begin
      g0 := Ord(g7);
      g0 := ((g9[(14)] + GetArrayLength(g10)) - g0);
    end;
    6:
    begin
      g8 := g8 - [cGray];
      g5 := Copy(Int64ToStr(StrToInt64(IntToStr(g14))), 1, 120);
      g0 := g0 + 1;
    end;
    else
    begin
      g2 := Int64((g13 shr 22));
      g12[((62) and 1)] := g11;
      Mess(g5);
    end;
  end;
  Mess('end ' + IntToStr(g0) + ' ' + g5);
end.
