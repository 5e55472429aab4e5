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
  g14: Byte;
  k33: Integer;
  k34: Integer;

procedure R15(depth: Integer; p16: Double);
var
  l17: Integer;
  l18: Integer;
  l19: string;
  l20: string;
  l21: string;
begin
  if depth > 0 then
  begin
    R15(depth - 1, g3);
  end;
  g7 := cGreen;
  g6 := not (-13543474490 = 27504432764);
  with TMemoryStream.Create do
  try
    Write(l20, Length(l20));
    Position := 0;
    l17 := Size;
    l20 := StringOfChar(' ', (StrToIntDef(Copy(StringOfChar('g', (-11) and 7), 1, 3), 74)) and 7);
    l18 := Read(l20, Length(l20));
  finally
    Free;
  end;
end;

procedure R23(p24: Double; p25: Int64);
var
  l26: Integer;
  k27: Integer;
  k28: Integer;
  k30: Integer;
  k31: Integer;
  k32: Integer;
begin
  case ((g11.a + -7)) and 7 of
    6:
    begin
      g8 := g8 + [cGray];
      try
        l26 := ((74 shr 27) - 96);
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
      end;
    end;
    2:
    begin
      case (Ord(cRed)) and 7 of
        3:
        begin
          for k27 := -1 to 0 do
          begin
            g0 := (l26 - g14);
            g6 := g6;
          end;
        end;
        5:
        begin
          R15(1, 447.96);
          g9[(45)] := g0;
          k28 := 0;
          repeat
            with TFileStream.Create('d29.bin', fmCreate) do
            try
              Write(g5, Length(g5));
            finally
              Free;
            end;
            with TFileStream.Create('d29.bin', fmOpenRead) do
            try
              g0 := Size;
              g5 := StringOfChar('-', Size);
              ReadBuffer(g5, Size);
            finally
              Free;
            end;
            R15(2, Abs(p24));
            case (g0) and 7 of
              5:
              begin
                g5 := Copy(g5, 1, 120);
                g9[((k28) and 3) + 1] := 88;
              end;
            end;
            k28 := k28 + 1;
          until k28 >= 1;
        end;
        else
        begin
          g0 := g0 + 1;
          k30 := 0;
          while k30 < 0 do
          begin
            l26 := Trunc(p24);
            k30 := k30 + 1;
          end;
          g0 := StrToIntDef(g5, 238427);
        end;
      end;
      Mess('x y z');
      Mess(g11.s);
    end;
    3:
    begin
      g14 := g14 + 1;
      if ((p25 - g2) < ((Int64(l26) div (Pos(g5, g5) or 1)) mod (StrToIntDef(Int64ToStr(g2), 79) or 1))) then
      begin
        k32 := 0;
        while k32 < 1 do
        begin
          g4 := Copy(IntToStr(g14), 1, 120);
          k32 := k32 + 1;
        end;
        try
          g8 := g8 + [cRed];
        finally
          if Length(g4) > 1 then g4[2] := 'P';
        end;
      end
      else
      begin
        k31 := 0;
        while k31 < 0 do
        begin
          g5 := Copy(g5, 1, 120);
          g11.b := 65535;
          Delete(g4, g9[((g0) and 3) + 1], 0);
          k31 := k31 + 1;
        end;
      end;
    end;
    5:
    begin
      R15(2, g3);
    end;
    else
    begin
      Mess(Int64ToStr(p25));
      g8 := g8;
    end;
  end;
end;

begin
  g12[(((3 * (g14 + Trunc(g3)))) and 1)].b := (Length(StringOfChar('p', (GetArrayLength(g10)) and 7)) shr 9);
  R15(1, g3);
  R23(g12[((g9[(-12)]) and 1)].d, Int64(GetArrayLength(g10)));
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
      g1 := g1 + 1;
      try
        R23(Abs(Cos(g3)), 83561201634);
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
      end;
    end;
    0:
    begin
      Mess(g5);
      R15(0, (95 / 3));
    end;
    else
    begin
      SetArrayLength(g10, (-790853) and 7);
      g0 := g0 + 1;
      if Length(g5) > 1 then g5[2] := 'G';
    end;
  end;
  k33 := 0;
  while k33 < 0 do
  begin
    if Length(g4) < 120 then g4 := g4 + Copy(StringOfChar('n', (76) and 7), 1, 8);
    k33 := k33 + 1;
  end;
  if GetArrayLength(g10) > 0 then g10[((30) and 255) mod GetArrayLength(g10)] := (GetArrayLength(g10) * Length(g4));
  g8 := g8 - [cGray];
  k34 := 0;
  repeat
    Delete(g4, (Trunc((g3 + g3)) + Length(g5)), 3);
    g9[((Ord(g7)) and 3) + 1] := Trunc(g3);
    g0 := ((g9[(14)] + GetArrayLength(g10)) - g0);
    k34 := k34 + 1;
  until k34 >= 1;
  g12[((g14) and 1)] := g11;
  g5 := Copy(Int64ToStr(StrToInt64(IntToStr(g14))), 1, 120);
  g0 := g0 + 1;
  g9[(Length(g5))] := ((g13 shr 22) shl 13);
  Mess('end ' + IntToStr(g0) + ' ' + g4);
end.
