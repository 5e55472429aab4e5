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
  g14: ShortInt;
  g15: Cardinal;
  g16: Word;
  k20: Integer;
  k22: Integer;
  k23: Integer;
  k24: Integer;
  k25: Integer;
  k27: Integer;
  k28: Integer;
  k29: Integer;
  k30: Integer;
  k31: Integer;
  k32: Integer;
  k33: Integer;
  k34: Integer;
  k36: Integer;
  k37: Integer;
  k38: Integer;
  k39: Integer;
  k40: Integer;

function R17(depth: Integer): Integer;
var
  l18: Integer;
begin
  Result := g13;
  if depth > 0 then
  begin
    Result := Result - R17(depth - 1);
    Result := Result xor R17(depth - 1);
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
  g6 := ((((g2 div (96 or 1)) mod (53 or 1)) * (g2 div (g1 or 1))) < (Int64((2147483647 mod ((-32768) or 1))) div (-20 or 1)));
end;

begin
  Delete(g5, Length(g12[((Trunc(g3)) and 1)].s), 2);
  case (Ord(cRed)) and 7 of
    3:
    begin
      for k20 := -1 to 0 do
      begin
        g15 := ((-32768 - 63) - (g14 shr 15));
        g9[(45)] := g1;
      end;
    end;
    0:
    begin
      try
        with TFileStream.Create('d21.bin', fmCreate) do
        try
          Write(g5, Length(g5));
        finally
          Free;
        end;
        with TFileStream.Create('d21.bin', fmOpenRead) do
        try
          g0 := Size;
          g5 := StringOfChar('-', Size);
          ReadBuffer(g5, Size);
        finally
          Free;
        end;
        g15 := R17(2);
        for k22 := 1 to 4 do
        begin
          g11.b := (25 * 88);
        end;
      except
        g4 := ExceptionToString(ExceptionType, ExceptionParam);
        if (-110116828 < Int64(Trunc((0 / 2)))) then
        begin
          k23 := 0;
          while k23 < 0 do
          begin
            g3 := g3;
            k23 := k23 + 1;
          end;
          for k24 := -2 to -1 do
          begin
            g15 := 238427;
            g16 := g0;
          end;
          Mess(Copy(g4, 1, 3));
        end;
      end;
      try
        try
          if GetArrayLength(g10) > 0 then g10[(((g1 mod ((g14) or 1))) and 255) mod GetArrayLength(g10)] := 65535;
          g1 := g1 + 1;
        finally
          if ((StrToInt64(IntToStr(R17(1))) div (StrToIntDef(Int64ToStr(g2), 79) or 1)) > (StrToInt64(IntToStr(g11.b)) * StrToInt64(IntToStr(g9[((22) and 3) + 1])))) then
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
  for k25 := 2 to 6 do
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
            g13 := -936106;
            g9[((88) and 3) + 1] := g14;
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
  if GetArrayLength(g10) > 0 then g10[((((43 * Ord(cGray)) mod ((g12[((g0) and 1)].b) or 1))) and 255) mod GetArrayLength(g10)] := Trunc(g12[(Trunc(g3))].d);
  g14 := R17(1);
  g14 := R17(2);
  if (Int64(StrToIntDef(Copy(g4, 84, 7), 59)) > Int64(Trunc(g3))) then
  begin
    try
      Mess(IntToStr((-3 xor -18)));
      if Length(g4) < 120 then g4 := g4 + Copy(Copy(Copy(g5, g14, 6), 1, 3), 1, 8);
    except
      g5 := ExceptionToString(ExceptionType, ExceptionParam);
    end;
    g5[Length(g5)] := 'q';
    g16 := R17(0);
  end
  else
  begin
    g15 := R17(3);
    with TStringList.Create do
    try
      Add(LowerCase((UpperCase(g4) + (g4 + g4))));
      Add(g4);
      Sorted := False;
      SaveToFile('f26.txt');
      LoadFromFile('f26.txt');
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
      for k27 := 3 to 7 do
      begin
        g16 := g16 + 1;
        g15 := g15 + 1;
        g9[((g15) and 3) + 1] := (g1 shl 13);
      end;
      RaiseLastException;
    end;
    Delete(g5, (GetArrayLength(g10) - StrToIntDef((g5 + g4), -8)), 0);
    Delete(g5, R17(2), 4);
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
      if Length(g4) < 120 then Insert(Copy((IntToStr((g0 + g1)) + g5), 1, 8), g4, R17(1));
    end;
    0:
    begin
      g13 := g11.a;
      for k28 := 3 downto 2 do
      begin
        if Length(g4) < 120 then g4 := g4 + Copy(g5, 1, 8);
        g11.a := R17(2);
        g0 := GetArrayLength(g10);
      end;
    end;
    3:
    begin
      g3 := g12[((g13) and 1)].d;
    end;
    else
    begin
      for k29 := 2 to 6 do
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
      g3 := g3;
    end;
  end;
  case ((GetArrayLength(g10) div (((Round((g15 / 0.5)) or -4)) or 1))) and 7 of
    1:
    begin
      try
        case (g16) and 7 of
          3:
          begin
            g2 := (g2 + g2);
          end;
          1:
          begin
            try
              g15 := -16;
              g5 := Copy(g4, 1, 120);
              g6 := g6;
            finally
              g5 := Copy(g5, 1, 120);
            end;
            k33 := 0;
            while k33 < 6 do
            begin
              g9[((-18) and 3) + 1] := k33;
              g5 := Copy(g4, 1, 120);
              k33 := k33 + 1;
            end;
          end;
        end;
        g5 := Copy(LowerCase(Int64ToStr(g2)), 1, 120);
        g9[((70) and 3) + 1] := g15;
      except
        g4 := ExceptionToString(ExceptionType, ExceptionParam);
        case (82) and 7 of
          5:
          begin
            k34 := 0;
            while k34 < 6 do
            begin
              g0 := g0;
              SetArrayLength(g10, (g1) and 7);
              g15 := g16;
              k34 := k34 + 1;
            end;
            try
              g9[((g13) and 3) + 1] := g14;
              g5 := Copy(g5, 1, 120);
              RaiseException(erCustomError, 'custom');
            except
              g4 := ExceptionToString(ExceptionType, ExceptionParam);
            end;
            g1 := R17(0);
          end;
          3:
          begin
            g13 := g13 + 1;
          end;
          1:
          begin
            g1 := g12[((g14) and 1)].b;
            g2 := g2;
          end;
          else
          begin
            Mess(StringOfChar('m', (79) and 7));
            g0 := R17(0);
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
        SaveToFile('f35.txt');
        LoadFromFile('f35.txt');
        g4 := Copy(CommaText + IntToStr(Count), 1, 120);
      finally
        Free;
      end;
      g6 := ((-6620310040 mod ((g13 * g15) or 1)) < g2);
    end;
    5:
    begin
      g8 := g8 + [cGreen];
      g8 := g8 + [cWhite];
    end;
    else
    begin
      g8 := g8 + [cGray];
      k36 := 0;
      while k36 < 2 do
      begin
        g1 := g1 + 1;
        g15 := R17(0);
        g9[(StrToIntDef(g5, -1))] := GetArrayLength(g10);
        k36 := k36 + 1;
      end;
      case (-1) and 7 of
        0:
        begin
          g1 := g1 + 1;
        end;
        3:
        begin
          try
            SetArrayLength(g10, (294737) and 7);
          finally
            try
              g12[((g1) and 1)] := g11;
              g14 := 31;
              g12[((253132) and 1)].s := Copy(g5, 1, 120);
            finally
              g12[((g0) and 1)] := g11;
            end;
          end;
          g0 := R17(3);
        end;
        4:
        begin
          case (Pos(Copy(g4, 255, 4), Int64ToStr(g2))) and 7 of
            3:
            begin
              g0 := GetArrayLength(g10);
              g0 := R17(1);
            end;
            else
            begin
              g0 := R17(1);
            end;
          end;
        end;
        7:
        begin
          k37 := 0;
          while k37 < 3 do
          begin
            if ((StrToInt64(IntToStr((g0 + 26))) = (-43373963325 + Int64(255))) or g6) then
            begin
              g12[((97) and 1)] := g11;
            end;
            g1 := g0;
            k37 := k37 + 1;
          end;
          for k38 := -3 to 0 do
          begin
            g8 := g8 + [cBlue];
          end;
          case (g9[(g16)]) and 7 of
            2:
            begin
              g3 := (g3 + g3);
              g15 := R17(1);
            end;
            7:
            begin
              for k39 := 0 to 2 do
              begin
                g9[((17) and 3) + 1] := g15;
                g12[((16) and 1)].b := g15;
                g5 := Copy(g4, 1, 120);
              end;
              k40 := 0;
              repeat
                g14 := 49;
                g2 := g2;
                g6 := g6;
                k40 := k40 + 1;
              until k40 >= 4;
            end;
            0:
            begin
              case (Round(g3)) and 7 of
                6:
                begin
                  g11.d := g3;
                  g0 := g0;
                end;
                4:
                begin
                  g8 := (g8 * g8);
                  g15 := 21;
                  g1 := g16;
                end;
                3:
                begin
                  g15 := g15;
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
              g1 := R17(1);
            end;
            4:
            begin
              g9[((31) and 3) + 1] := 38;
              g15 := g15 + 1;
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
