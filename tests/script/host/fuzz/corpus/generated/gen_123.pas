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
  k25: Integer;
  k26: Integer;
  k27: Integer;
  k28: Integer;
  k29: Integer;
  k30: Integer;

function R14(p15: Integer): Integer;
var
  l16: Integer;
begin
  Result := ((Length(g5) shr 27) shl 18);
  g2 := (Int64((96 mod ((Ord(cRed)) or 1))) - g2);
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
        Result := Size;
        g5 := StringOfChar(' ', (g0) and 7);
        g13 := Read(g5, Length(g5));
      finally
        Free;
      end;
      g3 := 224.96;
    end;
    7:
    begin
      g0 := (((g1 - 56) shr 8) mod ((g13) or 1));
      g1 := 82;
      g8 := g8 - [cBlue];
    end;
  end;
  l16 := l16 + 1;
end;

procedure R18(p19: Double; p20: Integer);
var
  l21: Integer;
  l22: string;
  l23: SmallInt;
  l24: Integer;
begin
  g2 := StrToInt64(IntToStr(g13));
  Mess(StringOfChar('q', (52) and 7));
end;

begin
  g1 := g1 + 1;
  g1 := g1 + 1;
  if (StringOfChar('c', ((g12[((g1) and 1)].b - Length(g5))) and 7) > IntToStr(Ord(g7))) then
  begin
    k26 := 0;
    while k26 < 1 do
    begin
      g4 := Copy(IntToStr(R14(Length(IntToStr(22)))), 1, 120);
      k26 := k26 + 1;
    end;
    case (((Length(g5) div ((StrToIntDef(g5, 79)) or 1)) - 19)) and 7 of
      3:
      begin
        if not (g0 <= (R14(g9[(((67 mod ((34) or 1))) and 3) + 1]) div g9[((3) and 3) + 1])) then
        begin
          Mess((g5 + g5));
        end;
        g6 := (cGreen in g8);
        if Length(g4) < 120 then g4 := g4 + IntToStr(Trunc(g12[((93) and 1)].d));
      end;
      5:
      begin
        g1 := R14((Ord(cRed) mod (((g1 mod ((g1) or 1))) or 1)));
      end;
      4:
      begin
        for k27 := 3 downto -2 do
        begin
          try
            g2 := g2;
          except
            g4 := ExceptionToString(ExceptionType, ExceptionParam);
          end;
          for k28 := 1 to 1 do
          begin
            g1 := 88;
            g3 := g3;
            g9[((k28) and 3) + 1] := k27;
          end;
        end;
        g8 := g8 - [cGreen];
      end;
      0:
      begin
        g9[((4) and 3) + 1] := g9[((GetArrayLength(g10)) and 3) + 1];
        g7 := cRed;
      end;
      else
      begin
        case (30) and 7 of
          6:
          begin
            R18(Abs(Cos(g3)), (Round(g3) + (g13 mod ((g0) or 1))));
          end;
          3:
          begin
            g13 := R14((Round(g3) shr 2));
            g0 := g0 + 1;
            if (not g6 xor ((StrToInt64(IntToStr(g0)) div ((-128 * -3) or 1)) > (g2 mod (Round(g3) or 1)))) then
            begin
              g0 := 63;
            end
            else
            begin
              g13 := -2147483647;
              g1 := 69;
            end;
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
  k29 := 0;
  while k29 < 1 do
  begin
    g0 := g0 + 1;
    g1 := ((g9[(14)] + GetArrayLength(g10)) - g0);
    k29 := k29 + 1;
  end;
  g12[((g0) and 1)] := g11;
  g5 := Copy(Int64ToStr(StrToInt64(IntToStr(g13))), 1, 120);
  g1 := g1 + 1;
  g9[(Length(g5))] := ((g13 shr 22) shl 13);
  for k30 := -1 to -1 do
  begin
    g2 := ((Int64(95) mod ((21 - g0) or 1)) mod (StrToIntDef(FloatToStr(g3), 17) or 1));
    Mess(Copy(Copy(g4, g11.a, 5), 1, 3));
  end;
  Mess((Copy(Copy(StringOfChar('q', (g0) and 7), 1, 3), 1, 3) + ((g11.s + g5) + g4)));
  Mess('end ' + IntToStr(g0) + ' ' + g5);
end.
