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
  g13: ShortInt;
  k26: Integer;
  k27: Integer;
  k28: Integer;
  k29: Integer;
  k30: Integer;

procedure R14;
var
  l15: Integer;
  k16: Integer;
  k17: Integer;
  k19: Integer;
  k20: Integer;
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
          for k16 := -1 to 0 do
          begin
            g0 := (g13 - g0);
            g6 := g6;
          end;
        end;
        5:
        begin
          g1 := l15;
          g9[(45)] := g13;
          k17 := 0;
          repeat
            with TFileStream.Create('d18.bin', fmCreate) do
            try
              Write(g5, Length(g5));
            finally
              Free;
            end;
            with TFileStream.Create('d18.bin', fmOpenRead) do
            try
              g0 := Size;
              g5 := StringOfChar('-', Size);
              ReadBuffer(g5, Size);
            finally
              Free;
            end;
            if GetArrayLength(g10) > 0 then g10[((StrToIntDef(g4, 606614)) and 255) mod GetArrayLength(g10)] := Ord(cGray);
            case (Round(g3)) and 7 of
              7:
              begin
                l15 := g13;
                g1 := k17;
                g13 := 48;
              end;
              5:
              begin
                g3 := g3;
              end;
            end;
            k17 := k17 + 1;
          until k17 >= 1;
        end;
        else
        begin
          if GetArrayLength(g10) > 0 then g10[((Trunc((g3 + g3))) and 255) mod GetArrayLength(g10)] := (Trunc(g3) mod ((StrToIntDef(g5, 238427)) or 1));
          g1 := g1 + 1;
        end;
      end;
      g0 := g0 + 1;
      if (StrToInt64(IntToStr(Ord(cGreen))) > (StrToInt64(IntToStr(-920406)) div (StrToIntDef(Int64ToStr(g2), 79) or 1))) then
      begin
        k20 := 0;
        while k20 < 1 do
        begin
          g4 := Copy(IntToStr(l15), 1, 120);
          k20 := k20 + 1;
        end;
        try
          g8 := g8 + [cRed];
        finally
          if Length(g4) > 1 then g4[2] := 'P';
        end;
      end
      else
      begin
        k19 := 0;
        while k19 < 0 do
        begin
          g5 := Copy(g5, 1, 120);
          g11.b := 65535;
          Delete(g4, g9[((l15) and 3) + 1], 0);
          k19 := k19 + 1;
        end;
      end;
    end;
    1:
    begin
      g7 := cRed;
    end;
    5:
    begin
      g2 := StrToInt64(IntToStr(35));
      g7 := cWhite;
      g8 := g8 - [cWhite];
    end;
  end;
end;

function R21(depth: Integer; var p22: string; p23: Double): Integer;
var
  l24: Integer;
begin
  Result := depth;
  if depth > 0 then
  begin
    Result := Result xor R21(depth - 1, g4, g11.d);
  end;
  if Length(p22) < 120 then p22 := p22 + IntToStr(Trunc(g12[((Length(StringOfChar('j', (-312238) and 7))) and 1)].d));
  g13 := (g9[((StrToIntDef(Copy(p22, 1, 3), 64)) and 3) + 1] div (((StrToIntDef(g4, -583030) div ((Trunc((-12 / 3))) or 1))) or 1));
  g0 := g1;
  g8 := g8 + [cWhite];
end;

begin
  if Length(g5) < 120 then g5 := g5 + IntToStr(g13);
  case (g12[((g13) and 1)].a) and 7 of
    3:
    begin
      g9[((4) and 3) + 1] := g9[((GetArrayLength(g10)) and 3) + 1];
      g7 := cRed;
    end;
    0:
    begin
      case (30) and 7 of
        6:
        begin
          g0 := R21(2, g5, Abs(g3));
        end;
        7:
        begin
          g6 := (g6 and g6);
          if Length(g4) > 1 then g4[2] := 'P';
          try
            R14;
            g13 := g13 + 1;
            g0 := R21(1, g4, 78.81);
          except
            g5 := ExceptionToString(ExceptionType, ExceptionParam);
            with TStringList.Create do
            try
              Add(UpperCase(g5));
              Add(g4);
              Sorted := False;
              SaveToFile('f25.txt');
              LoadFromFile('f25.txt');
              g4 := Copy(CommaText + IntToStr(Count), 1, 120);
            finally
              Free;
            end;
            RaiseLastException;
          end;
        end;
      end;
    end;
    1:
    begin
      for k26 := 3 to 7 do
      begin
        g12[((g0) and 1)] := g11;
        for k27 := 3 to 4 do
        begin
          g0 := R21(0, g5, g3);
          g0 := g0 + 1;
          k28 := 0;
          repeat
            g13 := g1;
            g13 := 828848;
            g1 := k27;
            k28 := k28 + 1;
          until k28 >= 1;
        end;
      end;
    end;
    5:
    begin
      g8 := ((g8 + [cGray]) * [cGray, cGreen, cWhite]);
      try
        Mess(g4);
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
        for k29 := 3 to 7 do
        begin
          g13 := g13 + 1;
          g1 := g1 + 1;
          g9[((g13) and 3) + 1] := (g13 shl 13);
        end;
        RaiseLastException;
      end;
    end;
    else
    begin
      g2 := -7414367092;
      g8 := g8 + [cRed];
    end;
  end;
  g2 := ((StrToInt64(IntToStr(Ord(cGray))) div (GetArrayLength(g10) or 1)) div (StrToIntDef(FloatToStr(Sin(g3)), 17) or 1));
  if Length(g4) < 120 then Insert(Copy(g5, 1, 8), g4, (g13 - (((g0 * 45) * 51) + 65535)));
  g7 := cGray;
  k30 := 0;
  while k30 < 5 do
  begin
    g1 := ((k30 * 32767) + 15);
    g1 := StrToIntDef('Hello', -608216);
    Delete(g4, 58, 3);
    k30 := k30 + 1;
  end;
  if Length(g4) < 120 then g4 := g4 + Copy(g5, 1, 8);
  g11.a := R21(2, g4, 312.8);
  g6 := not not (Int64(2147483647) < g2);
  Mess((Copy(g11.s, 1, 3) + Copy(UpperCase(StringOfChar('p', (5) and 7)), (Ord(g7) div (((g1 div ((28) or 1))) or 1)), 7)));
  Mess('end ' + IntToStr(g0) + ' ' + g4);
end.
