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
  g14: Byte;
  k30: Integer;
  k31: Integer;
  k32: Integer;
  k33: Integer;
  k34: Integer;

procedure R15(depth: Integer; var p16: TRec);
var
  l17: Integer;
  l18: SmallInt;
  l19: Cardinal;
  l20: Byte;
begin
  if depth > 0 then
  begin
    R15(depth - 1, g11);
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
      SaveToFile('f21.txt');
      LoadFromFile('f21.txt');
      g4 := Copy(CommaText + IntToStr(Count), 1, 120);
    finally
      Free;
    end;
    if Length(g4) < 120 then g4 := g4 + IntToStr(18);
  end;
  g9[((l19) and 3) + 1] := (Length(IntToStr((depth shr 8))) shr 27);
  g14 := l17;
  with TFileStream.Create('d22.bin', fmCreate) do
  try
    Write(g5, Length(g5));
  finally
    Free;
  end;
  with TFileStream.Create('d22.bin', fmOpenRead) do
  try
    g1 := Size;
    g5 := StringOfChar('-', Size);
    ReadBuffer(g5, Size);
  finally
    Free;
  end;
  g1 := Pos(g4, Copy(Int64ToStr(Int64(g1)), (StrToIntDef(g4, 14) shr 15), 2));
end;

procedure R23(depth: Integer);
var
  l24: Integer;
  l25: Integer;
  l26: Integer;
  k28: Integer;
begin
  if depth > 0 then
  begin
    R23(depth - 1);
  end;
  with TFileStream.Create('d27.bin', fmCreate) do
  try
    Write(g5, Length(g5));
  finally
    Free;
  end;
  with TFileStream.Create('d27.bin', fmOpenRead) do
  try
    depth := Size;
    g5 := StringOfChar('-', Size);
    ReadBuffer(g5, Size);
  finally
    Free;
  end;
  g0 := ((((25 * 88) - 56) shr 8) mod ((g0) or 1));
  try
    R15(1, g11);
    if (Int64(Trunc((0 / 2))) > StrToInt64(IntToStr(Trunc(133.19)))) then
    begin
      k28 := 0;
      while k28 < 0 do
      begin
        g13 := Round(g3);
        k28 := k28 + 1;
      end;
      g14 := g14 + 1;
      g3 := 111.85;
    end;
    with TFileStream.Create('d29.bin', fmCreate) do
    try
      Write(g4, Length(g4));
    finally
      Free;
    end;
    with TFileStream.Create('d29.bin', fmOpenRead) do
    try
      g1 := Size;
      g4 := StringOfChar('-', Size);
      ReadBuffer(g4, Size);
    finally
      Free;
    end;
    RaiseException(erCustomError, 'boom');
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
    if GetArrayLength(g10) > 0 then g10[(((Round((g0 / 0.5)) div ((Length((g5 + g4))) or 1))) and 255) mod GetArrayLength(g10)] := 65535;
    RaiseLastException;
  end;
  R15(1, g11);
end;

begin
  g12[(((1 - (g11.b xor 6))) and 1)] := g11;
  g11.b := -920406;
  Mess(IntToStr(Ord(cGreen)));
  Mess((LowerCase(StringOfChar('o', ((g14 mod g14)) and 7)) + Int64ToStr(g2)));
  try
    case ((g14 mod (((Ord(g7) - Round(g3))) or 1))) and 7 of
      5:
      begin
        Mess(g12[((StrToIntDef(g4, 81)) and 1)].s);
      end;
      7:
      begin
        for k30 := 2 to 6 do
        begin
          g5 := Copy(Int64ToStr(g2), 1, 120);
          try
            g0 := g1;
            g13 := g13;
            RaiseException(erCustomError, 'boom');
          except
            g4 := ExceptionToString(ExceptionType, ExceptionParam);
            RaiseLastException;
          end;
        end;
        g0 := g1;
      end;
      0:
      begin
        case (StrToIntDef(Copy(g4, 1, 3), 64)) and 7 of
          2:
          begin
            for k31 := 1 to 1 do
            begin
              g14 := 88;
              g3 := g3;
              g9[((k31) and 3) + 1] := g14;
            end;
            g8 := g8 - [cGreen];
            if Length(g4) < 120 then g4 := g4 + 'x';
          end;
          else
          begin
            try
              g7 := cWhite;
            except
              g5 := ExceptionToString(ExceptionType, ExceptionParam);
            end;
            if Length(g5) < 120 then Insert(Copy(IntToStr(g1), 1, 8), g5, GetArrayLength(g10));
          end;
        end;
      end;
      4:
      begin
        g12[((95) and 1)] := g11;
        Mess(IntToStr(g12[((g13) and 1)].b));
      end;
      else
      begin
        try
          R15(2, g11);
          for k32 := 0 to 3 do
          begin
            g9[((-20) and 3) + 1] := g1;
          end;
          try
            g9[((83) and 3) + 1] := 86664;
            g13 := 63;
          except
            g4 := ExceptionToString(ExceptionType, ExceptionParam);
            g5 := Copy(g5, 1, 120);
          end;
        finally
          Mess(g5);
        end;
        if Length(g4) < 120 then g4 := g4 + Copy(Copy(Copy(g5, g1, 6), 1, 3), 1, 8);
        g8 := g8 - [cWhite];
      end;
    end;
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
    g4 := Copy(g5, 1, 120);
  end;
  g4 := Copy(Copy(g4, Ord(g7), -1), 1, 120);
  k33 := 0;
  repeat
    g3 := g11.d;
    g12[((GetArrayLength(g10)) and 1)] := g11;
    if (g3 > (Sqrt(g3) / g11.d)) then
    begin
      Mess(g4);
    end;
    k33 := k33 + 1;
  until k33 >= 5;
  g14 := g14 + 1;
  g0 := g0 + 1;
  g9[(Length(g5))] := ((g13 shr 22) shl 13);
  for k34 := -1 to -1 do
  begin
    g2 := ((Int64(95) mod ((21 - g0) or 1)) mod (StrToIntDef(FloatToStr(g3), 17) or 1));
    Mess(Copy(Copy(g4, g11.a, 5), 1, 3));
  end;
  Mess((Copy(Copy(StringOfChar('q', (g1) and 7), 1, 3), 1, 3) + ((g11.s + g5) + g4)));
  g6 := (g5 > FloatToStr(437.58));
  R15(0, g11);
  Mess('end ' + IntToStr(g1) + ' ' + g4);
end.
