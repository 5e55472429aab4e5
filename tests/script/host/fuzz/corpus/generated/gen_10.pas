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
  g14: SmallInt;
  k25: Integer;
  k28: Integer;

function R15(depth: Integer; var p16: string): Integer;
var
  l17: Integer;
  l18: SmallInt;
  l19: Byte;
begin
  Result := g14;
  if depth > 0 then
  begin
    Result := Result xor R15(depth - 1, p16);
  end;
  l19 := l19 + 1;
  g1 := 22;
  g8 := g8 - [cGreen];
  try
    g2 := 9581667084;
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  Mess(Int64ToStr(47727847310));
end;

procedure R20(depth: Integer; p21: Double; p22: Integer; var p23: Integer);
var
  l24: Integer;
begin
  if depth > 0 then
  begin
    R20(depth - 1, g3, g9[((R15(0, g5)) and 3) + 1], g13);
    R20(depth - 1, ((g0 div ((g1) or 1)) / 3), 773722, l24);
  end;
  if ((-307.76 + (GetArrayLength(g10) / 2)) >= g11.d) then
  begin
    p23 := R15(3, g5);
  end;
end;

begin
  for k25 := 0 to 4 do
  begin
    with TMemoryStream.Create do
    try
      Write(g5, Length(g5));
      Position := 1;
      g13 := Size;
      g5 := StringOfChar(' ', (GetArrayLength(g10)) and 7);
      g1 := Read(g5, Length(g5));
    finally
      Free;
    end;
    g8 := g8 + [cGray];
    try
      g0 := ((74 shr 27) - 96);
    except
      g5 := ExceptionToString(ExceptionType, ExceptionParam);
    end;
  end;
  g1 := Ord(cRed);
  g12[(((R15(1, g4) mod ((StrToIntDef(g5, 11)) or 1))) and 1)] := g11;
  g7 := cBlue;
  g6 := (g3 > g12[((-32768) and 1)].d);
  g13 := R15(2, g4);
  g0 := R15(0, g5);
  try
    with TFileStream.Create('d27.bin', fmCreate) do
    try
      Write(g5, Length(g5));
    finally
      Free;
    end;
    with TFileStream.Create('d27.bin', fmOpenRead) do
    try
      g0 := Size;
      g5 := StringOfChar('-', Size);
      ReadBuffer(g5, Size);
    finally
      Free;
    end;
    g0 := R15(2, g4);
    g9[((25) and 3) + 1] := StrToIntDef(Copy(IntToStr(g0), Round(g3), 8), 606614);
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
    if (Int64(Trunc((0 / 2))) > StrToInt64(IntToStr(Trunc(133.19)))) then
    begin
      k28 := 0;
      while k28 < 0 do
      begin
        g1 := Round(g3);
        k28 := k28 + 1;
      end;
      g0 := g0 + 1;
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
    g0 := R15(0, g5);
    case (78) and 7 of
      0:
      begin
        Mess((StringOfChar('t', (g14) and 7) + Int64ToStr(g2)));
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
        g0 := (GetArrayLength(g10) div (((-12 mod ((g14) or 1))) or 1));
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
