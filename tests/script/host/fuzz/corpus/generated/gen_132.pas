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
  g14: Word;
  k54: Integer;
  k55: Integer;
  k56: Integer;
  k58: Integer;
  k59: Integer;

procedure R15(depth: Integer);
var
  l16: Integer;
  l17: Word;
  l18: SmallInt;
  k19: Integer;
  k21: Integer;
begin
  if depth > 0 then
  begin
    R15(depth - 1);
    R15(depth - 1);
  end;
  g5[Ord(cRed)] := 'q';
  k19 := 0;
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
          g5 := StringOfChar(' ', (g0) and 7);
          depth := Read(g5, Length(g5));
        finally
          Free;
        end;
        g3 := 224.96;
      end;
      7:
      begin
        g0 := ((l18 shr 8) mod ((l16) or 1));
        case (Round(g3)) and 7 of
          0:
          begin
            Mess(Copy(g4, g13, 1));
            case ((k19 shr 0)) and 7 of
              3:
              begin
                g13 := -468060;
                g3 := g3;
              end;
              0:
              begin
                g2 := g2;
                g5 := Copy(g5, 1, 120);
              end;
              7:
              begin
                l18 := g13;
                g3 := g3;
              end;
              else
              begin
                l17 := 0;
                g3 := g3;
              end;
            end;
          end;
          1:
          begin
            l17 := l17 + 1;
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
            k21 := 0;
            while k21 < 1 do
            begin
              g11.a := -6;
              k21 := k21 + 1;
            end;
          end;
        end;
        Delete(g5, Pos(g12[((1) and 1)].s, Copy(g4, 1, 3)), 3);
      end;
      else
      begin
        with TStringList.Create do
        try
          Add(StringOfChar('j', ((90 mod ((g13) or 1))) and 7));
          Add(g5);
          Sorted := False;
          SaveToFile('f22.txt');
          LoadFromFile('f22.txt');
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
          if GetArrayLength(g10) > 0 then g10[((g0) and 255) mod GetArrayLength(g10)] := l18;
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
      l16 := (Length(g5) shr 9);
    end;
    g9[(((g9[((depth) and 3) + 1] * (-16 - 94))) and 3) + 1] := ((g14 div (((88 - -936935)) or 1)) shl 15);
    k19 := k19 + 1;
  until k19 >= 1;
  if Length(g5) < 120 then Insert(Copy(IntToStr(l16), 1, 8), g5, ((g9[((GetArrayLength(g10)) and 3) + 1] + 65) shr 10));
  g7 := cGray;
  g6 := (Ord(cGreen) < (95 - ((28 - l16) mod ((g12[((g13) and 1)].b) or 1))));
end;

function R23(var p24: TRec): Integer;
var
  l25: Integer;
  l26: Byte;
  l27: string;
  l28: Byte;
  k29: Integer;
begin
  Result := StrToIntDef('', 83);
  for k29 := 3 to 7 do
  begin
    g12[((l25) and 1)] := p24;
    Mess(g5);
  end;
end;

procedure R30(depth: Integer);
var
  l31: Integer;
  l32: Cardinal;
  l33: SmallInt;
  k34: Integer;
begin
  if depth > 0 then
  begin
    R30(depth - 1);
  end;
  k34 := 0;
  repeat
    Delete(g4, (Trunc((g3 + g3)) + Length(g5)), 3);
    g9[((Ord(g7)) and 3) + 1] := Trunc(g3);
    g0 := ((g9[(14)] + GetArrayLength(g10)) - depth);
    k34 := k34 + 1;
  until k34 >= 1;
  g12[((g14) and 1)] := g11;
  g5 := Copy(Int64ToStr(StrToInt64(IntToStr(g14))), 1, 120);
  l32 := l32 + 1;
end;

function R35: Integer;
var
  l36: Integer;
  l37: string;
  l38: Word;
  l39: string;
  k40: Integer;
begin
  Result := Result;
  Delete(l39, (g1 + StrToIntDef((IntToStr(86) + Copy(l39, 90, 2)), -8)), 0);
  try
    case (Ord(cGray)) and 7 of
      6:
      begin
        Mess(Copy(Copy(g5, 52, 5), 1, 3));
        R30(3);
        l36 := g9[((g14) and 3) + 1];
      end;
      4:
      begin
        g7 := cGray;
        k40 := 0;
        while k40 < 5 do
        begin
          l38 := (32767 + 15);
          g3 := (g3 + g3);
          l38 := Trunc(g3);
          k40 := k40 + 1;
        end;
        with TMemoryStream.Create do
        try
          Write(l37, Length(l37));
          Position := 2;
          g1 := Size;
          l37 := StringOfChar(' ', ((g12[((8) and 1)].a - Pos(l37, l37))) and 7);
          g0 := Read(l37, Length(l37));
        finally
          Free;
        end;
      end;
      0:
      begin
        try
          R15(0);
          g6 := g6;
          case ((2147483647 + 5)) and 7 of
            7:
            begin
              l36 := g13;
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
        g12[(((l36 * -11)) and 1)].b := (Ord(g7) * 6);
      end;
      5:
      begin
        g9[((16) and 3) + 1] := g1;
      end;
    end;
    Mess(Int64ToStr(StrToInt64(IntToStr(-4))));
    Result := Trunc(g3);
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  g8 := [cWhite, cGray];
  if Length(l37) < 120 then l37 := l37 + IntToStr(g9[(((Round((g13 / 3)) div ((Result - g1) shl 10))) and 3) + 1]);
end;

function R42(depth: Integer): Integer;
var
  l43: Integer;
  l44: Byte;
  k45: Integer;
  k47: Integer;
  k48: Integer;
  k49: Integer;
  k50: Integer;
  k51: Integer;
  k52: Integer;
begin
  Result := depth;
  if depth > 0 then
  begin
    Result := Result xor R42(depth - 1);
  end;
  g9[((((R23(g11) + 70) + StrToIntDef(g11.s, 38))) and 3) + 1] := 3;
  case (82) and 7 of
    5:
    begin
      k45 := 0;
      while k45 < 6 do
      begin
        case (g12[((-16) and 1)].a) and 7 of
          2:
          begin
            if Length(g4) < 120 then Insert(Copy(g12[((g1) and 1)].s, 1, 8), g4, (depth shr 6));
            g3 := g12[((-6) and 1)].d;
          end;
          4:
          begin
            l43 := l43 + 1;
          end;
          1:
          begin
            g1 := g12[((l43) and 1)].b;
            g2 := g2;
          end;
          else
          begin
            Mess(StringOfChar('m', (79) and 7));
            l43 := R23(g11);
            g8 := g8 - [cBlue];
          end;
        end;
        g8 := g8 + [cBlue];
        R30(3);
        k45 := k45 + 1;
      end;
      with TStringList.Create do
      try
        Add(('x y z' + g11.s));
        Add(g4);
        Sorted := True;
        SaveToFile('f46.txt');
        LoadFromFile('f46.txt');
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
      l43 := l43 + 1;
      l44 := l44 + 1;
      R15(0);
    end;
    else
    begin
      g5 := Copy(Int64ToStr(Int64(Ord(g7))), 1, 120);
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
              g12[((l44) and 1)] := g11;
              g13 := 31;
              g12[((253132) and 1)].s := Copy(g5, 1, 120);
            finally
              g12[((g0) and 1)] := g11;
            end;
          end;
          g14 := R35;
        end;
        1:
        begin
          g5[GetArrayLength(g10)] := 'q';
          Mess(Copy(FloatToStr(g3), (g0 - 0), 4));
          R30(1);
        end;
        7:
        begin
          R30(1);
          k47 := 0;
          repeat
            g4[R23(g11)] := 'q';
            k48 := 0;
            repeat
              g6 := g6;
              g12[((88) and 1)] := g11;
              k48 := k48 + 1;
            until k48 >= 4;
            k47 := k47 + 1;
          until k47 >= 3;
          try
            g13 := g13;
            Mess(Copy(g5, 53, 8));
            g0 := R23(g11);
          except
            g5 := ExceptionToString(ExceptionType, ExceptionParam);
            l44 := l44 + 1;
          end;
        end;
      end;
      g11.s := Copy(Int64ToStr(((g2 div (0 or 1)) - -6906454632)), 1, 120);
    end;
  end;
  for k49 := 1 to 6 do
  begin
    for k50 := 0 to 2 do
    begin
      for k51 := 0 downto 0 do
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
        Delete(g4, R23(g11), 0);
      finally
        try
          l44 := -7;
        except
          g5 := ExceptionToString(ExceptionType, ExceptionParam);
          g0 := 21;
        end;
      end;
    end;
    k52 := 0;
    repeat
      l43 := l43;
      k52 := k52 + 1;
    until k52 >= 6;
  end;
  l44 := (62 + g9[((Trunc(Sqrt(g3))) and 3) + 1]);
  l43 := l44;
  g9[((l44) and 3) + 1] := 38;
end;

begin
  g13 := g13 + 1;
  g13 := g13 + 1;
  if Length(g5) > 1 then g5[2] := 'X';
  g2 := StrToInt64(IntToStr(StrToIntDef(Copy(FloatToStr(g3), 1, 3), 19)));
  g14 := g14 + 1;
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
        SaveToFile('f53.txt');
        LoadFromFile('f53.txt');
        g5 := Copy(CommaText + IntToStr(Count), 1, 120);
      finally
        Free;
      end;
      g0 := R35;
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
            if (((g1 and R23(g11)) = StrToIntDef(Int64ToStr(g2), 95)) or (cGray in (g8 + g8))) then
            begin
              g7 := cBlue;
              g9[((g14) and 3) + 1] := g13;
              g12[((g14) and 1)].a := 7;
            end;
          end
          else
          begin
            g8 := g8 + [cGreen];
            g13 := g13 + 1;
            k54 := 0;
            repeat
              if GetArrayLength(g10) > 0 then g10[((g14) and 255) mod GetArrayLength(g10)] := 49;
              k54 := k54 + 1;
            until k54 >= 6;
          end;
        end;
        2:
        begin
          g0 := g0 + 1;
        end;
        5:
        begin
          g13 := R35;
        end;
        else
        begin
          k55 := 0;
          repeat
            R15(1);
            g6 := g6;
            try
              g4 := Copy(g5, 1, 120);
              g12[((61) and 1)].a := 94;
            except
              g5 := ExceptionToString(ExceptionType, ExceptionParam);
              g11.a := 80;
            end;
            k55 := k55 + 1;
          until k55 >= 1;
          Mess(Copy(IntToStr(9), GetArrayLength(g10), 4));
        end;
      end;
      g13 := R23(g11);
    end;
    6:
    begin
      for k56 := 1 to 1 do
      begin
        with TFileStream.Create('d57.bin', fmCreate) do
        try
          Write(g5, Length(g5));
        finally
          Free;
        end;
        with TFileStream.Create('d57.bin', fmOpenRead) do
        try
          g0 := Size;
          g5 := StringOfChar('-', Size);
          ReadBuffer(g5, Size);
        finally
          Free;
        end;
        try
          Mess(IntToStr(g0));
          g2 := Int64(0);
          RaiseException(erCustomError, '');
        except
          g4 := ExceptionToString(ExceptionType, ExceptionParam);
        end;
      end;
      Mess('-7');
      g14 := R35;
    end;
    4:
    begin
      g0 := R35;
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
  for k58 := 1 downto 2 do
  begin
    if GetArrayLength(g10) > 0 then g10[(((g13 xor 36)) and 255) mod GetArrayLength(g10)] := (g13 + -20);
    g13 := g9[((Round((g3 * g3))) and 3) + 1];
    try
      Mess(Copy((g5 + g4), 1, 3));
      if (((g14 + -3) > g0) xor (cBlue in g8)) then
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
        Mess(g12[(g0)].s);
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
          g14 := R23(g11);
          for k59 := 2 to 2 do
          begin
            if GetArrayLength(g10) > 0 then g10[((k59) and 255) mod GetArrayLength(g10)] := g14;
            g6 := g6;
          end;
        end;
        6:
        begin
          g0 := R35;
          g9[((19) and 3) + 1] := (83 + k58);
        end;
        5:
        begin
          R30(1);
          try
            g6 := g6;
            g4 := Copy(g4, 1, 120);
            g9[((79267) and 3) + 1] := g0;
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
