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
  g14: SmallInt;
  g15: Byte;

function R16(var p17: string; p18: Integer): Integer;
var
  l19: Integer;
  l20: string;
  l21: string;
  l22: string;
begin
  Result := StrToIntDef(Copy(g11.s, 1, 3), 275214);
  g6 := (cGray in g8);
  g2 := (Int64((96 mod ((Ord(cRed)) or 1))) - g2);
  case (StrToIntDef(IntToStr(2147483647), 56)) and 7 of
    1:
    begin
      if Length(l21) > 1 then l21[2] := 'C';
      g8 := g8 - [cGreen];
    end;
    3:
    begin
      with TMemoryStream.Create do
      try
        Write(g5, Length(g5));
        Position := 0;
        Result := Size;
        g5 := StringOfChar(' ', (Result) and 7);
        g13 := Read(g5, Length(g5));
      finally
        Free;
      end;
      g3 := 224.96;
    end;
    7:
    begin
      g15 := (((l19 - 56) shr 8) mod ((g0) or 1));
      l19 := 82;
      g8 := g8 - [cBlue];
    end;
  end;
end;

procedure R24(depth: Integer);
var
  l25: Integer;
  l26: string;
  l27: Integer;
  k29: Integer;
  k30: Integer;
begin
  if depth > 0 then
  begin
    R24(depth - 1);
  end;
  case (g13) and 7 of
    1:
    begin
      g4 := Copy(l26, 1, 120);
      Mess('x y z');
    end;
  end;
  with TFileStream.Create('d28.bin', fmCreate) do
  try
    Write(g5, Length(g5));
  finally
    Free;
  end;
  with TFileStream.Create('d28.bin', fmOpenRead) do
  try
    g1 := Size;
    g5 := StringOfChar('-', Size);
    ReadBuffer(g5, Size);
  finally
    Free;
  end;
  l25 := l25 + 1;
  if (Copy(Int64ToStr((g2 * g2)), 1, 3) <> StringOfChar('l', ((StrToIntDef(g4, 976311) mod ((Ord(cGreen)) or 1))) and 7)) then
  begin
    k30 := 0;
    while k30 < 1 do
    begin
      l26 := Copy(IntToStr(R16(l26, g9[(((depth xor 6)) and 3) + 1])), 1, 120);
      k30 := k30 + 1;
    end;
    l27 := StrToIntDef(Int64ToStr(Int64(g0)), 79);
  end
  else
  begin
    k29 := 0;
    while k29 < 0 do
    begin
      g5 := Copy(l26, 1, 120);
      g11.b := 65535;
      Delete(l26, g9[((Trunc(g3)) and 3) + 1], 0);
      k29 := k29 + 1;
    end;
  end;
end;

begin
  if GetArrayLength(g10) > 0 then g10[((82) and 255) mod GetArrayLength(g10)] := (Ord(g7) mod ((StrToIntDef(IntToStr(Round(g3)), -942801)) or 1));
  if Length(g5) < 120 then g5 := g5 + IntToStr(GetArrayLength(g10));
  if Length(g4) < 120 then g4 := g4 + IntToStr(Trunc(g12[((Length(StringOfChar('j', (-312238) and 7))) and 1)].d));
  g13 := (g9[((StrToIntDef(Copy(g4, 1, 3), 64)) and 3) + 1] div (((StrToIntDef(g5, -583030) div ((Trunc((-12 / 3))) or 1))) or 1));
  g0 := g0;
  g8 := g8 + [cWhite];
  g8 := g8 - [cWhite];
  R24(2);
  g15 := R16(g4, (g9[((g1) and 3) + 1] * (-16 - 94)));
  g5[(50 - Trunc(g3))] := 'q';
  Mess('end ' + IntToStr(g13) + ' ' + g4);
end.
