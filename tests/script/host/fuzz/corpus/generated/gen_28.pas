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
  g14: ShortInt;
  g15: Cardinal;
  k56: Integer;
  k57: Integer;
  k59: Integer;

procedure R16(p17: Double; p18: Integer; var p19: TRec);
var
  l20: Integer;
  l21: Byte;
begin
  g4[(StrToIntDef(StringOfChar('d', (g0) and 7), 65535) mod ((g9[((Length((g4 + g5))) and 3) + 1]) or 1))] := 'q';
  Delete(g4, g9[((255) and 3) + 1], 0);
  g1 := (StrToIntDef(Copy(StringOfChar('q', (l20) and 7), 1, 3), 74) mod (((g9[(((96 xor l20)) and 3) + 1] div ((65535) or 1))) or 1));
end;

procedure R22;
var
  l23: Integer;
  l24: Word;
  l25: Word;
  l26: string;
  k27: Integer;
  k28: Integer;
  k29: Integer;
  k30: Integer;
begin
  case ((g11.a + -7)) and 7 of
    6:
    begin
      g8 := g8 + [cGray];
      try
        g0 := ((74 shr 27) - 96);
      except
        g4 := ExceptionToString(ExceptionType, ExceptionParam);
      end;
    end;
    2:
    begin
      case (Ord(cRed)) and 7 of
        3:
        begin
          for k27 := -1 to 0 do
          begin
            g0 := (g1 - l24);
            g6 := g6;
          end;
        end;
        5:
        begin
          R16(447.96, StrToIntDef(UpperCase(g5), -1), g11);
          R16(224.96, Pos(' pad ', l26), g11);
          if Length(g5) > 1 then g5[2] := 'N';
        end;
        else
        begin
          g8 := g8 + [cGray];
        end;
      end;
      case (Round(g3)) and 7 of
        0:
        begin
          Mess(Copy(IntToStr(g14), (0 shl 30), 1));
          if (-110116828 < Int64(Trunc((0 / 2)))) then
          begin
            for k28 := -2 to -1 do
            begin
              g0 := 238427;
              g14 := g0;
            end;
            Mess(Copy(l26, 1, 3));
          end;
        end;
        3:
        begin
          g14 := g14 + 1;
          g11.b := 65535;
        end;
        2:
        begin
          if Length(g4) > 1 then g4[2] := 'Q';
          g8 := g8 - [cGray];
          k29 := 0;
          while k29 < 1 do
          begin
            l26 := Copy(IntToStr(l24), 1, 120);
            k29 := k29 + 1;
          end;
        end;
        4:
        begin
          g8 := g8 + [cRed];
        end;
      end;
      case (((Length(l26) div ((StrToIntDef(g4, 79)) or 1)) - 19)) and 7 of
        3:
        begin
          if not ((g14 mod (((67 - g1)) or 1)) <= (-18 div g9[((3) and 3) + 1])) then
          begin
            Mess((g5 + g4));
          end;
          g6 := (cGreen in g8);
          if Length(l26) < 120 then l26 := l26 + IntToStr(Trunc(g12[((93) and 1)].d));
        end;
        5:
        begin
          R16(g3, (Ord(cRed) mod (((g1 mod ((g13) or 1))) or 1)), g11);
        end;
        6:
        begin
          g8 := g8 + [cGray];
        end;
        2:
        begin
          l25 := 17;
        end;
        else
        begin
          try
            for k30 := 1 to 1 do
            begin
              g14 := 88;
              g3 := g3;
              g9[((l24) and 3) + 1] := g14;
            end;
            g8 := g8 - [cGreen];
            if Length(g5) < 120 then g5 := g5 + 'x';
            RaiseException(erCustomError, 'boom');
          except
            g4 := ExceptionToString(ExceptionType, ExceptionParam);
          end;
          g4[(g9[((98) and 3) + 1] + 65)] := 'q';
          try
            R16(Cos(Abs(g3)), 35, g11);
          finally
            try
              g6 := g6;
              g13 := 36;
              g5 := Copy(l26, 1, 120);
            except
              l26 := ExceptionToString(ExceptionType, ExceptionParam);
              l23 := 41;
            end;
          end;
        end;
      end;
    end;
    4:
    begin
      R16(Cos((431777 / 7)), g9[(((g1 - g0)) and 3) + 1], g11);
      try
        Mess(IntToStr((-3 xor -18)));
        if Length(l26) < 120 then l26 := l26 + Copy(Copy(Copy(l26, g1, 6), 1, 3), 1, 8);
      except
        l26 := ExceptionToString(ExceptionType, ExceptionParam);
      end;
    end;
    0:
    begin
      l26 := Copy(g4, 1, 120);
      g1 := 0;
    end;
    else
    begin
      g15 := Ord(g7);
      g0 := ((g9[(14)] + GetArrayLength(g10)) - g15);
    end;
  end;
end;

procedure R31(depth: Integer; var p32: Integer);
var
  l33: Integer;
  l34: string;
  l35: Cardinal;
begin
  if depth > 0 then
  begin
    R31(depth - 1, g0);
  end;
  if Length(g4) > 1 then g4[2] := 'A';
  with TMemoryStream.Create do
  try
    Write(l34, Length(l34));
    Position := 2;
    depth := Size;
    l34 := StringOfChar(' ', ((l35 shr 22)) and 7);
    g13 := Read(l34, Length(l34));
  finally
    Free;
  end;
  g14 := (g1 + StrToIntDef((IntToStr(86) + Copy(g5, 90, 2)), -8));
end;

function R37(depth: Integer; p38: string): Integer;
var
  l39: Integer;
  l40: ShortInt;
  l41: Word;
  k42: Integer;
begin
  Result := (10 and ((g14 * 51) + 65535));
  if depth > 0 then
  begin
    Result := Result xor R37(depth - 1, Int64ToStr(Int64(-4)));
  end;
  R31(3, g1);
  if Length(g5) < 120 then Insert(Copy(g4, 1, 8), g5, 25);
  R16(Int(g3), g11.b, g11);
  l41 := g11.a;
  for k42 := 3 downto 2 do
  begin
    if Length(g4) < 120 then g4 := g4 + Copy(g5, 1, 8);
    g11.a := 72;
    R16(g3, -544564, g11);
  end;
end;

function R43(p44: Integer; p45: Int64; p46: Integer): Integer;
var
  l47: Integer;
  l48: SmallInt;
  l49: Byte;
  l50: Cardinal;
  k51: Integer;
  k53: Integer;
  k54: Integer;
  k55: Integer;
begin
  Result := (63 mod ((GetArrayLength(g10)) or 1));
  g9[((Round((-98.74 + (g3 / g3)))) and 3) + 1] := g11.b;
  k51 := 0;
  repeat
    case (-2147483647) and 7 of
      5:
      begin
        case (((44 - 22) - R37(1, g5))) and 7 of
          2:
          begin
            case (Length(g5)) and 7 of
              0:
              begin
                g12[((g15) and 1)] := g11;
              end;
              5:
              begin
                g14 := 37;
                g2 := g2;
              end;
              6:
              begin
                Result := -729786;
              end;
              2:
              begin
                SetArrayLength(g10, (35) and 7);
                g3 := g3;
              end;
              else
              begin
                g3 := g3;
                l49 := 23;
                p44 := 14;
              end;
            end;
            if Length(g4) < 120 then g4 := g4 + IntToStr(g9[((p46) and 3) + 1]);
          end;
          1:
          begin
            with TFileStream.Create('d52.bin', fmCreate) do
            try
              Write(g4, Length(g4));
            finally
              Free;
            end;
            with TFileStream.Create('d52.bin', fmOpenRead) do
            try
              p46 := Size;
              g4 := StringOfChar('-', Size);
              ReadBuffer(g4, Size);
            finally
              Free;
            end;
          end;
        end;
        R31(2, g13);
      end;
      4:
      begin
        g8 := g8 - [cBlue];
        g6 := (cRed in g8);
        R16((Trunc(g3) / 3), 3, g11);
      end;
      7:
      begin
        case (GetArrayLength(g10)) and 7 of
          1:
          begin
            R22;
            k53 := 0;
            while k53 < 5 do
            begin
              l48 := 82;
              k53 := k53 + 1;
            end;
          end;
          else
          begin
            g12[((74) and 1)] := g11;
            if GetArrayLength(g10) > 0 then g10[((92) and 255) mod GetArrayLength(g10)] := GetArrayLength(g10);
          end;
        end;
      end;
      0:
      begin
        if Length(g4) < 120 then Insert(Copy(g12[(((g13 or -1)) and 1)].s, 1, 8), g4, (l50 shr 6));
        R16((Cos(g3) * g3), g10[(l49 shl 17)], g11);
      end;
    end;
    g12[((-9) and 1)].d := -96.11;
    k51 := k51 + 1;
  until k51 >= 1;
  case ((-128 shl 29)) and 7 of
    1:
    begin
      for k54 := 1 to 6 do
      begin
        try
          for k55 := -2 to 1 do
          begin
            g3 := g3;
            g3 := g3;
          end;
          g8 := g8 - [cRed];
        except
          g5 := ExceptionToString(ExceptionType, ExceptionParam);
        end;
        g5 := Copy(FloatToStr(229.78), 1, 120);
        g6 := g6;
      end;
      try
        g14 := 826387;
        RaiseException(erCustomError, 'boom');
      finally
        g8 := g8 + [cGray];
      end;
    end;
    else
    begin
      l47 := l47 + 1;
      g1 := g1 + 1;
      R16(g3, l49, g11);
    end;
  end;
  g5 := Copy(g12[(StrToIntDef(FloatToStr(-212.44), -1))].s, 1, 120);
  Result := Result + 1;
end;

begin
  case (GetArrayLength(g10)) and 7 of
    6:
    begin
      g8 := g8 + [cWhite];
    end;
  end;
  R22;
  Mess('Hello');
  g15 := g15;
  try
    try
      case (g9[((g14) and 3) + 1]) and 7 of
        7:
        begin
          g0 := g0 + 1;
          k56 := 0;
          repeat
            g9[((80) and 3) + 1] := -41582;
            k56 := k56 + 1;
          until k56 >= 1;
          Mess(Copy(g4, 58, 4));
        end;
        4:
        begin
          if GetArrayLength(g10) > 0 then g10[((-2) and 255) mod GetArrayLength(g10)] := (g1 + 14);
        end;
        1:
        begin
          g3 := g12[((97) and 1)].d;
          if g6 then
          begin
            g7 := cWhite;
          end
          else
          begin
            g12[((96) and 1)] := g11;
            g4 := Copy(g5, 1, 120);
            g2 := g2;
          end;
          g0 := g9[((g0) and 3) + 1];
        end;
        6:
        begin
          g5 := Copy(g5, 1, 120);
          g0 := g9[((119492) and 3) + 1];
        end;
        else
        begin
          k57 := 0;
          while k57 < 5 do
          begin
            g0 := g0;
            g15 := g1;
            k57 := k57 + 1;
          end;
        end;
      end;
      g2 := g2;
      with TFileStream.Create('d58.bin', fmCreate) do
      try
        Write(g4, Length(g4));
      finally
        Free;
      end;
      with TFileStream.Create('d58.bin', fmOpenRead) do
      try
        g13 := Size;
        g4 := StringOfChar('-', Size);
        ReadBuffer(g4, Size);
      finally
        Free;
      end;
      RaiseException(erCustomError, '');
    except
      g4 := ExceptionToString(ExceptionType, ExceptionParam);
      g2 := (StrToInt64(IntToStr(g1)) - (g2 mod (g0 or 1)));
    end;
    RaiseException(erCustomError, 'custom');
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
    g13 := R37(3, g5);
  end;
  g0 := g0 + 1;
  g12[((58) and 1)].b := R43(55, 41373873480, Pos(Copy(g5, g15, 7), StringOfChar('x', (87) and 7)));
  k59 := 0;
  repeat
    g14 := R43(g15, ((g2 - g2) + -45808778576), g0);
    k59 := k59 + 1;
  until k59 >= 6;
  if Length(g5) < 120 then Insert(Copy(g12[((((Ord(g7) or (164515 + 28)) - (R37(2, FloatToStr(Int(g3))) - g14))) and 1)].s, 1, 8), g5, StrToIntDef(StringOfChar('s', (g14) and 7), -3));
  g11.b := g9[(((g1 shr 25)) and 3) + 1];
  g4 := Copy((Trim(g4) + UpperCase(StringOfChar('b', (4) and 7))), 1, 120);
  Mess('end ' + IntToStr(g0) + ' ' + g4);
end.
