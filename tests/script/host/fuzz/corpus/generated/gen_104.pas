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
  g14: Word;
  k43: Integer;
  k44: Integer;
  k46: Integer;
  k47: Integer;
  k48: Integer;

procedure R15(depth: Integer);
var
  l16: Integer;
  l17: Word;
  l18: SmallInt;
  l19: string;
  l20: string;
begin
  if depth > 0 then
  begin
    R15(depth - 1);
    R15(depth - 1);
  end;
  g1 := g1 + 1;
  g8 := g8 + [cGray];
  try
    g14 := ((Length(g5) shr 27) - 96);
  except
    l20 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  g14 := Ord(cRed);
end;

function R21(depth: Integer): Integer;
var
  l22: Integer;
  l23: SmallInt;
  l24: Word;
begin
  Result := (StrToIntDef(FloatToStr(g3), 14) div ((2147483647) or 1));
  if depth > 0 then
  begin
    Result := Result + R21(depth - 1);
    Result := Result + R21(depth - 1);
  end;
  R15(1);
  g9[((l22) and 3) + 1] := (g0 div ((depth) or 1));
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

procedure R26;
var
  l27: Integer;
  l28: Integer;
  l29: ShortInt;
  l30: SmallInt;
  k31: Integer;
  k34: Integer;
  k35: Integer;
begin
  l27 := l27 + 1;
  case (Round(g3)) and 7 of
    0:
    begin
      Mess(Copy(IntToStr(g14), (0 shl 30), 1));
      if (FloatToStr(g3) <> Copy(Copy(Copy(g5, 1, 3), g12[((g13) and 1)].b, 5), g14, 5)) then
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
        l28 := Size;
        g5 := StringOfChar('-', Size);
        ReadBuffer(g5, Size);
      finally
        Free;
      end;
    end;
    4:
    begin
      try
        g14 := g14 + 1;
        k34 := 0;
        while k34 < 1 do
        begin
          g4 := Copy(IntToStr(l29), 1, 120);
          k34 := k34 + 1;
        end;
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
        for k35 := -1 to 3 do
        begin
          g13 := StrToIntDef(g5, 79);
          with TStringList.Create do
          try
            Add(StringOfChar('w', (g13) and 7));
            Add(g5);
            Sorted := False;
            SaveToFile('f36.txt');
            LoadFromFile('f36.txt');
            g5 := Copy(CommaText + IntToStr(Count), 1, 120);
          finally
            Free;
          end;
          R15(3);
        end;
      end;
    end;
    2:
    begin
      Delete(g4, Pos(Copy(StringOfChar('s', (53) and 7), g9[((8) and 3) + 1], 0), (FloatToStr(g3) + IntToStr(g14))), 3);
    end;
    else
    begin
      Mess((FloatToStr(Cos(g3)) + IntToStr((69 + g0))));
    end;
  end;
  g8 := g8 + [cGray];
  case (Length(StringOfChar('p', (GetArrayLength(g10)) and 7))) and 7 of
    2:
    begin
      R15(1);
      if (g3 < g12[((g13) and 1)].d) then
      begin
        g8 := g8 - [cBlue];
        try
          g4[StrToIntDef(g4, -583030)] := 'q';
          g8 := g8 - [cBlue];
          case (StrToIntDef(g5, 64)) and 7 of
            4:
            begin
              l27 := -936106;
              g9[((88) and 3) + 1] := l29;
              g3 := g3;
            end;
          end;
        except
          g5 := ExceptionToString(ExceptionType, ExceptionParam);
        end;
      end;
    end;
    5:
    begin
      try
        g5[((98 + 3) + Round(g3))] := 'q';
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
        g12[((95) and 1)] := g11;
      end;
      R15(2);
    end;
  end;
end;

procedure R37(var p38: TRec; p39: Double);
var
  l40: Integer;
  k42: Integer;
begin
  R26;
  g13 := g13 + 1;
  g13 := R21(1);
  g1 := g1 + 1;
  if ((cBlue in []) xor (g7 in (g8 * []))) then
  begin
    try
      Mess(IntToStr((-3 xor -18)));
      if Length(g4) < 120 then g4 := g4 + Copy(Copy(Copy(g5, g0, 6), 1, 3), 1, 8);
    except
      g5 := ExceptionToString(ExceptionType, ExceptionParam);
    end;
    g5[Length(g5)] := 'q';
    g14 := 0;
  end
  else
  begin
    R26;
    with TStringList.Create do
    try
      Add(LowerCase((UpperCase(g4) + (g4 + g4))));
      Add(g4);
      Sorted := False;
      SaveToFile('f41.txt');
      LoadFromFile('f41.txt');
      g4 := Copy(CommaText + IntToStr(Count), 1, 120);
    finally
      Free;
    end;
  end;
  for k42 := 2 to 4 do
  begin
    Mess(g4);
  end;
end;

begin
  for k43 := 6 downto 1 do
  begin
    g12[((((32767 shr 9) * 88)) and 1)].d := g3;
    if (68 > -544564) then
    begin
      g0 := g11.a;
      for k44 := 3 downto 2 do
      begin
        if Length(g4) < 120 then g4 := g4 + Copy(g5, 1, 8);
        g11.a := 72;
        R15(0);
      end;
    end
    else
    begin
      g14 := (g13 + StrToIntDef(g5, -8));
      try
        Delete(g5, R21(2), 4);
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
        case (Ord(cGray)) and 7 of
          6:
          begin
            g12[((85) and 1)] := g11;
            g12[((g13) and 1)] := g11;
            g12[((g0) and 1)] := g11;
          end;
          5:
          begin
            g1 := 1;
          end;
          7:
          begin
            g3 := g3;
            g11.d := g3;
          end;
          1:
          begin
            SetArrayLength(g10, (k43) and 7);
            g2 := g2;
            g14 := 32767;
          end;
        end;
      end;
      Mess('-7');
    end;
    with TMemoryStream.Create do
    try
      Write(g4, Length(g4));
      Position := 0;
      g1 := Size;
      g4 := StringOfChar(' ', (StrToIntDef(g5, 69)) and 7);
      g1 := Read(g4, Length(g4));
    finally
      Free;
    end;
  end;
  g12[((63) and 1)] := g11;
  R15(0);
  if (not (g7 in g8) and not (cBlue in g8)) then
  begin
    with TMemoryStream.Create do
    try
      Write(g4, Length(g4));
      Position := 1;
      g1 := Size;
      g4 := StringOfChar(' ', (g12[((Ord(g7)) and 1)].b) and 7);
      g1 := Read(g4, Length(g4));
    finally
      Free;
    end;
  end
  else
  begin
    if Length(g5) < 120 then Insert(Copy((IntToStr(798409) + StringOfChar('t', (StrToIntDef(g4, 51)) and 7)), 1, 8), g5, StrToIntDef(Copy('', g14, 3), 89));
    if (cGray in g8) then
    begin
      k48 := 0;
      while k48 < 5 do
      begin
        case (StrToIntDef(g4, -982421)) and 7 of
          5:
          begin
            g12[((74) and 1)] := g11;
            g13 := 68;
            g6 := g6;
          end;
          1:
          begin
            if GetArrayLength(g10) > 0 then g10[((255) and 255) mod GetArrayLength(g10)] := g0;
            g2 := g2;
            if GetArrayLength(g10) > 0 then g10[((g13) and 255) mod GetArrayLength(g10)] := -760538;
          end;
          0:
          begin
            if GetArrayLength(g10) > 0 then g10[((856808) and 255) mod GetArrayLength(g10)] := g13;
            g12[((2147483647) and 1)].s := Copy(g5, 1, 120);
          end;
          else
          begin
            g12[((8) and 1)].b := -14;
          end;
        end;
        k48 := k48 + 1;
      end;
    end
    else
    begin
      g7 := cWhite;
      for k46 := 2 to 6 do
      begin
        g14 := g14 + 1;
      end;
      case (Length(StringOfChar('d', (g0) and 7))) and 7 of
        7:
        begin
          g8 := g8 + [cGreen];
          for k47 := -3 downto -2 do
          begin
            g0 := k47;
          end;
        end;
        1:
        begin
          case ((3 or -4)) and 7 of
            0:
            begin
              g9[((1) and 3) + 1] := -2147483647;
              g4 := Copy(g5, 1, 120);
              g11.s := Copy(g4, 1, 120);
            end;
            6:
            begin
              g2 := g2;
            end;
            4:
            begin
              g2 := g2;
              g0 := 11;
            end;
          end;
          g12[((67) and 1)].b := Round(g3);
        end;
        5:
        begin
          g9[((-18) and 3) + 1] := g13;
        end;
        6:
        begin
          g0 := (-1 and g13);
          R15(1);
        end;
      end;
    end;
  end;
  Mess('end ' + IntToStr(g0) + ' ' + g5);
end.
