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
  k21: Integer;
  k22: Integer;

function R14(depth: Integer): Integer;
var
  l15: Integer;
  l16: Cardinal;
  l17: string;
  l18: Word;
  l19: SmallInt;
begin
  Result := StrToIntDef(g5, 73);
  if depth > 0 then
  begin
    Result := Result - R14(depth - 1);
  end;
  g12[(((-356060 mod ((StrToIntDef(l17, 11)) or 1))) and 1)] := g11;
  g7 := cBlue;
end;

begin
  if Length(g5) < 120 then Insert(Copy(LowerCase(FloatToStr((g0 / 2))), 1, 8), g5, StrToIntDef(g12[((g1) and 1)].s, 293349));
  try
    with TFileStream.Create('d20.bin', fmCreate) do
    try
      Write(g5, Length(g5));
    finally
      Free;
    end;
    with TFileStream.Create('d20.bin', fmOpenRead) do
    try
      g0 := Size;
      g5 := StringOfChar('-', Size);
      ReadBuffer(g5, Size);
    finally
      Free;
    end;
    g1 := R14(2);
    for k21 := 1 to 4 do
    begin
      g11.b := (25 * 88);
    end;
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
    if (Int64(Trunc((0 / 2))) > StrToInt64(IntToStr(Trunc(133.19)))) then
    begin
      k22 := 0;
      while k22 < 0 do
      begin
        g0 := Round(g3);
        k22 := k22 + 1;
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
    g13 := R14(0);
    g1 := R14(1);
    Mess(IntToStr(Ord(cGreen)));
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  if Length(g5) < 120 then Insert(Copy((StringOfChar('v', ((Ord(g7) - Round(g3))) and 7) + Int64ToStr(g2)), 1, 8), g5, g9[(((R14(3) or R14(3))) and 3) + 1]);
  Mess('end ' + IntToStr(g1) + ' ' + g5);
end.
