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
  g14: Integer;
  g15: SmallInt;
  k51: Integer;

function R16(p17: Integer; var p18: string; p19: Integer): Integer;
var
  l20: Integer;
begin
  Result := 74;
  g3 := Sin(((StrToIntDef(g4, 7) + g11.b) / 3));
end;

procedure R21(depth: Integer; p22: Int64; var p23: string; p24: Integer);
var
  l25: Integer;
  l26: Byte;
  k27: Integer;
  k28: Integer;
begin
  if depth > 0 then
  begin
    R21(depth - 1, -661185016, p23, g14);
  end;
  case ((g11.a shr 29)) and 7 of
    6:
    begin
      g8 := g8 + [cGray];
      try
        g0 := ((74 shr 27) - 96);
      except
        g4 := ExceptionToString(ExceptionType, ExceptionParam);
      end;
    end;
    2:
    begin
      case (Ord(cRed)) and 7 of
        3:
        begin
          for k27 := -1 to 0 do
          begin
            g0 := (g13 - depth);
            g6 := g6;
          end;
        end;
        5:
        begin
          l25 := R16(-32768, g4, g15);
          g6 := (StrToIntDef(g5, -14) > p24);
          if Length(g4) > 1 then g4[2] := 'Y';
        end;
      end;
      for k28 := 1 to 4 do
      begin
        g11.b := (25 * 88);
      end;
      try
        g15 := R16((l26 shr 0), g4, l25);
        case (Trunc(g3)) and 7 of
          1:
          begin
            g4 := Copy(p23, 1, 120);
            Mess('x y z');
          end;
        end;
        with TFileStream.Create('d29.bin', fmCreate) do
        try
          Write(g5, Length(g5));
        finally
          Free;
        end;
        with TFileStream.Create('d29.bin', fmOpenRead) do
        try
          g1 := Size;
          g5 := StringOfChar('-', Size);
          ReadBuffer(g5, Size);
        finally
          Free;
        end;
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
        if Length(g5) < 120 then Insert(Copy('abc', 1, 8), g5, g12[(((g0 div ((69) or 1))) and 1)].b);
      end;
    end;
    3:
    begin
      g2 := g2;
      if Length(g4) < 120 then Insert(Copy(Int64ToStr(StrToInt64(IntToStr(Ord(g7)))), 1, 8), g4, p24);
      try
        try
          g8 := g8 + [cRed];
        finally
          if Length(g4) > 1 then g4[2] := 'P';
        end;
      except
        g4 := ExceptionToString(ExceptionType, ExceptionParam);
        g11.b := R16(78, p23, g0);
      end;
    end;
    1:
    begin
      Delete(g4, Pos(Copy(StringOfChar('s', (53) and 7), g9[((8) and 3) + 1], 0), (FloatToStr(g3) + IntToStr(g14))), 3);
    end;
    else
    begin
      Mess((FloatToStr(Cos(g3)) + IntToStr((69 + g13))));
    end;
  end;
  g8 := g8 + [cGray];
end;

function R30(var p31: TRec; p32: Int64): Integer;
var
  l33: Integer;
begin
  Result := StrToIntDef(g5, 88);
  l33 := R16(GetArrayLength(g10), g5, Trunc(g3));
  g3 := g3;
  g8 := g8 + [cGray];
end;

function R34(depth: Integer; var p35: Integer; var p36: TRec; p37: Int64): Integer;
var
  l38: Integer;
  l39: Word;
  l40: string;
  l41: Word;
  l42: ShortInt;
begin
  Result := StrToIntDef(IntToStr((g13 shl 12)), -2147483647);
  if depth > 0 then
  begin
    Result := Result + R34(depth - 1, g14, p36, -2784957175);
  end;
  try
    if Length(g5) < 120 then g5 := g5 + 'x';
    SetArrayLength(g10, (6) and 7);
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  g8 := g8 - [cWhite];
  with TFileStream.Create('d43.bin', fmCreate) do
  try
    Write(g5, Length(g5));
  finally
    Free;
  end;
  with TFileStream.Create('d43.bin', fmOpenRead) do
  try
    g0 := Size;
    g5 := StringOfChar('-', Size);
    ReadBuffer(g5, Size);
  finally
    Free;
  end;
  try
    R21(2, StrToInt64(IntToStr(Trunc(g3))), g4, (Round(g3) + (g13 mod ((p35) or 1))));
  finally
    l39 := R30(g11, StrToInt64(IntToStr(95)));
  end;
end;

procedure R44(var p45: TRec; var p46: Integer);
var
  l47: Integer;
  l48: Integer;
  l49: Byte;
  l50: string;
begin
  g4[((30 shr 21) + ((Length(g5) xor (g15 mod ((-848447) or 1))) - -128))] := 'q';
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
  g0 := g0 + 1;
  g14 := g14 + 1;
  g9[(Length(g5))] := ((g1 shr 22) shl 13);
  for k51 := -1 to -1 do
  begin
    g2 := ((Int64(95) mod ((21 - g15) or 1)) mod (StrToIntDef(FloatToStr(g3), 17) or 1));
    Mess(Copy(Copy(g4, g11.a, 5), 1, 3));
  end;
  Mess('end ' + IntToStr(g0) + ' ' + g5);
end.
