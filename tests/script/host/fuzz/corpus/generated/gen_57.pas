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
  g13: Byte;
  k32: Integer;
  k33: Integer;

procedure R14(depth: Integer; p15: Double);
var
  l16: Integer;
  l17: Integer;
  l18: string;
  l19: string;
  l20: string;
begin
  if depth > 0 then
  begin
    R14(depth - 1, g3);
  end;
  g7 := cGreen;
  g6 := not (-13543474490 = 27504432764);
  with TMemoryStream.Create do
  try
    Write(l19, Length(l19));
    Position := 0;
    g1 := Size;
    l19 := StringOfChar(' ', (StrToIntDef(Copy(StringOfChar('g', (-11) and 7), 1, 3), 74)) and 7);
    l16 := Read(l19, Length(l19));
  finally
    Free;
  end;
end;

procedure R22(p23: Double; p24: Int64);
var
  l25: Integer;
  k26: Integer;
  k27: Integer;
  k29: Integer;
  k30: Integer;
  k31: Integer;
begin
  case ((g11.a + -7)) and 7 of
    6:
    begin
      g8 := g8 + [cGray];
      try
        g0 := ((74 shr 27) - 96);
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
      end;
    end;
    2:
    begin
      case (Ord(cRed)) and 7 of
        3:
        begin
          for k26 := -1 to 0 do
          begin
            g0 := (g13 - g0);
            g6 := g6;
          end;
        end;
        5:
        begin
          R14(1, 447.96);
          g9[(45)] := g13;
          k27 := 0;
          repeat
            with TFileStream.Create('d28.bin', fmCreate) do
            try
              Write(g5, Length(g5));
            finally
              Free;
            end;
            with TFileStream.Create('d28.bin', fmOpenRead) do
            try
              g0 := Size;
              g5 := StringOfChar('-', Size);
              ReadBuffer(g5, Size);
            finally
              Free;
            end;
            R14(2, Abs(p23));
            case (l25) and 7 of
              5:
              begin
                g5 := Copy(g5, 1, 120);
                g9[((g13) and 3) + 1] := 88;
              end;
            end;
            k27 := k27 + 1;
          until k27 >= 1;
        end;
        else
        begin
          g1 := g1 + 1;
          k29 := 0;
          while k29 < 0 do
          begin
            g1 := Trunc(p23);
            k29 := k29 + 1;
          end;
          g0 := StrToIntDef(g5, 238427);
        end;
      end;
      Mess('x y z');
      Mess(g11.s);
    end;
    3:
    begin
      g0 := g0 + 1;
      if ((p24 - g2) < ((Int64(l25) div (Pos(g5, g5) or 1)) mod (StrToIntDef(Int64ToStr(g2), 79) or 1))) then
      begin
        k31 := 0;
        while k31 < 1 do
        begin
          g4 := Copy(IntToStr(l25), 1, 120);
          k31 := k31 + 1;
        end;
        try
          g8 := g8 + [cRed];
        finally
          if Length(g4) > 1 then g4[2] := 'P';
        end;
      end
      else
      begin
        k30 := 0;
        while k30 < 0 do
        begin
          g5 := Copy(g5, 1, 120);
          g11.b := 65535;
          Delete(g4, g9[((l25) and 3) + 1], 0);
          k30 := k30 + 1;
        end;
      end;
    end;
    5:
    begin
      R14(2, g3);
    end;
    else
    begin
      Mess(Int64ToStr(p24));
      g8 := g8;
    end;
  end;
end;

begin
  g12[(((3 * (g0 + Trunc(g3)))) and 1)].b := (Length(StringOfChar('p', (GetArrayLength(g10)) and 7)) shr 9);
  R14(1, g3);
  R22(g12[((g9[(-12)]) and 1)].d, Int64(GetArrayLength(g10)));
  g8 := g8 + [cGray];
  g8 := g8 - [cBlue];
  case (StrToIntDef(Copy(g11.s, 1, 3), 64)) and 7 of
    6:
    begin
      g12[(((5 + 63)) and 1)].a := g0;
      try
        g11.d := g3;
      except
        g4 := ExceptionToString(ExceptionType, ExceptionParam);
      end;
      g8 := ((g8 - (g8 * g8)) + g8);
    end;
    4:
    begin
      g13 := g13 + 1;
      try
        R22(Abs(Cos(g3)), 83561201634);
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
      end;
    end;
    0:
    begin
      Mess(g5);
      R14(0, (95 / 3));
    end;
    else
    begin
      SetArrayLength(g10, (-790853) and 7);
      g13 := g13 + 1;
      if Length(g5) > 1 then g5[2] := 'G';
    end;
  end;
  k32 := 0;
  while k32 < 0 do
  begin
    if Length(g4) < 120 then g4 := g4 + Copy(StringOfChar('n', (76) and 7), 1, 8);
    k32 := k32 + 1;
  end;
  if GetArrayLength(g10) > 0 then g10[((30) and 255) mod GetArrayLength(g10)] := (GetArrayLength(g10) * Length(g4));
  g8 := g8 - [cGray];
  k33 := 0;
  repeat
    Delete(g4, (Trunc((g3 + g3)) + Length(g5)), 3);
    g9[((Ord(g7)) and 3) + 1] := Trunc(g3);
    g1 := ((g9[(14)] + GetArrayLength(g10)) - g0);
    k33 := k33 + 1;
  until k33 >= 1;
  g12[((g0) and 1)] := g11;
  g5 := Copy(Int64ToStr(StrToInt64(IntToStr(g13))), 1, 120);
  g1 := g1 + 1;
  g9[(Length(g5))] := ((g13 shr 22) shl 13);
  Mess('end ' + IntToStr(g1) + ' ' + g4);
end.
