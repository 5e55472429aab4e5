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
  g14: Cardinal;
  k22: Integer;
  k23: Integer;

function R15(depth: Integer): Integer;
var
  l16: Integer;
  l17: Cardinal;
  l18: string;
  l19: Word;
  l20: SmallInt;
begin
  Result := StrToIntDef(g5, 73);
  if depth > 0 then
  begin
    Result := Result - R15(depth - 1);
  end;
  g12[(((-356060 mod ((StrToIntDef(l18, 11)) or 1))) and 1)] := g11;
  g7 := cBlue;
end;

begin
  if Length(g5) < 120 then Insert(Copy(LowerCase(FloatToStr((g14 / 2))), 1, 8), g5, StrToIntDef(g12[((g0) and 1)].s, 293349));
  try
    with TFileStream.Create('d21.bin', fmCreate) do
    try
      Write(g5, Length(g5));
    finally
      Free;
    end;
    with TFileStream.Create('d21.bin', fmOpenRead) do
    try
      g0 := Size;
      g5 := StringOfChar('-', Size);
      ReadBuffer(g5, Size);
    finally
      Free;
    end;
    g0 := R15(2);
    for k22 := 1 to 4 do
    begin
      g11.b := (25 * 88);
    end;
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
    if (Int64(Trunc((0 / 2))) > StrToInt64(IntToStr(Trunc(133.19)))) then
    begin
      k23 := 0;
      while k23 < 0 do
      begin
        g1 := Round(g3);
        k23 := k23 + 1;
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
    g1 := R15(0);
    g14 := R15(1);
    Mess(IntToStr(Ord(cGreen)));
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  if Length(g5) < 120 then Insert(Copy((StringOfChar('v', ((Ord(g7) - Round(g3))) and 7) + Int64ToStr(g2)), 1, 8), g5, g9[(((R15(3) or R15(3))) and 3) + 1]);
  Mess('end ' + IntToStr(g0) + ' ' + g5);
end.
