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
  g14: ShortInt;
  g15: Word;
  k24: Integer;
  k25: Integer;
  k26: Integer;
  k27: Integer;
  k28: Integer;
  k29: Integer;

function R16(depth: Integer; p17: Integer): Integer;
var
  l18: Integer;
  l19: Word;
  l20: string;
  l21: string;
  l22: string;
begin
  Result := ((StrToIntDef(l22, 73) shr 8) - Trunc(g3));
  if depth > 0 then
  begin
    Result := Result + R16(depth - 1, Ord(cRed));
  end;
  with TFileStream.Create('d23.bin', fmCreate) do
  try
    Write(l20, Length(l20));
  finally
    Free;
  end;
  with TFileStream.Create('d23.bin', fmOpenRead) do
  try
    g13 := Size;
    l20 := StringOfChar('-', Size);
    ReadBuffer(l20, Size);
  finally
    Free;
  end;
  l18 := Pos(g5, Copy(Int64ToStr(Int64(depth)), (StrToIntDef(l22, 14) shr 15), 2));
  Mess(Int64ToStr(Int64(g0)));
  g6 := (StrToIntDef(l22, -14) > Result);
  g1 := l18;
  g9[((GetArrayLength(g10)) and 3) + 1] := StrToIntDef(Copy(StringOfChar('z', (depth) and 7), Round(g3), 8), 606614);
end;

begin
  g1 := R16(1, (g13 shr 0));
  Mess(Copy(Copy(StringOfChar('e', ((g14 - 30)) and 7), (Trunc(g3) - -11), 2), StrToIntDef(FloatToStr((g3 - g3)), 369272), 7));
  if (StrToInt64(IntToStr(Ord(cGray))) > (StrToInt64(IntToStr(g12[((g0) and 1)].b)) mod (Length(UpperCase(g4)) or 1))) then
  begin
    k25 := 0;
    while k25 < 1 do
    begin
      g4 := Copy(IntToStr(R16(3, Length(IntToStr(22)))), 1, 120);
      k25 := k25 + 1;
    end;
    case (((Length(g5) div ((StrToIntDef(g5, 79)) or 1)) - 19)) and 7 of
      3:
      begin
        if not (g0 <= (R16(3, g9[(((67 mod ((34) or 1))) and 3) + 1]) div g9[((3) and 3) + 1])) then
        begin
          Mess((g5 + g5));
        end;
        g6 := (cGreen in g8);
        if Length(g4) < 120 then g4 := g4 + IntToStr(Trunc(g12[((93) and 1)].d));
      end;
      5:
      begin
        g14 := R16(2, Trunc(g3));
      end;
      2:
      begin
        g13 := Trunc(g3);
        g4[StrToIntDef(g5, -583030)] := 'q';
      end;
      4:
      begin
        case (StrToIntDef(Copy(g4, 1, 3), 64)) and 7 of
          2:
          begin
            for k26 := 1 to 1 do
            begin
              g0 := 88;
              g3 := g3;
              g9[((g0) and 3) + 1] := g0;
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
    k24 := 0;
    while k24 < 0 do
    begin
      g5 := Copy(g5, 1, 120);
      g11.b := 65535;
      Delete(g4, g9[((Trunc(g3)) and 3) + 1], 0);
      k24 := k24 + 1;
    end;
  end;
  try
    g13 := g13 + 1;
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
    g1 := g1 + 1;
  end;
  for k27 := 3 downto -1 do
  begin
    if Length(g5) > 1 then g5[2] := 'G';
    k28 := 0;
    while k28 < 0 do
    begin
      if Length(g4) < 120 then g4 := g4 + Copy(StringOfChar('m', (R16(3, ((g13 shr 21) * (-3 xor -18)))) and 7), 1, 8);
      k28 := k28 + 1;
    end;
    g8 := g8 - [cGray];
  end;
  k29 := 0;
  repeat
    Delete(g4, (Trunc((g3 + g3)) + Length(g5)), 3);
    g9[((Ord(g7)) and 3) + 1] := Trunc(g3);
    g14 := ((g9[(14)] + GetArrayLength(g10)) - g15);
    k29 := k29 + 1;
  until k29 >= 1;
  Mess('end ' + IntToStr(g13) + ' ' + g5);
end.
