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
  k30: Integer;
  k32: Integer;
  k35: Integer;
  k36: Integer;

procedure R14(p15: Integer; var p16: string);
var
  l17: Integer;
  l18: Byte;
  l19: SmallInt;
  l20: Byte;
  l21: SmallInt;
begin
  case (Length((Copy(g5, Length(p16), -1) + FloatToStr(g11.d)))) and 7 of
    7:
    begin
      l20 := 773722;
    end;
  end;
end;

procedure R22(depth: Integer; p23: Integer);
var
  l24: Integer;
  l25: Cardinal;
  l26: SmallInt;
  l27: Cardinal;
begin
  if depth > 0 then
  begin
    R22(depth - 1, -11);
  end;
  if g6 then
  begin
    g8 := g8 - [cWhite];
  end
  else
  begin
    with TStringList.Create do
    try
      Add((IntToStr((-600621 shr 29)) + 'a'));
      Add(g4);
      Sorted := False;
      SaveToFile('f28.txt');
      LoadFromFile('f28.txt');
      g4 := Copy(CommaText + IntToStr(Count), 1, 120);
    finally
      Free;
    end;
    if Length(g4) < 120 then g4 := g4 + IntToStr(18);
  end;
  g9[((l26) and 3) + 1] := (Length(IntToStr((p23 shr 8))) shr 27);
  p23 := l24;
  with TFileStream.Create('d29.bin', fmCreate) do
  try
    Write(g5, Length(g5));
  finally
    Free;
  end;
  with TFileStream.Create('d29.bin', fmOpenRead) do
  try
    l24 := Size;
    g5 := StringOfChar('-', Size);
    ReadBuffer(g5, Size);
  finally
    Free;
  end;
  g1 := Pos(g4, Copy(Int64ToStr(Int64(g1)), (StrToIntDef(g4, 14) shr 15), 2));
end;

begin
  g9[(45)] := g0;
  k30 := 0;
  repeat
    with TFileStream.Create('d31.bin', fmCreate) do
    try
      Write(g5, Length(g5));
    finally
      Free;
    end;
    with TFileStream.Create('d31.bin', fmOpenRead) do
    try
      g0 := Size;
      g5 := StringOfChar('-', Size);
      ReadBuffer(g5, Size);
    finally
      Free;
    end;
    R14(Ord(cGray), g5);
    g8 := g8 + [cGray];
    k30 := k30 + 1;
  until k30 >= 1;
  case (Round(g3)) and 7 of
    0:
    begin
      Mess(Copy(IntToStr(g13), (0 shl 30), 1));
      if (FloatToStr(g3) <> Copy(Copy(Copy(g5, 1, 3), g12[((g13) and 1)].b, 5), g0, 5)) then
      begin
        for k32 := -2 to -1 do
        begin
          g3 := 111.85;
          g12[((52) and 1)] := g11;
        end;
        with TFileStream.Create('d33.bin', fmCreate) do
        try
          Write(g4, Length(g4));
        finally
          Free;
        end;
        with TFileStream.Create('d33.bin', fmOpenRead) do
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
      with TFileStream.Create('d34.bin', fmCreate) do
      try
        Write(g5, Length(g5));
      finally
        Free;
      end;
      with TFileStream.Create('d34.bin', fmOpenRead) do
      try
        g1 := Size;
        g5 := StringOfChar('-', Size);
        ReadBuffer(g5, Size);
      finally
        Free;
      end;
    end;
    4:
    begin
      try
        g1 := g1 + 1;
        k35 := 0;
        while k35 < 1 do
        begin
          g4 := Copy(IntToStr(k35), 1, 120);
          k35 := k35 + 1;
        end;
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
        for k36 := -1 to 3 do
        begin
          g1 := StrToIntDef(g5, 79);
          with TStringList.Create do
          try
            Add(StringOfChar('w', (g1) and 7));
            Add(g5);
            Sorted := False;
            SaveToFile('f37.txt');
            LoadFromFile('f37.txt');
            g5 := Copy(CommaText + IntToStr(Count), 1, 120);
          finally
            Free;
          end;
          R22(3, StrToIntDef(LowerCase(g5), 976311));
        end;
      end;
    end;
    6:
    begin
      R14(g1, g5);
    end;
  end;
  case ((Ord(g7) div (((g9[(((69 + g13)) and 3) + 1] and Round((67 / 3)))) or 1))) and 7 of
    4:
    begin
      case (Length(StringOfChar('p', (GetArrayLength(g10)) and 7))) and 7 of
        2:
        begin
          R14(g1, g4);
          g8 := g8 - [cBlue];
        end;
        3:
        begin
          g4[StrToIntDef(g5, -583030)] := 'q';
          g2 := g2;
          try
            Mess(Copy(g4, 1, 3));
            RaiseException(erCustomError, '');
          except
            g4 := ExceptionToString(ExceptionType, ExceptionParam);
            g8 := g8 + [cWhite];
          end;
        end;
      end;
      Delete(g4, g13, 1);
    end;
    5:
    begin
      try
        g11.d := g3;
      except
        g4 := ExceptionToString(ExceptionType, ExceptionParam);
      end;
    end;
  end;
  try
    g5[(50 - Trunc(g3))] := 'q';
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  Mess('end ' + IntToStr(g1) + ' ' + g5);
end.
