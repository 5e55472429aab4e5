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
  k41: Integer;
  k42: Integer;
  k43: Integer;

procedure R14(p15: string; var p16: TRec);
var
  l17: Integer;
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
      g4 := Copy(Copy(g4, Round(p16.d), 5), 1, 120);
    end;
    else
    begin
      g3 := -107.95;
    end;
  end;
end;

function R18(p19: Integer; var p20: TRec; p21: Integer): Integer;
var
  l22: Integer;
  l23: Integer;
  l24: string;
begin
  Result := g9[(((StrToIntDef(g4, 66) and g11.b)) and 3) + 1];
  g7 := cWhite;
end;

procedure R25(p26: Int64; p27: Integer);
var
  l28: Integer;
  l29: ShortInt;
begin
  g4[(g11.a + -7)] := 'q';
  if Length(g4) < 120 then g4 := g4 + IntToStr(R18(-399621, g11, GetArrayLength(g10)));
  g4 := Copy(g12[((Length(IntToStr((g1 shr 8)))) and 1)].s, 1, 120);
end;

procedure R30(p31: Integer);
var
  l32: Integer;
  l33: SmallInt;
begin
  with TFileStream.Create('d34.bin', fmCreate) do
  try
    Write(g5, Length(g5));
  finally
    Free;
  end;
  with TFileStream.Create('d34.bin', fmOpenRead) do
  try
    g1 := Size;
    g5 := StringOfChar('-', Size);
    ReadBuffer(g5, Size);
  finally
    Free;
  end;
  g1 := Pos(g4, Copy(Int64ToStr(Int64(g1)), (StrToIntDef(g4, 14) shr 15), 2));
  Mess(Int64ToStr(Int64(g0)));
  g6 := (StrToIntDef(g4, -14) > p31);
  l32 := g13;
  g9[((GetArrayLength(g10)) and 3) + 1] := StrToIntDef(Copy(StringOfChar('z', (g1) and 7), Round(g3), 8), 606614);
end;

function R35(var p36: string): Integer;
var
  l37: Integer;
  l38: string;
  l39: Cardinal;
  l40: string;
begin
  Result := l37;
  case (Trunc(g3)) and 7 of
    1:
    begin
      p36 := Copy(l40, 1, 120);
      Mess('x y z');
    end;
  end;
end;

begin
  g1 := g1;
  if (StringOfChar('l', ((StrToIntDef(g4, 976311) mod ((Ord(cGreen)) or 1))) and 7) <> IntToStr(((-8 mod ((79) or 1)) - 19))) then
  begin
    k42 := 0;
    while k42 < 1 do
    begin
      g4 := Copy(IntToStr(R35(g5)), 1, 120);
      k42 := k42 + 1;
    end;
    g8 := g8 + [cRed];
  end
  else
  begin
    k41 := 0;
    while k41 < 0 do
    begin
      g5 := Copy(g5, 1, 120);
      g11.b := 65535;
      Delete(g4, g9[((Trunc(g3)) and 3) + 1], 0);
      k41 := k41 + 1;
    end;
  end;
  g13 := R18(StrToIntDef((g4 + g4), 30), g11, (g1 mod ((StrToIntDef(g5, -942801)) or 1)));
  if (g7 in (g8 - (g8 - g8))) then
  begin
    for k43 := 2 to 6 do
    begin
      g5 := Copy(Int64ToStr((g2 mod (-944924 or 1))), 1, 120);
      if (Int64ToStr(-2784957175) = IntToStr((5 shl 12))) then
      begin
        g8 := g8 - [cBlue];
        try
          if GetArrayLength(g10) > 0 then g10[((g13) and 255) mod GetArrayLength(g10)] := -45720;
          g11.d := g3;
          g0 := 17;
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
  g13 := R35(g4);
  SetArrayLength(g10, (-790853) and 7);
  Mess('end ' + IntToStr(g0) + ' ' + g4);
end.
