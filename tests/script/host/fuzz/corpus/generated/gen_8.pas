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
  g13: Word;
  g14: ShortInt;
  g15: Integer;
  g16: SmallInt;
  k27: Integer;
  k30: Integer;

function R17(depth: Integer; var p18: string): Integer;
var
  l19: Integer;
  l20: SmallInt;
  l21: Byte;
begin
  Result := g13;
  if depth > 0 then
  begin
    Result := Result xor R17(depth - 1, p18);
  end;
  g1 := g1 + 1;
  l21 := 22;
  g8 := g8 - [cGreen];
  try
    g2 := 9581667084;
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  Mess(Int64ToStr(47727847310));
end;

procedure R22(depth: Integer; p23: Double; p24: Integer; var p25: Integer);
var
  l26: Integer;
begin
  if depth > 0 then
  begin
    R22(depth - 1, g3, g9[((R17(0, g5)) and 3) + 1], g15);
    R22(depth - 1, ((depth div ((g14) or 1)) / 3), 773722, l26);
  end;
  if ((-307.76 + (GetArrayLength(g10) / 2)) >= g11.d) then
  begin
    p24 := R17(3, g5);
  end;
end;

begin
  for k27 := 0 to 4 do
  begin
    with TMemoryStream.Create do
    try
      Write(g5, Length(g5));
      Position := 1;
      g15 := Size;
      g5 := StringOfChar(' ', (GetArrayLength(g10)) and 7);
      g1 := Read(g5, Length(g5));
    finally
      Free;
    end;
    g8 := g8 + [cGray];
    try
      g15 := ((74 shr 27) - 96);
    except
      g5 := ExceptionToString(ExceptionType, ExceptionParam);
    end;
  end;
  g1 := Ord(cRed);
  g12[(((R17(1, g4) mod ((StrToIntDef(g5, 11)) or 1))) and 1)] := g11;
  g7 := cBlue;
  g6 := (g3 > g12[((-32768) and 1)].d);
  g0 := R17(2, g4);
  g15 := R17(0, g5);
  try
    with TFileStream.Create('d29.bin', fmCreate) do
    try
      Write(g5, Length(g5));
    finally
      Free;
    end;
    with TFileStream.Create('d29.bin', fmOpenRead) do
    try
      g0 := Size;
      g5 := StringOfChar('-', Size);
      ReadBuffer(g5, Size);
    finally
      Free;
    end;
    g13 := R17(2, g4);
    g9[((25) and 3) + 1] := StrToIntDef(Copy(IntToStr(g13), Round(g3), 8), 606614);
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
    if (Int64(Trunc((0 / 2))) > StrToInt64(IntToStr(Trunc(133.19)))) then
    begin
      k30 := 0;
      while k30 < 0 do
      begin
        g14 := Round(g3);
        k30 := k30 + 1;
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
    g15 := R17(0, g5);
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
