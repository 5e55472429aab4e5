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
  g13: Word;
  g14: Cardinal;
  g15: Word;
  g16: Word;
  k56: Integer;
  k57: Integer;
  k58: Integer;
  k60: Integer;
  k61: Integer;

procedure R17(depth: Integer);
var
  l18: Integer;
  l19: Word;
  l20: SmallInt;
  k21: Integer;
  k23: Integer;
begin
  if depth > 0 then
  begin
    R17(depth - 1);
    R17(depth - 1);
  end;
  g5[Ord(cRed)] := 'q';
  k21 := 0;
  repeat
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
          depth := Size;
          g5 := StringOfChar(' ', (l18) and 7);
          depth := Read(g5, Length(g5));
        finally
          Free;
        end;
        g3 := 224.96;
      end;
      7:
      begin
        l18 := ((l20 shr 8) mod ((l20) or 1));
        case (Round(g3)) and 7 of
          0:
          begin
            Mess(Copy(g4, g13, 1));
            case ((g13 shr 0)) and 7 of
              3:
              begin
                l18 := -468060;
                g3 := g3;
              end;
              0:
              begin
                g2 := g2;
                g5 := Copy(g5, 1, 120);
              end;
              7:
              begin
                g15 := g16;
                g3 := g3;
              end;
              else
              begin
                l19 := 0;
                g3 := g3;
              end;
            end;
          end;
          1:
          begin
            g1 := g1 + 1;
          end;
          7:
          begin
            g13 := g13 + 1;
            g11.b := 65535;
          end;
          2:
          begin
            if Length(g5) > 1 then g5[2] := 'Q';
            g8 := g8 - [cGray];
            k23 := 0;
            while k23 < 1 do
            begin
              g11.a := -6;
              k23 := k23 + 1;
            end;
          end;
        end;
        Delete(g5, Pos(g12[((1) and 1)].s, Copy(g4, 1, 3)), 3);
      end;
      else
      begin
        with TStringList.Create do
        try
          Add(StringOfChar('j', ((90 mod ((g1) or 1))) and 7));
          Add(g5);
          Sorted := False;
          SaveToFile('f24.txt');
          LoadFromFile('f24.txt');
          g5 := Copy(CommaText + IntToStr(Count), 1, 120);
        finally
          Free;
        end;
      end;
    end;
    if (g12[(g9[((StrToIntDef(g5, 64)) and 3) + 1])].b <> ((GetArrayLength(g10) div (((-12 mod ((g0) or 1))) or 1)) * StrToIntDef(g5, 88))) then
    begin
      try
        try
          if GetArrayLength(g10) > 0 then g10[((g13) and 255) mod GetArrayLength(g10)] := g13;
          g11.d := g3;
          g5 := Copy(g5, 1, 120);
          RaiseException(erCustomError, '');
        except
          g5 := ExceptionToString(ExceptionType, ExceptionParam);
          g2 := g2;
        end;
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
        g2 := (g2 * g2);
      end;
      g15 := (Length(g5) shr 9);
    end;
    g9[(((g9[((g16) and 3) + 1] * (-16 - 94))) and 3) + 1] := ((l20 div (((88 - -936935)) or 1)) shl 15);
    k21 := k21 + 1;
  until k21 >= 1;
  if Length(g5) < 120 then Insert(Copy(IntToStr(g14), 1, 8), g5, ((g9[((GetArrayLength(g10)) and 3) + 1] + 65) shr 10));
  g7 := cGray;
  g6 := (Ord(cGreen) < (95 - ((28 - g14) mod ((g12[((g0) and 1)].b) or 1))));
end;

function R25(var p26: TRec): Integer;
var
  l27: Integer;
  l28: Byte;
  l29: string;
  l30: Byte;
  k31: Integer;
begin
  Result := StrToIntDef('', 83);
  for k31 := 3 to 7 do
  begin
    g12[((g0) and 1)] := p26;
    Mess(g5);
  end;
end;

procedure R32(depth: Integer);
var
  l33: Integer;
  l34: Cardinal;
  l35: SmallInt;
  k36: Integer;
begin
  if depth > 0 then
  begin
    R32(depth - 1);
  end;
  k36 := 0;
  repeat
    Delete(g4, (Trunc((g3 + g3)) + Length(g5)), 3);
    g9[((Ord(g7)) and 3) + 1] := Trunc(g3);
    g1 := ((g9[(14)] + GetArrayLength(g10)) - g16);
    k36 := k36 + 1;
  until k36 >= 1;
  g12[((l33) and 1)] := g11;
  g5 := Copy(Int64ToStr(StrToInt64(IntToStr(g16))), 1, 120);
  g1 := g1 + 1;
end;

function R37: Integer;
var
  l38: Integer;
  l39: string;
  l40: Word;
  l41: string;
  k42: Integer;
begin
  Result := l40;
  Delete(l41, (g1 + StrToIntDef((IntToStr(86) + Copy(l41, 90, 2)), -8)), 0);
  try
    case (Ord(cGray)) and 7 of
      6:
      begin
        Mess(Copy(Copy(g5, 52, 5), 1, 3));
        R32(3);
        g13 := g9[((l40) and 3) + 1];
      end;
      4:
      begin
        g7 := cGray;
        k42 := 0;
        while k42 < 5 do
        begin
          l38 := (32767 + 15);
          g3 := (g3 + g3);
          Result := Trunc(g3);
          k42 := k42 + 1;
        end;
        with TMemoryStream.Create do
        try
          Write(l39, Length(l39));
          Position := 2;
          g1 := Size;
          l39 := StringOfChar(' ', ((g12[((8) and 1)].a - Pos(l39, l39))) and 7);
          g0 := Read(l39, Length(l39));
        finally
          Free;
        end;
      end;
      0:
      begin
        try
          R17(0);
          g6 := g6;
          case ((2147483647 + 5)) and 7 of
            7:
            begin
              l38 := l38;
              g2 := g2;
            end;
            6:
            begin
              g7 := cGray;
              g8 := (g8 - g8);
              g2 := g2;
            end;
            1:
            begin
              g2 := g2;
            end;
            0:
            begin
              g3 := g3;
              if GetArrayLength(g10) > 0 then g10[((-12) and 255) mod GetArrayLength(g10)] := 26;
              g8 := (g8 * (g8 + (g8 - g8)));
            end;
          end;
        finally
          if Length(g4) < 120 then g4 := g4 + 'x';
        end;
        g12[(((l40 * -11)) and 1)].b := (Ord(g7) * 6);
      end;
      5:
      begin
        g9[((16) and 3) + 1] := Result;
      end;
    end;
    Mess(Int64ToStr(StrToInt64(IntToStr(-4))));
    g16 := Trunc(g3);
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  g8 := [cWhite, cGray];
  if Length(l39) < 120 then l39 := l39 + IntToStr(g9[(((Round((g15 / 3)) div ((g14 - g13) shl 10))) and 3) + 1]);
end;

function R44(depth: Integer): Integer;
var
  l45: Integer;
  l46: Byte;
  k47: Integer;
  k49: Integer;
  k50: Integer;
  k51: Integer;
  k52: Integer;
  k53: Integer;
  k54: Integer;
begin
  Result := g0;
  if depth > 0 then
  begin
    Result := Result xor R44(depth - 1);
  end;
  g9[((((R25(g11) + 70) + StrToIntDef(g11.s, 38))) and 3) + 1] := 3;
  case (82) and 7 of
    5:
    begin
      k47 := 0;
      while k47 < 6 do
      begin
        case (g12[((-16) and 1)].a) and 7 of
          2:
          begin
            if Length(g4) < 120 then Insert(Copy(g12[((g13) and 1)].s, 1, 8), g4, (g0 shr 6));
            g3 := g12[((-6) and 1)].d;
          end;
          4:
          begin
            g13 := g13 + 1;
          end;
          1:
          begin
            l45 := g12[((l46) and 1)].b;
            g2 := g2;
          end;
          else
          begin
            Mess(StringOfChar('m', (79) and 7));
            g14 := R25(g11);
            g8 := g8 - [cBlue];
          end;
        end;
        g8 := g8 + [cBlue];
        R32(3);
        k47 := k47 + 1;
      end;
      with TStringList.Create do
      try
        Add(('x y z' + g11.s));
        Add(g4);
        Sorted := True;
        SaveToFile('f48.txt');
        LoadFromFile('f48.txt');
        g4 := Copy(CommaText + IntToStr(Count), 1, 120);
      finally
        Free;
      end;
      g3 := (g9[(((65 + 100)) and 3) + 1] / 7);
    end;
    0:
    begin
      g4 := Copy(g5, 1, 120);
      Mess(g5);
      try
        g8 := g8 + [cWhite];
      finally
        g8 := g8 + [cGray];
      end;
    end;
    2:
    begin
      g16 := g16 + 1;
      l45 := l45 + 1;
      R17(0);
    end;
    else
    begin
      g5 := Copy(Int64ToStr(Int64(Ord(g7))), 1, 120);
      case (-1) and 7 of
        0:
        begin
          l45 := l45 + 1;
        end;
        3:
        begin
          try
            SetArrayLength(g10, (294737) and 7);
          finally
            try
              g12[((g14) and 1)] := g11;
              g0 := 31;
              g12[((253132) and 1)].s := Copy(g5, 1, 120);
            finally
              g12[((l45) and 1)] := g11;
            end;
          end;
          g16 := R37;
        end;
        1:
        begin
          g5[GetArrayLength(g10)] := 'q';
          Mess(Copy(FloatToStr(g3), (g15 - 0), 4));
          R32(1);
        end;
        7:
        begin
          R32(1);
          k49 := 0;
          repeat
            g4[R25(g11)] := 'q';
            k50 := 0;
            repeat
              g6 := g6;
              g12[((88) and 1)] := g11;
              k50 := k50 + 1;
            until k50 >= 4;
            k49 := k49 + 1;
          until k49 >= 3;
          try
            l45 := depth;
            Mess(Copy(g5, 53, 8));
            g13 := R25(g11);
          except
            g5 := ExceptionToString(ExceptionType, ExceptionParam);
            g0 := g0 + 1;
          end;
        end;
      end;
      g11.s := Copy(Int64ToStr(((g2 div (0 or 1)) - -6906454632)), 1, 120);
    end;
  end;
  for k51 := 1 to 6 do
  begin
    for k52 := 0 to 2 do
    begin
      for k53 := 0 downto 0 do
      begin
        try
          if GetArrayLength(g10) > 0 then g10[((66) and 255) mod GetArrayLength(g10)] := 16;
        except
          g4 := ExceptionToString(ExceptionType, ExceptionParam);
          g12[((-32768) and 1)] := g11;
        end;
      end;
      Mess((g5 + (g4 + g4)));
      try
        Delete(g4, R25(g11), 0);
      finally
        try
          g13 := -7;
        except
          g5 := ExceptionToString(ExceptionType, ExceptionParam);
          l45 := 21;
        end;
      end;
    end;
    k54 := 0;
    repeat
      l45 := g15;
      k54 := k54 + 1;
    until k54 >= 6;
  end;
  g14 := (62 + g9[((Trunc(Sqrt(g3))) and 3) + 1]);
  g15 := g14;
  g9[((g14) and 3) + 1] := 38;
end;

begin
  g15 := g15 + 1;
  g15 := g15 + 1;
  if Length(g5) > 1 then g5[2] := 'X';
  g2 := StrToInt64(IntToStr(StrToIntDef(Copy(FloatToStr(g3), 1, 3), 19)));
  g16 := g16 + 1;
  g11.b := g9[(((g13 shr 25)) and 3) + 1];
  g4 := Copy((Trim(g4) + UpperCase(StringOfChar('b', (4) and 7))), 1, 120);
  g2 := StrToInt64(IntToStr((255 mod (((Length(g4) shr 10)) or 1))));
  case (g13) and 7 of
    2:
    begin
      with TStringList.Create do
      try
        Add(UpperCase(g12[((g11.b) and 1)].s));
        Add(g5);
        Sorted := True;
        SaveToFile('f55.txt');
        LoadFromFile('f55.txt');
        g5 := Copy(CommaText + IntToStr(Count), 1, 120);
      finally
        Free;
      end;
      g0 := R37;
      g5 := Copy('Hello', 1, 120);
    end;
    5:
    begin
      case (((g9[((g14) and 3) + 1] xor Length(g5)) + StrToIntDef(g5, 26))) and 7 of
        0:
        begin
          g8 := g8 + [cGray];
          g9[(((-16 or g14)) and 3) + 1] := ((18518 shl 10) + Trunc(g3));
        end;
        3:
        begin
          if (cRed in ((g8 * g8) + g8)) then
          begin
            if (((g14 and R25(g11)) = StrToIntDef(Int64ToStr(g2), 95)) or (cGray in (g8 + g8))) then
            begin
              g7 := cBlue;
              g9[((g16) and 3) + 1] := g0;
              g12[((g1) and 1)].a := 7;
            end;
          end
          else
          begin
            g8 := g8 + [cGreen];
            g15 := g15 + 1;
            k56 := 0;
            repeat
              if GetArrayLength(g10) > 0 then g10[((g16) and 255) mod GetArrayLength(g10)] := 49;
              k56 := k56 + 1;
            until k56 >= 6;
          end;
        end;
        2:
        begin
          g0 := g0 + 1;
        end;
        5:
        begin
          g13 := R37;
        end;
        else
        begin
          k57 := 0;
          repeat
            R17(1);
            g6 := g6;
            try
              g4 := Copy(g5, 1, 120);
              g12[((61) and 1)].a := 94;
            except
              g5 := ExceptionToString(ExceptionType, ExceptionParam);
              g11.a := 80;
            end;
            k57 := k57 + 1;
          until k57 >= 1;
          Mess(Copy(IntToStr(9), GetArrayLength(g10), 4));
        end;
      end;
      g13 := R25(g11);
    end;
    6:
    begin
      for k58 := 1 to 1 do
      begin
        with TFileStream.Create('d59.bin', fmCreate) do
        try
          Write(g5, Length(g5));
        finally
          Free;
        end;
        with TFileStream.Create('d59.bin', fmOpenRead) do
        try
          g0 := Size;
          g5 := StringOfChar('-', Size);
          ReadBuffer(g5, Size);
        finally
          Free;
        end;
        try
          Mess(IntToStr(g15));
          g2 := Int64(0);
          RaiseException(erCustomError, '');
        except
          g4 := ExceptionToString(ExceptionType, ExceptionParam);
        end;
      end;
      Mess('-7');
      g1 := R37;
    end;
    4:
    begin
      g15 := R37;
    end;
    else
    begin
      try
        g7 := cGreen;
      except
        g4 := ExceptionToString(ExceptionType, ExceptionParam);
      end;
      g11.s := Copy(Int64ToStr(-24725687879), 1, 120);
    end;
  end;
  for k60 := 1 downto 2 do
  begin
    if GetArrayLength(g10) > 0 then g10[(((g14 xor 36)) and 255) mod GetArrayLength(g10)] := (g13 + -20);
    g0 := g9[((Round((g3 * g3))) and 3) + 1];
    try
      Mess(Copy((g5 + g4), 1, 3));
      if (((g16 + -3) > g14) xor (cBlue in g8)) then
      begin
        Mess(g5);
      end
      else
      begin
        try
          g2 := g2;
          RaiseException(erCustomError, 'custom');
        finally
          g2 := g2;
        end;
        Mess(g12[(g16)].s);
      end;
    except
      g4 := ExceptionToString(ExceptionType, ExceptionParam);
      case (StrToIntDef(Copy(g4, 1, 3), -77360)) and 7 of
        2:
        begin
          g3 := g11.d;
          if (g7 in (g8 - [cWhite, cWhite])) then
          begin
            g6 := g6;
          end;
          g14 := StrToIntDef(g5, 34);
        end;
        0:
        begin
          g14 := R25(g11);
          for k61 := 2 to 2 do
          begin
            if GetArrayLength(g10) > 0 then g10[((k61) and 255) mod GetArrayLength(g10)] := g1;
            g6 := g6;
          end;
        end;
        6:
        begin
          g15 := R37;
          g9[((19) and 3) + 1] := (83 + g16);
        end;
        5:
        begin
          R32(1);
          try
            g6 := g6;
            g4 := Copy(g4, 1, 120);
            g9[((79267) and 3) + 1] := g1;
          except
            g5 := ExceptionToString(ExceptionType, ExceptionParam);
          end;
        end;
      end;
    end;
  end;
  g9[((g11.b) and 3) + 1] := 17;
  Mess('end ' + IntToStr(g0) + ' ' + g5);
end.
