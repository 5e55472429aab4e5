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
  g14: Cardinal;
  k25: Integer;
  k28: Integer;

procedure R15(p16: Double; p17: Int64; var p18: string);
var
  l19: Integer;
  l20: Integer;
  l21: ShortInt;
  l22: Word;
  k23: Integer;
begin
  for k23 := 0 to 4 do
  begin
    with TMemoryStream.Create do
    try
      Write(g4, Length(g4));
      Position := 1;
      l20 := Size;
      g4 := StringOfChar(' ', (GetArrayLength(g10)) and 7);
      g1 := Read(g4, Length(g4));
    finally
      Free;
    end;
    g8 := g8 + [cGray];
    try
      g0 := ((74 shr 27) - 96);
    except
      g4 := ExceptionToString(ExceptionType, ExceptionParam);
    end;
  end;
  g1 := Ord(cRed);
end;

begin
  k25 := 0;
  repeat
    case (StrToIntDef(IntToStr(2147483647), 56)) and 7 of
      1:
      begin
        if Length(g4) > 1 then g4[2] := 'C';
        g8 := g8 - [cGreen];
      end;
      3:
      begin
        with TMemoryStream.Create do
        try
          Write(g5, Length(g5));
          Position := 0;
          g1 := Size;
          g5 := StringOfChar(' ', (g0) and 7);
          k25 := Read(g5, Length(g5));
        finally
          Free;
        end;
        R15(224.96, StrToInt64(IntToStr(Ord(cWhite))), g4);
      end;
      2:
      begin
        with TStringList.Create do
        try
          Add(Int64ToStr((g2 + g2)));
          Add(g4);
          Sorted := True;
          SaveToFile('f27.txt');
          LoadFromFile('f27.txt');
          g4 := Copy(CommaText + IntToStr(Count), 1, 120);
        finally
          Free;
        end;
        g11.b := (25 * 88);
      end;
    end;
    g8 := g8 - [cBlue];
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
    k25 := k25 + 1;
  until k25 >= 1;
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
  g8 := g8;
  if GetArrayLength(g10) > 0 then g10[(((StrToIntDef('-7', 77) mod ((Length((g4 + FloatToStr(g3)))) or 1))) and 255) mod GetArrayLength(g10)] := 65535;
  g9[((78) and 3) + 1] := Pos(IntToStr(((-8 mod ((79) or 1)) - 19)), ('abc' + Copy((g5 + g5), 1, 3)));
  if (Int64(g14) > (StrToInt64(IntToStr(Round(g3))) - (g2 mod (-18 or 1)))) then
  begin
    Mess((Trim(StringOfChar('d', (-10) and 7)) + Int64ToStr(g2)));
  end;
  g2 := ((Int64(GetArrayLength(g10)) mod (Ord(g7) or 1)) * StrToInt64(IntToStr((g14 + Trunc(g3)))));
  g6 := (cGray in g8);
  try
    R15(g3, Int64((-12 mod ((g14) or 1))), g4);
    g11.a := g1;
    RaiseException(erCustomError, 'custom');
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
    Mess(Copy(g11.s, 1, 3));
  end;
  try
    g12[(((5 + 63)) and 1)].a := g0;
    try
      g11.d := g3;
    except
      g4 := ExceptionToString(ExceptionType, ExceptionParam);
    end;
    g8 := ((g8 - (g8 * g8)) + g8);
    RaiseException(erCustomError, 'boom');
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  Mess('end ' + IntToStr(g1) + ' ' + g5);
end.
