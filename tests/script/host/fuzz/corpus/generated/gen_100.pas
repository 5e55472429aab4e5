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
  k25: Integer;

function R14: Integer;
var
  l15: Integer;
  l16: Word;
  l17: string;
  l18: ShortInt;
begin
  Result := (g11.a + -7);
  g1 := g1 + 1;
  g8 := g8 + [cGray];
  try
    Result := ((Length(l17) shr 27) - 96);
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  Result := Ord(cRed);
end;

function R19(depth: Integer): Integer;
var
  l20: Integer;
  l21: SmallInt;
  l22: Word;
begin
  Result := (StrToIntDef(FloatToStr(g3), 14) div ((2147483647) or 1));
  if depth > 0 then
  begin
    Result := Result + R19(depth - 1);
    Result := Result + R19(depth - 1);
  end;
  g0 := R14;
  with TMemoryStream.Create do
  try
    Write(g5, Length(g5));
    Position := 0;
    Result := Size;
    g5 := StringOfChar(' ', (l21) and 7);
    g13 := Read(g5, Length(g5));
  finally
    Free;
  end;
  g0 := R14;
end;

begin
  try
    with TFileStream.Create('d24.bin', fmCreate) do
    try
      Write(g5, Length(g5));
    finally
      Free;
    end;
    with TFileStream.Create('d24.bin', fmOpenRead) do
    try
      g0 := Size;
      g5 := StringOfChar('-', Size);
      ReadBuffer(g5, Size);
    finally
      Free;
    end;
    g13 := R14;
    g9[((25) and 3) + 1] := StrToIntDef(Copy(IntToStr(g13), Round(g3), 8), 606614);
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
    if (Int64(Trunc((0 / 2))) > StrToInt64(IntToStr(Trunc(133.19)))) then
    begin
      k25 := 0;
      while k25 < 0 do
      begin
        g0 := Round(g3);
        k25 := k25 + 1;
      end;
      g1 := g1 + 1;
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
    g1 := R14;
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
        g13 := (GetArrayLength(g10) div (((-12 mod ((g0) or 1))) or 1));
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
