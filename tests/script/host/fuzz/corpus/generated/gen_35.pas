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
  g13: Cardinal;
  g14: SmallInt;
  g15: Cardinal;
  g16: SmallInt;
  k26: Integer;
  k27: Integer;
  k28: Integer;
  k29: Integer;
  k30: Integer;
  k31: Integer;
  k32: Integer;
  k33: Integer;
  k34: Integer;
  k35: Integer;
  k36: Integer;

function R17(p18: Integer; var p19: TRec; var p20: Integer): Integer;
var
  l21: Integer;
  k23: Integer;
  k24: Integer;
  k25: Integer;
begin
  Result := g9[((Length((g4 + g5))) and 3) + 1];
  case (p18) and 7 of
    3:
    begin
      case (Length((Int64ToStr(g2) + FloatToStr(g3)))) and 7 of
        0:
        begin
          if Length(g4) > 1 then g4[2] := 'F';
          if Length(g4) < 120 then Insert(Copy(Trim(IntToStr(96)), 1, 8), g4, StrToIntDef(Copy(g4, 91, -1), 15));
          if Length(g5) < 120 then Insert(Copy('3.5', 1, 8), g5, Pos(Copy(g5, Result, 5), '-7'));
        end;
        else
        begin
          g4[(p19.a + -7)] := 'q';
          g13 := g13 + 1;
          g8 := g8 + [cGray];
        end;
      end;
    end;
    4:
    begin
      g15 := ((Length(g5) shr 27) - 96);
    end;
    2:
    begin
      Mess((g12[((p20) and 1)].s + StringOfChar('t', (GetArrayLength(g10)) and 7)));
      with TFileStream.Create('d22.bin', fmCreate) do
      try
        Write(g5, Length(g5));
      finally
        Free;
      end;
      with TFileStream.Create('d22.bin', fmOpenRead) do
      try
        p20 := Size;
        g5 := StringOfChar('-', Size);
        ReadBuffer(g5, Size);
      finally
        Free;
      end;
      l21 := Pos(Int64ToStr(g2), Copy(StringOfChar('m', (p20) and 7), (g13 shr 15), 2));
    end;
    0:
    begin
      Mess(Int64ToStr(Int64(g0)));
      g6 := (StrToIntDef(g4, -14) > p20);
      g15 := Result;
    end;
  end;
  for k23 := -3 to 0 do
  begin
    for k24 := -2 to -2 do
    begin
      Mess(Copy(IntToStr(k24), (0 shl 30), 1));
      if (-110116828 < Int64(Trunc((0 / 2)))) then
      begin
        for k25 := -2 to -1 do
        begin
          g0 := 238427;
          l21 := g0;
        end;
        Mess(Copy(g4, 1, 3));
      end;
    end;
  end;
  g8 := g8;
  if GetArrayLength(g10) > 0 then g10[(((StrToIntDef('-7', 77) mod ((Length((g4 + FloatToStr(g3)))) or 1))) and 255) mod GetArrayLength(g10)] := 65535;
  g9[((78) and 3) + 1] := Pos(IntToStr(((-8 mod ((79) or 1)) - 19)), ('abc' + Copy((g5 + g5), 1, 3)));
  if (Int64(g14) > (StrToInt64(IntToStr(Round(g3))) - (g2 mod (-18 or 1)))) then
  begin
    Mess((Trim(StringOfChar('d', (-10) and 7)) + Int64ToStr(g2)));
  end;
end;

begin
  Mess((g4 + IntToStr((g14 + Trunc(g3)))));
  g1 := (Length(StringOfChar('p', (GetArrayLength(g10)) and 7)) shr 9);
  g13 := R17(Trunc(g3), g11, g1);
  case (GetArrayLength(g10)) and 7 of
    1:
    begin
      g15 := g15 + 1;
      g3 := g3;
    end;
    3:
    begin
      if Length(g5) < 120 then g5 := g5 + 'abc';
    end;
    5:
    begin
      Mess(Copy(g11.s, 1, 3));
    end;
    0:
    begin
      for k26 := 1 to 1 do
      begin
        if Length(g5) < 120 then g5 := g5 + IntToStr(g16);
        case (g12[((k26) and 1)].a) and 7 of
          3:
          begin
            g9[((k26) and 3) + 1] := g9[((g13) and 3) + 1];
            g4[(g15 + 65)] := 'q';
          end;
          1:
          begin
            if GetArrayLength(g10) > 0 then g10[((g10[5]) and 255) mod GetArrayLength(g10)] := Round(g3);
            g7 := cBlue;
            try
              g6 := g6;
              g0 := 36;
              g5 := Copy(g4, 1, 120);
            except
              g5 := ExceptionToString(ExceptionType, ExceptionParam);
              g14 := 41;
            end;
          end;
          5:
          begin
            g14 := R17(R17((StrToIntDef(g4, 83) + Round(g3)), g11, g0), g11, g0);
            g8 := g8 - [cBlue];
          end;
          7:
          begin
            g12[((g16) and 1)] := g11;
            for k27 := 3 to 4 do
            begin
              g3 := g3;
              g2 := g2;
              g16 := g1;
            end;
          end;
        end;
        g12[((Pos(g4, g4)) and 1)] := g11;
      end;
      g5[Length(g5)] := 'q';
      g16 := R17(R17(Trunc(g3), g11, g0), g11, g0);
    end;
    else
    begin
      g3 := g11.d;
      g12[((GetArrayLength(g10)) and 1)] := g11;
      if (g3 > (Sqrt(g3) / g11.d)) then
      begin
        Mess(g4);
      end;
    end;
  end;
  g16 := g16 + 1;
  g15 := g15 + 1;
  g9[(Length(g5))] := ((g13 shr 22) shl 13);
  for k28 := -1 to -1 do
  begin
    g2 := ((Int64(95) mod ((21 - g1) or 1)) mod (StrToIntDef(FloatToStr(g3), 17) or 1));
    Mess(Copy(Copy(g4, g11.a, 5), 1, 3));
  end;
  Mess((Copy(Copy(StringOfChar('q', (g14) and 7), 1, 3), 1, 3) + ((g11.s + g5) + g4)));
  g6 := (g5 > FloatToStr(437.58));
  g1 := R17((g0 shl 6), g11, g0);
  g13 := g11.a;
  for k29 := 3 downto 2 do
  begin
    if Length(g4) < 120 then g4 := g4 + Copy(g5, 1, 8);
    g11.a := R17((GetArrayLength(g10) shl 17), g11, g0);
    case ((g14 - R17(StrToIntDef(g11.s, 65535), g11, g1))) and 7 of
      5:
      begin
        k30 := 0;
        repeat
          try
            g8 := (g8 - g8);
            g2 := g2;
          except
            g5 := ExceptionToString(ExceptionType, ExceptionParam);
          end;
          if GetArrayLength(g10) > 0 then g10[((StrToIntDef(g4, 51)) and 255) mod GetArrayLength(g10)] := g9[((79) and 3) + 1];
          k30 := k30 + 1;
        until k30 >= 6;
        try
          g5 := Copy(FloatToStr(g3), 1, 120);
          g16 := 11;
          for k31 := 2 to 6 do
          begin
            g1 := -11;
          end;
        except
          g4 := ExceptionToString(ExceptionType, ExceptionParam);
          for k32 := -1 downto -3 do
          begin
            g14 := 37;
            g2 := g2;
          end;
        end;
      end;
      1:
      begin
        case (Round(Int(g3))) and 7 of
          3:
          begin
            g13 := Trunc(g3);
            for k33 := 0 to 5 do
            begin
              g11.d := g3;
              g16 := 14;
            end;
          end;
          7:
          begin
            g2 := (g2 + g2);
          end;
        end;
        g8 := g8 + [cGreen];
      end;
      else
      begin
        try
          for k34 := 4 downto 1 do
          begin
            g2 := g2;
            g5 := Copy(g5, 1, 120);
          end;
          k35 := 0;
          while k35 < 6 do
          begin
            g9[((-18) and 3) + 1] := k29;
            g5 := Copy(g4, 1, 120);
            k35 := k35 + 1;
          end;
          g8 := g8 - [cRed];
        except
          g5 := ExceptionToString(ExceptionType, ExceptionParam);
          g9[((g1) and 3) + 1] := g13;
        end;
        for k36 := 0 to 3 do
        begin
          try
            SetArrayLength(g10, (14) and 7);
            g6 := g6;
            g5 := Copy(g4, 1, 120);
          except
            g4 := ExceptionToString(ExceptionType, ExceptionParam);
            g6 := g6;
          end;
          g15 := g15 + 1;
        end;
      end;
    end;
  end;
  Mess('end ' + IntToStr(g1) + ' ' + g4);
end.
