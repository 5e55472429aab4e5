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
  g14: Word;
  k18: Integer;
  k20: Integer;
  k21: Integer;
  k22: Integer;
  k23: Integer;
  k25: Integer;
  k26: Integer;
  k27: Integer;
  k28: Integer;
  k29: Integer;
  k30: Integer;
  k31: Integer;
  k32: Integer;
  k34: Integer;
  k35: Integer;
  k36: Integer;
  k37: Integer;
  k38: Integer;

function R15(depth: Integer): Integer;
var
  l16: Integer;
begin
  Result := g1;
  if depth > 0 then
  begin
    Result := Result - R15(depth - 1);
    Result := Result xor R15(depth - 1);
  end;
  with TMemoryStream.Create do
  try
    Write(g5, Length(g5));
    Position := 1;
    Result := Size;
    g5 := StringOfChar(' ', (((StrToIntDef((g4 + g5), 7) + g11.b) - 46)) and 7);
    depth := Read(g5, Length(g5));
  finally
    Free;
  end;
  g6 := ((((g2 div (96 or 1)) mod (53 or 1)) * (g2 div (l16 or 1))) < (Int64((2147483647 mod ((-32768) or 1))) div (-20 or 1)));
end;

begin
  Delete(g5, Length(g12[((Trunc(g3)) and 1)].s), 2);
  case (Ord(cRed)) and 7 of
    3:
    begin
      for k18 := -1 to 0 do
      begin
        g0 := ((-32768 - 63) - (g13 shr 15));
        g9[(45)] := g0;
      end;
    end;
    0:
    begin
      try
        with TFileStream.Create('d19.bin', fmCreate) do
        try
          Write(g5, Length(g5));
        finally
          Free;
        end;
        with TFileStream.Create('d19.bin', fmOpenRead) do
        try
          g0 := Size;
          g5 := StringOfChar('-', Size);
          ReadBuffer(g5, Size);
        finally
          Free;
        end;
        g0 := R15(2);
        for k20 := 1 to 4 do
        begin
          g11.b := (25 * 88);
        end;
      except
        g4 := ExceptionToString(ExceptionType, ExceptionParam);
        if (-110116828 < Int64(Trunc((0 / 2)))) then
        begin
          k21 := 0;
          while k21 < 0 do
          begin
            g3 := g3;
            k21 := k21 + 1;
          end;
          for k22 := -2 to -1 do
          begin
            g0 := 238427;
            g14 := g14;
          end;
          Mess(Copy(g4, 1, 3));
        end;
      end;
      try
        try
          if GetArrayLength(g10) > 0 then g10[(((g1 mod ((g1) or 1))) and 255) mod GetArrayLength(g10)] := 65535;
          g14 := g14 + 1;
        finally
          if ((StrToInt64(IntToStr(R15(1))) div (StrToIntDef(Int64ToStr(g2), 79) or 1)) > (StrToInt64(IntToStr(g11.b)) * StrToInt64(IntToStr(g9[((22) and 3) + 1])))) then
          begin
            g4 := Copy(g5, 1, 120);
          end;
        end;
        Mess(StringOfChar('f', (Pos(g5, g4)) and 7));
        try
          Delete(g4, Pos(g5, g5), 3);
        except
          g4 := ExceptionToString(ExceptionType, ExceptionParam);
          try
            g11.d := g3;
          finally
            g11.s := Copy(g4, 1, 120);
          end;
          RaiseLastException;
        end;
        RaiseException(erCustomError, 'custom');
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
        Mess(g12[((StrToIntDef(g4, 81)) and 1)].s);
      end;
    end;
  end;
  for k23 := 2 to 6 do
  begin
    g5 := Copy(Int64ToStr((g2 div (Round(g3) or 1))), 1, 120);
    if (g3 < g12[((g13) and 1)].d) then
    begin
      g8 := g8 - [cBlue];
      try
        g4[StrToIntDef(g4, -583030)] := 'q';
        g8 := g8 - [cBlue];
        case (StrToIntDef(g5, 64)) and 7 of
          4:
          begin
            g0 := -936106;
            g9[((88) and 3) + 1] := k23;
            g3 := g3;
          end;
        end;
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
      end;
    end;
  end;
  SetArrayLength(g10, (6) and 7);
  g4[(g9[((GetArrayLength(g10)) and 3) + 1] + 65)] := 'q';
  if GetArrayLength(g10) > 0 then g10[((((43 * Ord(cGray)) mod ((g12[((g13) and 1)].b) or 1))) and 255) mod GetArrayLength(g10)] := Trunc(g12[(Trunc(g3))].d);
  g1 := R15(1);
  g1 := R15(2);
  if (Int64(StrToIntDef(Copy(g4, 84, 7), 59)) > Int64(Trunc(g3))) then
  begin
    try
      Mess(IntToStr((-3 xor -18)));
      if Length(g4) < 120 then g4 := g4 + Copy(Copy(Copy(g5, g1, 6), 1, 3), 1, 8);
    except
      g5 := ExceptionToString(ExceptionType, ExceptionParam);
    end;
    g5[Length(g5)] := 'q';
    g1 := R15(0);
  end
  else
  begin
    g13 := R15(3);
    with TStringList.Create do
    try
      Add(LowerCase((UpperCase(g4) + (g4 + g4))));
      Add(g4);
      Sorted := False;
      SaveToFile('f24.txt');
      LoadFromFile('f24.txt');
      g4 := Copy(CommaText + IntToStr(Count), 1, 120);
    finally
      Free;
    end;
  end;
  if (g7 in g8) then
  begin
    try
      Mess(g4);
    except
      g5 := ExceptionToString(ExceptionType, ExceptionParam);
      for k25 := 3 to 7 do
      begin
        g14 := g14 + 1;
        g0 := g0 + 1;
        g9[((g1) and 3) + 1] := (g14 shl 13);
      end;
      RaiseLastException;
    end;
    Delete(g5, (GetArrayLength(g10) - StrToIntDef((g5 + g4), -8)), 0);
    Delete(g5, R15(2), 4);
  end;
  case (Ord(cGray)) and 7 of
    6:
    begin
      Mess(Copy(Copy(g4, g11.a, 5), 1, 3));
      Mess((g11.s + ((g5 + g5) + g4)));
      Mess(Copy(StringOfChar('q', (GetArrayLength(g10)) and 7), 1, 3));
    end;
    5:
    begin
      if Length(g4) < 120 then Insert(Copy((IntToStr((g0 + g14)) + g5), 1, 8), g4, R15(1));
    end;
    0:
    begin
      g0 := g11.a;
      for k26 := 3 downto 2 do
      begin
        if Length(g4) < 120 then g4 := g4 + Copy(g5, 1, 8);
        g11.a := R15(2);
        g0 := GetArrayLength(g10);
      end;
    end;
    3:
    begin
      g3 := g12[((g0) and 1)].d;
    end;
    else
    begin
      for k27 := 2 to 6 do
      begin
        k28 := 0;
        repeat
          try
            g8 := (g8 - g8);
            g2 := g2;
          except
            g5 := ExceptionToString(ExceptionType, ExceptionParam);
          end;
          if GetArrayLength(g10) > 0 then g10[((StrToIntDef(g4, 51)) and 255) mod GetArrayLength(g10)] := g9[((79) and 3) + 1];
          k28 := k28 + 1;
        until k28 >= 6;
        try
          g5 := Copy(FloatToStr(g3), 1, 120);
          g14 := 11;
          for k29 := 2 to 6 do
          begin
            g14 := -11;
          end;
        except
          g4 := ExceptionToString(ExceptionType, ExceptionParam);
          for k30 := -1 downto -3 do
          begin
            g14 := 37;
            g2 := g2;
          end;
        end;
      end;
      g3 := g3;
    end;
  end;
  case ((GetArrayLength(g10) div (((Round((g0 / 0.5)) or -4)) or 1))) and 7 of
    1:
    begin
      try
        case (g14) and 7 of
          3:
          begin
            g2 := (g2 + g2);
          end;
          1:
          begin
            try
              g0 := -16;
              g5 := Copy(g4, 1, 120);
              g6 := g6;
            finally
              g5 := Copy(g5, 1, 120);
            end;
            k31 := 0;
            while k31 < 6 do
            begin
              g9[((-18) and 3) + 1] := g0;
              g5 := Copy(g4, 1, 120);
              k31 := k31 + 1;
            end;
          end;
        end;
        g5 := Copy(LowerCase(Int64ToStr(g2)), 1, 120);
        g9[((70) and 3) + 1] := g0;
      except
        g4 := ExceptionToString(ExceptionType, ExceptionParam);
        case (82) and 7 of
          5:
          begin
            k32 := 0;
            while k32 < 6 do
            begin
              g0 := k32;
              SetArrayLength(g10, (k32) and 7);
              g13 := g0;
              k32 := k32 + 1;
            end;
            try
              g9[((g0) and 3) + 1] := g14;
              g5 := Copy(g5, 1, 120);
              RaiseException(erCustomError, 'custom');
            except
              g4 := ExceptionToString(ExceptionType, ExceptionParam);
            end;
            g1 := R15(0);
          end;
          3:
          begin
            g13 := g13 + 1;
          end;
          1:
          begin
            g1 := g12[((g1) and 1)].b;
            g2 := g2;
          end;
          else
          begin
            Mess(StringOfChar('m', (79) and 7));
            g0 := R15(0);
            g11.b := 22;
          end;
        end;
      end;
      g7 := cRed;
    end;
    4:
    begin
      Mess(g11.s);
      with TStringList.Create do
      try
        Add(IntToStr(Ord(g7)));
        Add(g4);
        Sorted := True;
        SaveToFile('f33.txt');
        LoadFromFile('f33.txt');
        g4 := Copy(CommaText + IntToStr(Count), 1, 120);
      finally
        Free;
      end;
      g6 := ((-6620310040 mod ((g13 * g13) or 1)) < g2);
    end;
    5:
    begin
      g8 := g8 + [cGreen];
      g8 := g8 + [cWhite];
    end;
    else
    begin
      g8 := g8 + [cGray];
      k34 := 0;
      while k34 < 2 do
      begin
        g1 := g1 + 1;
        g0 := R15(0);
        g9[(StrToIntDef(g5, -1))] := GetArrayLength(g10);
        k34 := k34 + 1;
      end;
      case (-1) and 7 of
        0:
        begin
          g14 := g14 + 1;
        end;
        3:
        begin
          try
            SetArrayLength(g10, (294737) and 7);
          finally
            try
              g12[((g14) and 1)] := g11;
              g14 := 31;
              g12[((253132) and 1)].s := Copy(g5, 1, 120);
            finally
              g12[((g0) and 1)] := g11;
            end;
          end;
          g13 := R15(3);
        end;
        4:
        begin
          case (Pos(Copy(g4, 255, 4), Int64ToStr(g2))) and 7 of
            3:
            begin
              g0 := GetArrayLength(g10);
              g13 := R15(1);
            end;
            else
            begin
              g0 := R15(1);
            end;
          end;
        end;
        7:
        begin
          k35 := 0;
          while k35 < 3 do
          begin
            if ((StrToInt64(IntToStr((g13 + 26))) = (-43373963325 + Int64(255))) or g6) then
            begin
              g12[((97) and 1)] := g11;
            end;
            g14 := g0;
            k35 := k35 + 1;
          end;
          for k36 := -3 to 0 do
          begin
            g8 := g8 + [cBlue];
          end;
          case (g9[(g14)]) and 7 of
            2:
            begin
              g3 := (g3 + g3);
              g13 := R15(1);
            end;
            7:
            begin
              for k37 := 0 to 2 do
              begin
                g9[((17) and 3) + 1] := g13;
                g12[((16) and 1)].b := g1;
                g5 := Copy(g4, 1, 120);
              end;
              k38 := 0;
              repeat
                g14 := 49;
                g2 := g2;
                g6 := g6;
                k38 := k38 + 1;
              until k38 >= 4;
            end;
            0:
            begin
              case (Round(g3)) and 7 of
                6:
                begin
                  g11.d := g3;
                  g13 := g13;
                end;
                4:
                begin
                  g8 := (g8 * g8);
                  g0 := 21;
                  g14 := g14;
                end;
                3:
                begin
                  g13 := g0;
                  g2 := g2;
                  g14 := g14;
                end;
                7:
                begin
                  g3 := g3;
                  g6 := g6;
                end;
                else
                begin
                  g7 := cWhite;
                end;
              end;
              g14 := R15(1);
            end;
            4:
            begin
              g9[((31) and 3) + 1] := 38;
              g13 := g13 + 1;
            end;
          end;
        end;
      end;
    end;
  end;
  if Length(g5) > 1 then g5[2] := 'X';
  g2 := StrToInt64(IntToStr(StrToIntDef(Copy(FloatToStr(g3), 1, 3), 19)));
  Mess('end ' + IntToStr(g1) + ' ' + g4);
end.
