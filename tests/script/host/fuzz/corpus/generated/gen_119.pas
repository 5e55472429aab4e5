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
  g14: Integer;
  g15: ShortInt;
  g16: Word;
  k25: Integer;
  k26: Integer;
  k27: Integer;
  k28: Integer;
  k29: Integer;
  k30: Integer;

function R17(depth: Integer; p18: Integer): Integer;
var
  l19: Integer;
  l20: Word;
  l21: string;
  l22: string;
  l23: string;
begin
  Result := ((StrToIntDef(l23, 73) shr 8) - Trunc(g3));
  if depth > 0 then
  begin
    Result := Result + R17(depth - 1, Ord(cRed));
  end;
  with TFileStream.Create('d24.bin', fmCreate) do
  try
    Write(l21, Length(l21));
  finally
    Free;
  end;
  with TFileStream.Create('d24.bin', fmOpenRead) do
  try
    p18 := Size;
    l21 := StringOfChar('-', Size);
    ReadBuffer(l21, Size);
  finally
    Free;
  end;
  l20 := Pos(g5, Copy(Int64ToStr(Int64(g0)), (StrToIntDef(l23, 14) shr 15), 2));
  Mess(Int64ToStr(Int64(p18)));
  g6 := (StrToIntDef(l23, -14) > g15);
  g15 := l19;
  g9[((GetArrayLength(g10)) and 3) + 1] := StrToIntDef(Copy(StringOfChar('z', (g16) and 7), Round(g3), 8), 606614);
end;

begin
  g0 := R17(1, (g16 shr 0));
  Mess(Copy(Copy(StringOfChar('e', ((g13 - 30)) and 7), (Trunc(g3) - -11), 2), StrToIntDef(FloatToStr((g3 - g3)), 369272), 7));
  if (StrToInt64(IntToStr(Ord(cGray))) > (StrToInt64(IntToStr(g12[((g0) and 1)].b)) mod (Length(UpperCase(g4)) or 1))) then
  begin
    k26 := 0;
    while k26 < 1 do
    begin
      g4 := Copy(IntToStr(R17(3, Length(IntToStr(22)))), 1, 120);
      k26 := k26 + 1;
    end;
    case (((Length(g5) div ((StrToIntDef(g5, 79)) or 1)) - 19)) and 7 of
      3:
      begin
        if not (g14 <= (R17(3, g9[(((67 mod ((34) or 1))) and 3) + 1]) div g9[((3) and 3) + 1])) then
        begin
          Mess((g5 + g5));
        end;
        g6 := (cGreen in g8);
        if Length(g4) < 120 then g4 := g4 + IntToStr(Trunc(g12[((93) and 1)].d));
      end;
      5:
      begin
        g1 := R17(2, Trunc(g3));
      end;
      2:
      begin
        g14 := Trunc(g3);
        g4[StrToIntDef(g5, -583030)] := 'q';
      end;
      4:
      begin
        case (StrToIntDef(Copy(g4, 1, 3), 64)) and 7 of
          2:
          begin
            for k27 := 1 to 1 do
            begin
              g1 := 88;
              g3 := g3;
              g9[((g0) and 3) + 1] := g16;
            end;
            g8 := g8 - [cGreen];
            if Length(g4) < 120 then g4 := g4 + 'x';
          end;
          else
          begin
            try
              g7 := cWhite;
            except
              g5 := ExceptionToString(ExceptionType, ExceptionParam);
            end;
            if Length(g5) < 120 then Insert(Copy(IntToStr(g14), 1, 8), g5, GetArrayLength(g10));
          end;
        end;
      end;
    end;
  end
  else
  begin
    k25 := 0;
    while k25 < 0 do
    begin
      g5 := Copy(g5, 1, 120);
      g11.b := 65535;
      Delete(g4, g9[((Trunc(g3)) and 3) + 1], 0);
      k25 := k25 + 1;
    end;
  end;
  try
    g16 := g16 + 1;
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
    g14 := g14 + 1;
  end;
  for k28 := 3 downto -1 do
  begin
    if Length(g5) > 1 then g5[2] := 'G';
    k29 := 0;
    while k29 < 0 do
    begin
      if Length(g4) < 120 then g4 := g4 + Copy(StringOfChar('m', (R17(3, ((g14 shr 21) * (-3 xor -18)))) and 7), 1, 8);
      k29 := k29 + 1;
    end;
    g8 := g8 - [cGray];
  end;
  k30 := 0;
  repeat
    Delete(g4, (Trunc((g3 + g3)) + Length(g5)), 3);
    g9[((Ord(g7)) and 3) + 1] := Trunc(g3);
    g15 := ((g9[(14)] + GetArrayLength(g10)) - g14);
    k30 := k30 + 1;
  until k30 >= 1;
  Mess('end ' + IntToStr(g14) + ' ' + g5);
end.
