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
  g14: Word;
  g15: ShortInt;
  g16: Word;
  k37: Integer;
  k39: Integer;
  k40: Integer;

function R17(depth: Integer; p18: Integer; p19: Double; var p20: TRec): Integer;
var
  l21: Integer;
  l22: Word;
  l23: string;
  l24: ShortInt;
  l25: Cardinal;
begin
  Result := (StrToIntDef(Trim(g4), 14) shr 15);
  if depth > 0 then
  begin
    Result := Result xor R17(depth - 1, 65, p19, g11);
  end;
  g6 := (StrToIntDef(l23, -14) > Result);
end;

procedure R26(p27: Integer; p28: Integer);
var
  l29: Integer;
  l30: SmallInt;
  k31: Integer;
  k34: Integer;
  k35: Integer;
begin
  g0 := g0 + 1;
  case (Round(g3)) and 7 of
    0:
    begin
      Mess(Copy(IntToStr(p28), (0 shl 30), 1));
      if (FloatToStr(g3) <> Copy(Copy(Copy(g5, 1, 3), g12[((l29) and 1)].b, 5), g16, 5)) then
      begin
        for k31 := -2 to -1 do
        begin
          g3 := 111.85;
          g12[((52) and 1)] := g11;
        end;
        with TFileStream.Create('d32.bin', fmCreate) do
        try
          Write(g4, Length(g4));
        finally
          Free;
        end;
        with TFileStream.Create('d32.bin', fmOpenRead) do
        try
          g1 := Size;
          g4 := StringOfChar('-', Size);
          ReadBuffer(g4, Size);
        finally
          Free;
        end;
      end;
    end;
    5:
    begin
      with TFileStream.Create('d33.bin', fmCreate) do
      try
        Write(g5, Length(g5));
      finally
        Free;
      end;
      with TFileStream.Create('d33.bin', fmOpenRead) do
      try
        l29 := Size;
        g5 := StringOfChar('-', Size);
        ReadBuffer(g5, Size);
      finally
        Free;
      end;
    end;
    4:
    begin
      try
        g16 := g16 + 1;
        k34 := 0;
        while k34 < 1 do
        begin
          g4 := Copy(IntToStr(g14), 1, 120);
          k34 := k34 + 1;
        end;
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
        for k35 := -1 to 3 do
        begin
          p27 := StrToIntDef(g5, 79);
          with TStringList.Create do
          try
            Add(StringOfChar('w', (k35) and 7));
            Add(g5);
            Sorted := False;
            SaveToFile('f36.txt');
            LoadFromFile('f36.txt');
            g5 := Copy(CommaText + IntToStr(Count), 1, 120);
          finally
            Free;
          end;
          p27 := R17(3, Round(g3), g3, g11);
        end;
      end;
    end;
    6:
    begin
      g13 := R17(3, (g16 and R17(3, g0, g12[(((67 mod ((34) or 1))) and 1)].d, g11)), g3, g11);
      Mess(g12[((StrToIntDef(g11.s, 81)) and 1)].s);
      g8 := g8 + [cGray];
    end;
    else
    begin
      g8 := [cRed];
      g13 := (p28 div ((((p28 div ((g0) or 1)) mod ((Round(g3)) or 1))) or 1));
      g2 := g2;
    end;
  end;
  try
    Mess(Copy(g11.s, 1, 3));
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
    g8 := g8 + [cWhite];
  end;
  if Length(g5) < 120 then g5 := g5 + IntToStr(g0);
end;

begin
  for k37 := -3 to -4 do
  begin
    g12[((GetArrayLength(g10)) and 1)] := g11;
    g9[((4) and 3) + 1] := GetArrayLength(g10);
    g7 := cRed;
  end;
  g8 := g8 - [cWhite];
  with TFileStream.Create('d38.bin', fmCreate) do
  try
    Write(g4, Length(g4));
  finally
    Free;
  end;
  with TFileStream.Create('d38.bin', fmOpenRead) do
  try
    g13 := Size;
    g4 := StringOfChar('-', Size);
    ReadBuffer(g4, Size);
  finally
    Free;
  end;
  try
    R26(Length(UpperCase(g4)), ((28 - g16) mod ((g12[((g0) and 1)].b) or 1)));
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  g14 := g14 + 1;
  if (StrToInt64(IntToStr(-18)) = g2) then
  begin
    g8 := g8 - [cBlue];
  end
  else
  begin
    R26(Ord(g7), Round((g3 * g3)));
    Mess(UpperCase(''));
  end;
  for k39 := 3 to 4 do
  begin
    R26(Pos(g5, Int64ToStr(g2)), (Ord(g7) - -791027));
    g5[Length(g5)] := 'q';
    g16 := R17(0, R17(0, Trunc(g3), -3.38, g11), (g11.d + g3), g11);
  end;
  g12[((GetArrayLength(g10)) and 1)] := g11;
  if (g3 > (Sqrt(g3) / g11.d)) then
  begin
    Mess(g4);
  end;
  g16 := g16 + 1;
  g15 := g15 + 1;
  g9[(Length(g5))] := ((g13 shr 22) shl 13);
  for k40 := -1 to -1 do
  begin
    g2 := ((Int64(95) mod ((21 - g1) or 1)) mod (StrToIntDef(FloatToStr(g3), 17) or 1));
    Mess(Copy(Copy(g4, g11.a, 5), 1, 3));
  end;
  Mess('end ' + IntToStr(g0) + ' ' + g5);
end.
