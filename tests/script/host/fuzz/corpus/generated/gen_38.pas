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
  g14: Byte;
  g15: Byte;
  g16: Word;
  k20: Integer;
  k21: Integer;
  k23: Integer;
  k24: Integer;
  k25: Integer;
  k26: Integer;
  k27: Integer;
  k28: Integer;

function R17(p18: Integer): Integer;
var
  l19: Integer;
begin
  Result := GetArrayLength(g10);
  Mess(Int64ToStr(47727847310));
  g6 := (g7 in (g8 * (g8 + [cRed, cRed])));
  g12[(((74 shr 22)) and 1)] := g11;
  Result := 773722;
  Mess(UpperCase(Trim(IntToStr(g11.b))));
end;

begin
  if g6 then
  begin
    g5 := Copy(g5, 1, 120);
    Mess('x y z');
  end
  else
  begin
    g1 := R17(R17(R17(Trunc((26 / 7)))));
    case ((g11.a shr 29)) and 7 of
      6:
      begin
        g8 := g8 + [cGray];
        try
          g15 := (-14 - 96);
          RaiseException(erCustomError, 'boom');
        finally
          k20 := 0;
          repeat
            g7 := cWhite;
            k20 := k20 + 1;
          until k20 >= 1;
        end;
      end;
      3:
      begin
        if (65 <= StrToIntDef(Trim(Int64ToStr(g2)), 14)) then
        begin
          k21 := 0;
          repeat
            g11.s := Copy(g5, 1, 120);
            g5 := Copy(g4, 1, 120);
            g4 := Copy(g5, 1, 120);
            k21 := k21 + 1;
          until k21 >= 1;
        end;
        Mess(Int64ToStr(Int64(g0)));
        g6 := (StrToIntDef(g5, -14) > g14);
      end;
      2:
      begin
        g1 := R17(g13);
      end;
      5:
      begin
        g8 := g8 + [cGray];
      end;
      else
      begin
        g1 := R17(255);
        if GetArrayLength(g10) > 0 then g10[((((g1 + 369272) * -7)) and 255) mod GetArrayLength(g10)] := Pos(LowerCase(g5), g4);
      end;
    end;
  end;
  with TFileStream.Create('d22.bin', fmCreate) do
  try
    Write(g4, Length(g4));
  finally
    Free;
  end;
  with TFileStream.Create('d22.bin', fmOpenRead) do
  try
    g1 := Size;
    g4 := StringOfChar('-', Size);
    ReadBuffer(g4, Size);
  finally
    Free;
  end;
  g15 := g15 + 1;
  if (StrToInt64(IntToStr(Ord(cGray))) > (StrToInt64(IntToStr(g12[((g0) and 1)].b)) mod (Length(UpperCase(g4)) or 1))) then
  begin
    k24 := 0;
    while k24 < 1 do
    begin
      g4 := Copy(IntToStr(R17(Length(IntToStr(22)))), 1, 120);
      k24 := k24 + 1;
    end;
    case (((Length(g5) div ((StrToIntDef(g5, 79)) or 1)) - 19)) and 7 of
      3:
      begin
        if not (g14 <= (R17(g9[(((67 mod ((34) or 1))) and 3) + 1]) div g9[((3) and 3) + 1])) then
        begin
          Mess((g5 + g5));
        end;
        g6 := (cGreen in g8);
        if Length(g4) < 120 then g4 := g4 + IntToStr(Trunc(g12[((93) and 1)].d));
      end;
      5:
      begin
        g1 := R17(Trunc(g3));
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
            for k25 := 1 to 1 do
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
    k23 := 0;
    while k23 < 0 do
    begin
      g5 := Copy(g5, 1, 120);
      g11.b := 65535;
      Delete(g4, g9[((Trunc(g3)) and 3) + 1], 0);
      k23 := k23 + 1;
    end;
  end;
  try
    g16 := g16 + 1;
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
    g14 := g14 + 1;
  end;
  for k26 := 3 downto -1 do
  begin
    if Length(g5) > 1 then g5[2] := 'G';
    k27 := 0;
    while k27 < 0 do
    begin
      if Length(g4) < 120 then g4 := g4 + Copy(StringOfChar('m', (R17(((g14 shr 21) * (-3 xor -18)))) and 7), 1, 8);
      k27 := k27 + 1;
    end;
    g8 := g8 - [cGray];
  end;
  k28 := 0;
  repeat
    Delete(g4, (Trunc((g3 + g3)) + Length(g5)), 3);
    g9[((Ord(g7)) and 3) + 1] := Trunc(g3);
    g15 := ((g9[(14)] + GetArrayLength(g10)) - g14);
    k28 := k28 + 1;
  until k28 >= 1;
  g12[((g14) and 1)] := g11;
  g5 := Copy(Int64ToStr(StrToInt64(IntToStr(g16))), 1, 120);
  g15 := g15 + 1;
  g9[(Length(g5))] := ((g13 shr 22) shl 13);
  Mess('end ' + IntToStr(g1) + ' ' + g4);
end.
