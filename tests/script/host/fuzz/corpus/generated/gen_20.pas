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
  g15: Integer;
  g16: SmallInt;
  k44: Integer;
  k45: Integer;
  k46: Integer;

procedure R17(p18: string; var p19: TRec);
var
  l20: Integer;
begin
  case (22) and 7 of
    7:
    begin
      try
        g2 := 9581667084;
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
      end;
    end;
    0:
    begin
      g4 := Copy(Copy(g4, Round(p19.d), 5), 1, 120);
    end;
    else
    begin
      g3 := -107.95;
    end;
  end;
end;

function R21(p22: Integer; var p23: TRec; p24: Integer): Integer;
var
  l25: Integer;
  l26: Integer;
  l27: string;
begin
  Result := g9[(((StrToIntDef(g4, 66) and g11.b)) and 3) + 1];
  g7 := cWhite;
end;

procedure R28(p29: Int64; p30: Integer);
var
  l31: Integer;
  l32: ShortInt;
begin
  g4[(g11.a + -7)] := 'q';
  if Length(g4) < 120 then g4 := g4 + IntToStr(R21(-399621, g11, GetArrayLength(g10)));
  g4 := Copy(g12[((Length(IntToStr((g15 shr 8)))) and 1)].s, 1, 120);
end;

procedure R33(p34: Integer);
var
  l35: Integer;
  l36: SmallInt;
begin
  with TFileStream.Create('d37.bin', fmCreate) do
  try
    Write(g5, Length(g5));
  finally
    Free;
  end;
  with TFileStream.Create('d37.bin', fmOpenRead) do
  try
    l35 := Size;
    g5 := StringOfChar('-', Size);
    ReadBuffer(g5, Size);
  finally
    Free;
  end;
  l35 := Pos(g4, Copy(Int64ToStr(Int64(g1)), (StrToIntDef(g4, 14) shr 15), 2));
  Mess(Int64ToStr(Int64(g0)));
  g6 := (StrToIntDef(g4, -14) > p34);
  g1 := g16;
  g9[((GetArrayLength(g10)) and 3) + 1] := StrToIntDef(Copy(StringOfChar('z', (g15) and 7), Round(g3), 8), 606614);
end;

function R38(var p39: string): Integer;
var
  l40: Integer;
  l41: string;
  l42: Cardinal;
  l43: string;
begin
  Result := l40;
  case (Trunc(g3)) and 7 of
    1:
    begin
      p39 := Copy(l43, 1, 120);
      Mess('x y z');
    end;
  end;
end;

begin
  g1 := g15;
  if (StringOfChar('l', ((StrToIntDef(g4, 976311) mod ((Ord(cGreen)) or 1))) and 7) <> IntToStr(((-8 mod ((79) or 1)) - 19))) then
  begin
    k45 := 0;
    while k45 < 1 do
    begin
      g4 := Copy(IntToStr(R38(g5)), 1, 120);
      k45 := k45 + 1;
    end;
    g8 := g8 + [cRed];
  end
  else
  begin
    k44 := 0;
    while k44 < 0 do
    begin
      g5 := Copy(g5, 1, 120);
      g11.b := 65535;
      Delete(g4, g9[((Trunc(g3)) and 3) + 1], 0);
      k44 := k44 + 1;
    end;
  end;
  g13 := R21(StrToIntDef((g4 + g4), 30), g11, (g1 mod ((StrToIntDef(g5, -942801)) or 1)));
  if (g7 in (g8 - (g8 - g8))) then
  begin
    for k46 := 2 to 6 do
    begin
      g5 := Copy(Int64ToStr((g2 mod (-944924 or 1))), 1, 120);
      if (Int64ToStr(-2784957175) = IntToStr((5 shl 12))) then
      begin
        g8 := g8 - [cBlue];
        try
          if GetArrayLength(g10) > 0 then g10[((k46) and 255) mod GetArrayLength(g10)] := -45720;
          g11.d := g3;
          g14 := 17;
          RaiseException(erCustomError, '');
        finally
          g13 := -936106;
        end;
      end;
    end;
    g11.d := g3;
  end
  else
  begin
    Mess((FloatToStr(Cos(g3)) + IntToStr((69 + g13))));
  end;
  g5[(50 - Trunc(g3))] := 'q';
  g13 := g13 + 1;
  if GetArrayLength(g10) > 0 then g10[((((43 * Ord(cGray)) mod ((g12[((g0) and 1)].b) or 1))) and 255) mod GetArrayLength(g10)] := Trunc(g12[(Trunc(g3))].d);
  g13 := R38(g4);
  SetArrayLength(g10, (-790853) and 7);
  Mess('end ' + IntToStr(g15) + ' ' + g4);
end.
