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
  g15: SmallInt;
  g16: Byte;
  k37: Integer;
  k38: Integer;
  k39: Integer;
  k40: Integer;
  k41: Integer;
  k44: Integer;
  k45: Integer;
  k46: Integer;
  k47: Integer;
  k48: Integer;
  k49: Integer;
  k50: Integer;
  k51: Integer;
  k53: Integer;
  k54: Integer;
  k55: Integer;
  k56: Integer;
  k57: Integer;
  k58: Integer;

procedure R17(depth: Integer; var p18: Integer);
var
  l19: Integer;
  l20: Byte;
  l21: Byte;
  l22: string;
  l23: Cardinal;
begin
  if depth > 0 then
  begin
    R17(depth - 1, l19);
  end;
  g7 := cWhite;
end;

procedure R24(p25: Int64; p26: Integer);
var
  l27: Integer;
  l28: ShortInt;
begin
  g4[(g11.a + -7)] := 'q';
  if Length(g4) < 120 then g4 := g4 + IntToStr(18);
  g1 := ((Length(IntToStr(-32768)) shr 27) - 96);
end;

function R29(depth: Integer): Integer;
var
  l30: Integer;
  l31: Word;
  l32: ShortInt;
  l33: Cardinal;
  l34: ShortInt;
  k36: Integer;
begin
  Result := Length((IntToStr(depth) + g5));
  if depth > 0 then
  begin
    Result := Result - R29(depth - 1);
  end;
  try
    g7 := cBlue;
  finally
    l31 := (g0 div ((l32) or 1));
  end;
  R17(3, g0);
  try
    with TFileStream.Create('d35.bin', fmCreate) do
    try
      Write(g5, Length(g5));
    finally
      Free;
    end;
    with TFileStream.Create('d35.bin', fmOpenRead) do
    try
      g0 := Size;
      g5 := StringOfChar('-', Size);
      ReadBuffer(g5, Size);
    finally
      Free;
    end;
    R17(0, g0);
    g9[((25) and 3) + 1] := StrToIntDef(Copy(IntToStr(g1), Round(g3), 8), 606614);
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
    if (Int64(Trunc((0 / 2))) > StrToInt64(IntToStr(Trunc(133.19)))) then
    begin
      k36 := 0;
      while k36 < 0 do
      begin
        l32 := Round(g3);
        k36 := k36 + 1;
      end;
      g15 := g15 + 1;
      g3 := 111.85;
    end;
  end;
  try
    g5 := Copy(g5, 1, 120);
    g11.b := 65535;
    Delete(g4, g9[((Round(Sqrt(g3))) and 3) + 1], 0);
  finally
    g11.a := Pos(IntToStr((13 - 19)), (IntToStr(22) + Copy(g5, 1, 3)));
  end;
end;

begin
  g11.b := R29(1);
  Mess(StringOfChar('c', (Pos(StringOfChar('o', ((g14 mod g14)) and 7), g12[((StrToIntDef(g4, 976311)) and 1)].s)) and 7));
  try
    case ((g14 mod (((Ord(g7) - Round(g3))) or 1))) and 7 of
      5:
      begin
        Mess(g12[((StrToIntDef(g4, 81)) and 1)].s);
      end;
      7:
      begin
        for k37 := 2 to 6 do
        begin
          g5 := Copy(Int64ToStr(g2), 1, 120);
          try
            g13 := k37;
            g15 := g15;
            RaiseException(erCustomError, 'boom');
          except
            g4 := ExceptionToString(ExceptionType, ExceptionParam);
            RaiseLastException;
          end;
        end;
        g0 := g14;
      end;
      0:
      begin
        case (StrToIntDef(Copy(g4, 1, 3), 64)) and 7 of
          2:
          begin
            for k38 := 1 to 1 do
            begin
              g1 := 88;
              g3 := g3;
              g9[((g0) and 3) + 1] := g16;
            end;
            g8 := g8 - [cGreen];
            if Length(g4) < 120 then g4 := g4 + 'x';
          end;
          else
          begin
            try
              g7 := cWhite;
            except
              g5 := ExceptionToString(ExceptionType, ExceptionParam);
            end;
            if Length(g5) < 120 then Insert(Copy(IntToStr(g14), 1, 8), g5, GetArrayLength(g10));
          end;
        end;
      end;
      4:
      begin
        g12[((95) and 1)] := g11;
        Mess(IntToStr(g12[((g0) and 1)].b));
      end;
      else
      begin
        try
          g13 := R29(0);
          g8 := g8 - [cGray];
          case (g13) and 7 of
            2:
            begin
              g1 := g15;
            end;
            5:
            begin
              g1 := 69;
            end;
            else
            begin
              g6 := g6;
            end;
          end;
        finally
          g8 := g8 - [cBlue];
        end;
        if Length(g5) < 120 then Insert(Copy(g4, 1, 8), g5, (Length(g5) xor -18));
        R17(0, g1);
      end;
    end;
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
    k39 := 0;
    repeat
      Delete(g4, (g12[((g15) and 1)].b - Length(g5)), 3);
      g8 := ((g8 + [cGray]) * [cGray, cGreen, cWhite]);
      try
        Mess(g4);
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
        for k40 := 3 to 7 do
        begin
          g16 := g0;
          g3 := g3;
          g9[((-13) and 3) + 1] := 56;
        end;
      end;
      k39 := k39 + 1;
    until k39 >= 1;
    RaiseLastException;
  end;
  Delete(g5, (g15 + StrToIntDef((IntToStr(86) + Copy(g5, 90, 2)), -8)), 0);
  try
    case (Ord(cGray)) and 7 of
      6:
      begin
        Mess(Copy(Copy(g5, 52, 5), 1, 3));
        g14 := R29(3);
        g14 := Round(470.48);
      end;
      2:
      begin
        for k41 := 2 downto 2 do
        begin
          g15 := (32767 + 15);
          g3 := (g3 + g3);
          g14 := Trunc(g3);
        end;
        with TMemoryStream.Create do
        try
          Write(g4, Length(g4));
          Position := 2;
          g1 := Size;
          g4 := StringOfChar(' ', ((g12[((8) and 1)].a - Pos(g4, g4))) and 7);
          g0 := Read(g4, Length(g4));
        finally
          Free;
        end;
      end;
      0:
      begin
        try
          R17(0, g0);
          g11.a := 68;
          with TMemoryStream.Create do
          try
            Write(g4, Length(g4));
            Position := 1;
            g1 := Size;
            g4 := StringOfChar(' ', (StrToIntDef(g5, 69)) and 7);
            g1 := Read(g4, Length(g4));
          finally
            Free;
          end;
        except
          g5 := ExceptionToString(ExceptionType, ExceptionParam);
          try
            g8 := (g8 - g8);
            g2 := g2;
          except
            g5 := ExceptionToString(ExceptionType, ExceptionParam);
          end;
          RaiseLastException;
        end;
        if Length(g4) < 120 then g4 := g4 + 'x';
      end;
      4:
      begin
        case (-2147483647) and 7 of
          5:
          begin
            case ((g16 xor 34)) and 7 of
              4:
              begin
                g12[((1) and 1)].b := 98;
                g2 := g2;
                g9[((-2) and 3) + 1] := -3;
              end;
              1:
              begin
                g13 := 45;
              end;
              0:
              begin
                g12[((-729786) and 1)].d := g3;
                g15 := 3;
              end;
            end;
            for k44 := 0 to 5 do
            begin
              g11.d := g3;
              g16 := 14;
            end;
          end;
          7:
          begin
            g2 := (g2 + g2);
          end;
          3:
          begin
            try
              g15 := -16;
              g5 := Copy(g4, 1, 120);
              g6 := g6;
            finally
              g5 := Copy(g5, 1, 120);
            end;
            k45 := 0;
            while k45 < 6 do
            begin
              g9[((-18) and 3) + 1] := k45;
              g5 := Copy(g4, 1, 120);
              k45 := k45 + 1;
            end;
          end;
          2:
          begin
            g8 := g8 + [cWhite];
            case (GetArrayLength(g10)) and 7 of
              1:
              begin
                g5 := Copy(g5, 1, 120);
                g3 := g3;
              end;
            end;
          end;
          else
          begin
            case (StrToIntDef(g4, -982421)) and 7 of
              5:
              begin
                g12[((74) and 1)] := g11;
                g15 := 68;
                g6 := g6;
              end;
              1:
              begin
                if GetArrayLength(g10) > 0 then g10[((255) and 255) mod GetArrayLength(g10)] := g15;
                g2 := g2;
                if GetArrayLength(g10) > 0 then g10[((g15) and 255) mod GetArrayLength(g10)] := -760538;
              end;
              0:
              begin
                if GetArrayLength(g10) > 0 then g10[((856808) and 255) mod GetArrayLength(g10)] := g13;
                g12[((2147483647) and 1)].s := Copy(g5, 1, 120);
              end;
              else
              begin
                g12[((8) and 1)].b := -14;
              end;
            end;
          end;
        end;
        k46 := 0;
        while k46 < 0 do
        begin
          for k47 := 0 to -1 do
          begin
            g16 := g14;
          end;
          k46 := k46 + 1;
        end;
      end;
    end;
    R17(3, g0);
    try
      for k48 := -2 to 1 do
      begin
        g3 := (47 / 7);
        g8 := (g8 + (g8 - (g8 * [cGreen, cGreen])));
      end;
      g14 := 826387;
      RaiseException(erCustomError, 'boom');
    finally
      g8 := g8 + [cGray];
    end;
    RaiseException(erCustomError, '');
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  g0 := R29(0);
  if GetArrayLength(g10) > 0 then g10[((-1) and 255) mod GetArrayLength(g10)] := Length(g12[(StrToIntDef(FloatToStr(g3), -1))].s);
  g1 := g1 + 1;
  g15 := g12[((294737) and 1)].a;
  k49 := 0;
  repeat
    Mess('Hello');
    g14 := g0;
    try
      try
        case (g9[((g15) and 3) + 1]) and 7 of
          7:
          begin
            g6 := g6;
            g2 := g2;
            g1 := 59;
          end;
          3:
          begin
            g12[((80) and 1)] := g11;
            g12[((k49) and 1)] := g11;
            g9[((g14) and 3) + 1] := g14;
          end;
          5:
          begin
            g5 := Copy(g4, 1, 120);
          end;
          2:
          begin
            g14 := g14;
          end;
        end;
        k50 := 0;
        while k50 < 3 do
        begin
          if GetArrayLength(g10) > 0 then g10[((97) and 255) mod GetArrayLength(g10)] := 7;
          g16 := g13;
          k50 := k50 + 1;
        end;
        try
          g4 := Copy(g5, 1, 120);
          g2 := g2;
          g6 := g6;
        except
          g5 := ExceptionToString(ExceptionType, ExceptionParam);
          g5 := Copy(g5, 1, 120);
        end;
      except
        g4 := ExceptionToString(ExceptionType, ExceptionParam);
      end;
      RaiseException(erCustomError, '');
    except
      g4 := ExceptionToString(ExceptionType, ExceptionParam);
      g14 := g9[((Ord(g7)) and 3) + 1];
    end;
    k49 := k49 + 1;
  until k49 >= 3;
  g11.d := g3;
  case (g12[(((GetArrayLength(g10) - StrToIntDef(g5, 31))) and 1)].a) and 7 of
    1:
    begin
      Mess(IntToStr(GetArrayLength(g10)));
      g2 := (-22915762632 - ((g2 mod (66 or 1)) mod (Round(g3) or 1)));
      try
        for k51 := -2 to -1 do
        begin
          g0 := g0 + 1;
        end;
        g12[((58) and 1)].b := R29(3);
        g6 := (cWhite in []);
      finally
        if Length(g5) < 120 then g5 := g5 + 'abc';
      end;
    end;
    0:
    begin
      g7 := cBlue;
      Delete(g5, -17, 3);
      with TMemoryStream.Create do
      try
        Write(g5, Length(g5));
        Position := 1;
        g1 := Size;
        g5 := StringOfChar(' ', ((g0 + g9[((Trunc(g3)) and 3) + 1])) and 7);
        g1 := Read(g5, Length(g5));
      finally
        Free;
      end;
    end;
  end;
  R24((g2 mod ((g0 div ((g0) or 1)) or 1)), Pos(UpperCase(g4), FloatToStr(g3)));
  case (Length(Copy((Trim(g5) + Copy(g5, 1, 3)), 1, 3))) and 7 of
    6:
    begin
      g11.b := g9[(((g13 shr 25)) and 3) + 1];
      g4 := Copy(((IntToStr(29) + LowerCase(g4)) + Trim(StringOfChar('d', (g16) and 7))), 1, 120);
      g4[(Ord(cWhite) div ((Length(g5)) or 1))] := 'q';
    end;
    2:
    begin
      for k53 := 1 to 2 do
      begin
        g6 := g6;
        g0 := R29(0);
      end;
      k54 := 0;
      while k54 < 5 do
      begin
        SetArrayLength(g10, ((67 * -362507)) and 7);
        g14 := R29(3);
        k54 := k54 + 1;
      end;
      try
        case ((Ord(g7) - 2147483647)) and 7 of
          7:
          begin
            g2 := (g2 * g2);
            g13 := (-128877 shl 19);
            try
              g4 := Copy(g5, 1, 120);
              g12[((g15) and 1)].d := g3;
              SetArrayLength(g10, (22) and 7);
            except
              g4 := ExceptionToString(ExceptionType, ExceptionParam);
              g16 := g15;
            end;
          end;
          5:
          begin
            k55 := 0;
            while k55 < 3 do
            begin
              g12[((29) and 1)] := g11;
              g0 := g14;
              k55 := k55 + 1;
            end;
            Mess((g4 + g5));
            g6 := g6;
          end;
          1:
          begin
            Mess(Int64ToStr(g2));
            try
              g2 := g2;
              g7 := cWhite;
            except
              g5 := ExceptionToString(ExceptionType, ExceptionParam);
            end;
          end;
          6:
          begin
            g15 := R29(3);
          end;
        end;
        g12[((27) and 1)] := g11;
      finally
        g9[((g0 - g15))] := StrToIntDef(IntToStr(16), -19);
      end;
    end;
    0:
    begin
      k56 := 0;
      repeat
        if (not (g9[((26) and 3) + 1] >= -8) and (((g0 * 61) <= g9[((0) and 3) + 1]) xor ((-877278 mod ((g13) or 1)) = (g13 * -294377)))) then
        begin
          for k58 := 4 downto 0 do
          begin
            g6 := g6;
          end;
          with TMemoryStream.Create do
          try
            Write(g5, Length(g5));
            Position := 2;
            k56 := Size;
            g5 := StringOfChar(' ', (k56) and 7);
            g1 := Read(g5, Length(g5));
          finally
            Free;
          end;
          g15 := Round(g3);
        end
        else
        begin
          k57 := 0;
          repeat
            g0 := 28;
            g6 := g6;
            g8 := (g8 - [cGray]);
            k57 := k57 + 1;
          until k57 >= 1;
          g0 := 255;
        end;
        try
          try
            g5 := Copy(g4, 1, 120);
            RaiseException(erCustomError, 'custom');
          except
            g4 := ExceptionToString(ExceptionType, ExceptionParam);
          end;
          g11.s := Copy(Int64ToStr(g2), 1, 120);
          RaiseException(erCustomError, '');
        except
          g4 := ExceptionToString(ExceptionType, ExceptionParam);
          g16 := R29(1);
        end;
        try
          g12[((13) and 1)] := g11;
          R17(2, g0);
          try
            g1 := g14;
            g2 := g2;
            SetArrayLength(g10, (g13) and 7);
            RaiseException(erCustomError, 'custom');
          except
            g5 := ExceptionToString(ExceptionType, ExceptionParam);
            g2 := g2;
          end;
          RaiseException(erCustomError, '');
        except
          g4 := ExceptionToString(ExceptionType, ExceptionParam);
          if ((g2 * StrToInt64(IntToStr((37 div ((g16) or 1))))) = Int64(g11.b)) then
          begin
            g6 := g6;
            g3 := g3;
            g2 := g2;
          end;
        end;
        k56 := k56 + 1;
      until k56 >= 3;
      SetArrayLength(g10, (g9[((-843916) and 3) + 1]) and 7);
    end;
  end;
  Mess('end ' + IntToStr(g0) + ' ' + g4);
end.
