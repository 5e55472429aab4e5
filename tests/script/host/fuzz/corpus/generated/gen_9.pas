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
  g14: Integer;
  g15: SmallInt;
  k26: Integer;
  k29: Integer;

function R16(depth: Integer; var p17: string): Integer;
var
  l18: Integer;
  l19: SmallInt;
  l20: Byte;
begin
  Result := g1;
  if depth > 0 then
  begin
    Result := Result xor R16(depth - 1, p17);
  end;
  g15 := g15 + 1;
  l18 := 22;
  g8 := g8 - [cGreen];
  try
    g2 := 9581667084;
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  Mess(Int64ToStr(47727847310));
end;

procedure R21(depth: Integer; p22: Double; p23: Integer; var p24: Integer);
var
  l25: Integer;
begin
  if depth > 0 then
  begin
    R21(depth - 1, g3, g9[((R16(0, g5)) and 3) + 1], g14);
    R21(depth - 1, ((p24 div ((p23) or 1)) / 3), 773722, l25);
  end;
  if ((-307.76 + (GetArrayLength(g10) / 2)) >= g11.d) then
  begin
    g14 := R16(3, g5);
  end;
end;

begin
  for k26 := 0 to 4 do
  begin
    with TMemoryStream.Create do
    try
      Write(g5, Length(g5));
      Position := 1;
      g14 := Size;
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
  g15 := Ord(cRed);
  g12[(((R16(1, g4) mod ((StrToIntDef(g5, 11)) or 1))) and 1)] := g11;
  g7 := cBlue;
  g6 := (g3 > g12[((-32768) and 1)].d);
  g14 := R16(2, g4);
  g1 := R16(0, g5);
  try
    with TFileStream.Create('d28.bin', fmCreate) do
    try
      Write(g5, Length(g5));
    finally
      Free;
    end;
    with TFileStream.Create('d28.bin', fmOpenRead) do
    try
      g0 := Size;
      g5 := StringOfChar('-', Size);
      ReadBuffer(g5, Size);
    finally
      Free;
    end;
    g14 := R16(2, g4);
    g9[((25) and 3) + 1] := StrToIntDef(Copy(IntToStr(g13), Round(g3), 8), 606614);
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
    if (Int64(Trunc((0 / 2))) > StrToInt64(IntToStr(Trunc(133.19)))) then
    begin
      k29 := 0;
      while k29 < 0 do
      begin
        g15 := Round(g3);
        k29 := k29 + 1;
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
    g13 := R16(0, g5);
    case (78) and 7 of
      0:
      begin
        Mess((StringOfChar('t', (g0) and 7) + Int64ToStr(g2)));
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
        g13 := (GetArrayLength(g10) div (((-12 mod ((g13) or 1))) or 1));
        g8 := g8 + [cGray];
      end;
    end;
    g2 := g2;
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
    RaiseLastException;
  end;
  g0 := g0;
  Mess('end ' + IntToStr(g0) + ' ' + g5);
end.
