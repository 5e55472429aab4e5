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
  g14: Byte;
  g15: Cardinal;
  g16: ShortInt;
  k32: Integer;
  k33: Integer;

procedure R17;
var
  l18: Integer;
  l19: ShortInt;
begin
  g14 := g14 + 1;
end;

procedure R20(depth: Integer);
var
  l21: Integer;
  l22: Word;
  l23: SmallInt;
  l24: string;
  l25: string;
begin
  if depth > 0 then
  begin
    R20(depth - 1);
    R20(depth - 1);
  end;
  l22 := l22 + 1;
  g8 := g8 + [cGray];
  try
    g1 := ((Length(g5) shr 27) - 96);
  except
    l25 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  l22 := Ord(cRed);
end;

function R26(depth: Integer): Integer;
var
  l27: Integer;
  l28: SmallInt;
  l29: Word;
begin
  Result := (StrToIntDef(FloatToStr(g3), 14) div ((2147483647) or 1));
  if depth > 0 then
  begin
    Result := Result + R26(depth - 1);
    Result := Result + R26(depth - 1);
  end;
  R20(1);
  with TMemoryStream.Create do
  try
    Write(g5, Length(g5));
    Position := 0;
    depth := Size;
    g5 := StringOfChar(' ', (Result) and 7);
    depth := Read(g5, Length(g5));
  finally
    Free;
  end;
  R17;
end;

begin
  try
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
    R20(0);
    for k32 := 1 to 4 do
    begin
      g11.b := (25 * 88);
    end;
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
    if (Int64(Trunc((0 / 2))) > StrToInt64(IntToStr(Trunc(133.19)))) then
    begin
      k33 := 0;
      while k33 < 0 do
      begin
        g14 := Round(g3);
        k33 := k33 + 1;
      end;
      g15 := g15 + 1;
      g3 := 111.85;
    end;
  end;
  try
    g5 := Copy(g5, 1, 120);
    g11.b := 65535;
    Delete(g4, g9[((Round(Sqrt(g3))) and 3) + 1], 0);
  finally
    g11.a := Pos(IntToStr((13 - 19)), (IntToStr(22) + Copy(g5, 1, 3)));
  end;
  try
    g15 := R26(1);
    case (78) and 7 of
      0:
      begin
        Mess((StringOfChar('t', (g1) and 7) + Int64ToStr(g2)));
      end;
      7:
      begin
        try
          g2 := (g2 mod (-18 or 1));
          g8 := g8 - [cWhite];
          if Length(g5) < 120 then Insert(Copy(StringOfChar('p', (62) and 7), 1, 8), g5, Ord(g7));
          RaiseException(erCustomError, 'boom');
        except
          g4 := ExceptionToString(ExceptionType, ExceptionParam);
          if Length(g4) < 120 then g4 := g4 + IntToStr(Trunc(g3));
        end;
      end;
      2:
      begin
        g8 := [cRed];
        g13 := (GetArrayLength(g10) div (((-12 mod ((g14) or 1))) or 1));
        g8 := g8 + [cGray];
      end;
    end;
    g2 := g2;
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
    RaiseLastException;
  end;
  g13 := g1;
  Mess('end ' + IntToStr(g0) + ' ' + g5);
end.
