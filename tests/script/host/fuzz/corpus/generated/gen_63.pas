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
  g14: SmallInt;
  g15: Integer;
  g16: SmallInt;
  k52: Integer;

function R17(p18: Integer; var p19: string; p20: Integer): Integer;
var
  l21: Integer;
begin
  Result := 74;
  g3 := Sin(((StrToIntDef(g4, 7) + g11.b) / 3));
end;

procedure R22(depth: Integer; p23: Int64; var p24: string; p25: Integer);
var
  l26: Integer;
  l27: Byte;
  k28: Integer;
  k29: Integer;
begin
  if depth > 0 then
  begin
    R22(depth - 1, -661185016, p24, g15);
  end;
  case ((g11.a shr 29)) and 7 of
    6:
    begin
      g8 := g8 + [cGray];
      try
        g1 := ((74 shr 27) - 96);
      except
        g4 := ExceptionToString(ExceptionType, ExceptionParam);
      end;
    end;
    2:
    begin
      case (Ord(cRed)) and 7 of
        3:
        begin
          for k28 := -1 to 0 do
          begin
            l26 := (l27 - g15);
            g6 := g6;
          end;
        end;
        5:
        begin
          g0 := R17(-32768, g4, g13);
          g6 := (StrToIntDef(g5, -14) > p25);
          if Length(g4) > 1 then g4[2] := 'Y';
        end;
      end;
      for k29 := 1 to 4 do
      begin
        g11.b := (25 * 88);
      end;
      try
        p25 := R17((p25 shr 0), g4, g0);
        case (Trunc(g3)) and 7 of
          1:
          begin
            g4 := Copy(p24, 1, 120);
            Mess('x y z');
          end;
        end;
        with TFileStream.Create('d30.bin', fmCreate) do
        try
          Write(g5, Length(g5));
        finally
          Free;
        end;
        with TFileStream.Create('d30.bin', fmOpenRead) do
        try
          g1 := Size;
          g5 := StringOfChar('-', Size);
          ReadBuffer(g5, Size);
        finally
          Free;
        end;
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
        if Length(g5) < 120 then Insert(Copy('abc', 1, 8), g5, g12[(((depth div ((69) or 1))) and 1)].b);
      end;
    end;
    3:
    begin
      g2 := g2;
      if Length(g4) < 120 then Insert(Copy(Int64ToStr(StrToInt64(IntToStr(Ord(g7)))), 1, 8), g4, g15);
      try
        try
          g8 := g8 + [cRed];
        finally
          if Length(g4) > 1 then g4[2] := 'P';
        end;
      except
        g4 := ExceptionToString(ExceptionType, ExceptionParam);
        g11.b := R17(78, p24, g1);
      end;
    end;
    1:
    begin
      Delete(g4, Pos(Copy(StringOfChar('s', (53) and 7), g9[((8) and 3) + 1], 0), (FloatToStr(g3) + IntToStr(g14))), 3);
    end;
    else
    begin
      Mess((FloatToStr(Cos(g3)) + IntToStr((69 + g15))));
    end;
  end;
  g8 := g8 + [cGray];
end;

function R31(var p32: TRec; p33: Int64): Integer;
var
  l34: Integer;
begin
  Result := StrToIntDef(g5, 88);
  Result := R17(GetArrayLength(g10), g5, Trunc(g3));
  g3 := g3;
  g8 := g8 + [cGray];
end;

function R35(depth: Integer; var p36: Integer; var p37: TRec; p38: Int64): Integer;
var
  l39: Integer;
  l40: Word;
  l41: string;
  l42: Word;
  l43: ShortInt;
begin
  Result := StrToIntDef(IntToStr((g16 shl 12)), -2147483647);
  if depth > 0 then
  begin
    Result := Result + R35(depth - 1, g15, p37, -2784957175);
  end;
  try
    if Length(g5) < 120 then g5 := g5 + 'x';
    SetArrayLength(g10, (6) and 7);
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  g8 := g8 - [cWhite];
  with TFileStream.Create('d44.bin', fmCreate) do
  try
    Write(g5, Length(g5));
  finally
    Free;
  end;
  with TFileStream.Create('d44.bin', fmOpenRead) do
  try
    g0 := Size;
    g5 := StringOfChar('-', Size);
    ReadBuffer(g5, Size);
  finally
    Free;
  end;
  try
    R22(2, StrToInt64(IntToStr(Trunc(g3))), g4, (Round(g3) + (l39 mod ((depth) or 1))));
  finally
    l39 := R31(g11, StrToInt64(IntToStr(95)));
  end;
end;

procedure R45(var p46: TRec; var p47: Integer);
var
  l48: Integer;
  l49: Integer;
  l50: Byte;
  l51: string;
begin
  g4[((30 shr 21) + ((Length(g5) xor (p47 mod ((-848447) or 1))) - -128))] := 'q';
  g8 := g8 - [cGray];
end;

begin
  g8 := g8 - [cWhite];
  Delete(g4, (Trunc((-3.38 * g12[((5) and 1)].d)) + Length(g5)), 3);
  g3 := g11.d;
  g12[((GetArrayLength(g10)) and 1)] := g11;
  if (g3 > (Sqrt(g3) / g11.d)) then
  begin
    Mess(g4);
  end;
  g16 := g16 + 1;
  g15 := g15 + 1;
  g9[(Length(g5))] := ((g13 shr 22) shl 13);
  for k52 := -1 to -1 do
  begin
    g2 := ((Int64(95) mod ((21 - g1) or 1)) mod (StrToIntDef(FloatToStr(g3), 17) or 1));
    Mess(Copy(Copy(g4, g11.a, 5), 1, 3));
  end;
  Mess('end ' + IntToStr(g0) + ' ' + g5);
end.
