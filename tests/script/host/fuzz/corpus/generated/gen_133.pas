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
  k53: Integer;
  k54: Integer;
  k55: Integer;
  k57: Integer;
  k58: Integer;

procedure R14(depth: Integer);
var
  l15: Integer;
  l16: Word;
  l17: SmallInt;
  k18: Integer;
  k20: Integer;
begin
  if depth > 0 then
  begin
    R14(depth - 1);
    R14(depth - 1);
  end;
  g5[Ord(cRed)] := 'q';
  k18 := 0;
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
          g5 := StringOfChar(' ', (l17) and 7);
          depth := Read(g5, Length(g5));
        finally
          Free;
        end;
        g3 := 224.96;
      end;
      7:
      begin
        g0 := ((l15 shr 8) mod ((g0) or 1));
        case (Round(g3)) and 7 of
          0:
          begin
            Mess(Copy(g4, g1, 1));
            case ((depth shr 0)) and 7 of
              3:
              begin
                l15 := -468060;
                g3 := g3;
              end;
              0:
              begin
                g2 := g2;
                g5 := Copy(g5, 1, 120);
              end;
              7:
              begin
                g1 := l15;
                g3 := g3;
              end;
              else
              begin
                l16 := 0;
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
            l17 := l17 + 1;
            g11.b := 65535;
          end;
          2:
          begin
            if Length(g5) > 1 then g5[2] := 'Q';
            g8 := g8 - [cGray];
            k20 := 0;
            while k20 < 1 do
            begin
              g11.a := -6;
              k20 := k20 + 1;
            end;
          end;
        end;
        Delete(g5, Pos(g12[((1) and 1)].s, Copy(g4, 1, 3)), 3);
      end;
      else
      begin
        with TStringList.Create do
        try
          Add(StringOfChar('j', ((90 mod ((g0) or 1))) and 7));
          Add(g5);
          Sorted := False;
          SaveToFile('f21.txt');
          LoadFromFile('f21.txt');
          g5 := Copy(CommaText + IntToStr(Count), 1, 120);
        finally
          Free;
        end;
      end;
    end;
    if (g12[(g9[((StrToIntDef(g5, 64)) and 3) + 1])].b <> ((GetArrayLength(g10) div (((-12 mod ((depth) or 1))) or 1)) * StrToIntDef(g5, 88))) then
    begin
      try
        try
          if GetArrayLength(g10) > 0 then g10[((k18) and 255) mod GetArrayLength(g10)] := l15;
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
      g1 := (Length(g5) shr 9);
    end;
    g9[(((g9[((k18) and 3) + 1] * (-16 - 94))) and 3) + 1] := ((g1 div (((88 - -936935)) or 1)) shl 15);
    k18 := k18 + 1;
  until k18 >= 1;
  if Length(g5) < 120 then Insert(Copy(IntToStr(g1), 1, 8), g5, ((g9[((GetArrayLength(g10)) and 3) + 1] + 65) shr 10));
  g7 := cGray;
  g6 := (Ord(cGreen) < (95 - ((28 - g0) mod ((g12[((l17) and 1)].b) or 1))));
end;

function R22(var p23: TRec): Integer;
var
  l24: Integer;
  l25: Byte;
  l26: string;
  l27: Byte;
  k28: Integer;
begin
  Result := StrToIntDef('', 83);
  for k28 := 3 to 7 do
  begin
    g12[((k28) and 1)] := p23;
    Mess(g5);
  end;
end;

procedure R29(depth: Integer);
var
  l30: Integer;
  l31: Cardinal;
  l32: SmallInt;
  k33: Integer;
begin
  if depth > 0 then
  begin
    R29(depth - 1);
  end;
  k33 := 0;
  repeat
    Delete(g4, (Trunc((g3 + g3)) + Length(g5)), 3);
    g9[((Ord(g7)) and 3) + 1] := Trunc(g3);
    l31 := ((g9[(14)] + GetArrayLength(g10)) - l30);
    k33 := k33 + 1;
  until k33 >= 1;
  g12[((l30) and 1)] := g11;
  g5 := Copy(Int64ToStr(StrToInt64(IntToStr(g13))), 1, 120);
  l31 := l31 + 1;
end;

function R34: Integer;
var
  l35: Integer;
  l36: string;
  l37: Word;
  l38: string;
  k39: Integer;
begin
  Result := g13;
  Delete(l38, (l35 + StrToIntDef((IntToStr(86) + Copy(l38, 90, 2)), -8)), 0);
  try
    case (Ord(cGray)) and 7 of
      6:
      begin
        Mess(Copy(Copy(g5, 52, 5), 1, 3));
        R29(3);
        g13 := g9[((g13) and 3) + 1];
      end;
      4:
      begin
        g7 := cGray;
        k39 := 0;
        while k39 < 5 do
        begin
          l35 := (32767 + 15);
          g3 := (g3 + g3);
          Result := Trunc(g3);
          k39 := k39 + 1;
        end;
        with TMemoryStream.Create do
        try
          Write(l36, Length(l36));
          Position := 2;
          g1 := Size;
          l36 := StringOfChar(' ', ((g12[((8) and 1)].a - Pos(l36, l36))) and 7);
          g0 := Read(l36, Length(l36));
        finally
          Free;
        end;
      end;
      0:
      begin
        try
          R14(0);
          g6 := g6;
          case ((2147483647 + 5)) and 7 of
            7:
            begin
              g1 := g1;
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
        g12[(((g13 * -11)) and 1)].b := (Ord(g7) * 6);
      end;
      5:
      begin
        g9[((16) and 3) + 1] := Result;
      end;
    end;
    Mess(Int64ToStr(StrToInt64(IntToStr(-4))));
    g13 := Trunc(g3);
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  g8 := [cWhite, cGray];
  if Length(l36) < 120 then l36 := l36 + IntToStr(g9[(((Round((g1 / 3)) div ((g0 - g13) shl 10))) and 3) + 1]);
end;

function R41(depth: Integer): Integer;
var
  l42: Integer;
  l43: Byte;
  k44: Integer;
  k46: Integer;
  k47: Integer;
  k48: Integer;
  k49: Integer;
  k50: Integer;
  k51: Integer;
begin
  Result := depth;
  if depth > 0 then
  begin
    Result := Result xor R41(depth - 1);
  end;
  g9[((((R22(g11) + 70) + StrToIntDef(g11.s, 38))) and 3) + 1] := 3;
  case (82) and 7 of
    5:
    begin
      k44 := 0;
      while k44 < 6 do
      begin
        case (g12[((-16) and 1)].a) and 7 of
          2:
          begin
            if Length(g4) < 120 then Insert(Copy(g12[((l43) and 1)].s, 1, 8), g4, (depth shr 6));
            g3 := g12[((-6) and 1)].d;
          end;
          4:
          begin
            g13 := g13 + 1;
          end;
          1:
          begin
            g1 := g12[((l42) and 1)].b;
            g2 := g2;
          end;
          else
          begin
            Mess(StringOfChar('m', (79) and 7));
            g0 := R22(g11);
            g8 := g8 - [cBlue];
          end;
        end;
        g8 := g8 + [cBlue];
        R29(3);
        k44 := k44 + 1;
      end;
      with TStringList.Create do
      try
        Add(('x y z' + g11.s));
        Add(g4);
        Sorted := True;
        SaveToFile('f45.txt');
        LoadFromFile('f45.txt');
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
      g13 := g13 + 1;
      g1 := g1 + 1;
      R14(0);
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
              g12[((depth) and 1)] := g11;
              Result := 31;
              g12[((253132) and 1)].s := Copy(g5, 1, 120);
            finally
              g12[((g0) and 1)] := g11;
            end;
          end;
          g13 := R34;
        end;
        1:
        begin
          g5[GetArrayLength(g10)] := 'q';
          Mess(Copy(FloatToStr(g3), (depth - 0), 4));
          R29(1);
        end;
        7:
        begin
          R29(1);
          k46 := 0;
          repeat
            g4[R22(g11)] := 'q';
            k47 := 0;
            repeat
              g6 := g6;
              g12[((88) and 1)] := g11;
              k47 := k47 + 1;
            until k47 >= 4;
            k46 := k46 + 1;
          until k46 >= 3;
          try
            g1 := Result;
            Mess(Copy(g5, 53, 8));
            g13 := R22(g11);
          except
            g5 := ExceptionToString(ExceptionType, ExceptionParam);
            Result := Result + 1;
          end;
        end;
      end;
      g11.s := Copy(Int64ToStr(((g2 div (0 or 1)) - -6906454632)), 1, 120);
    end;
  end;
  for k48 := 1 to 6 do
  begin
    for k49 := 0 to 2 do
    begin
      for k50 := 0 downto 0 do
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
        Delete(g4, R22(g11), 0);
      finally
        try
          l43 := -7;
        except
          g5 := ExceptionToString(ExceptionType, ExceptionParam);
          l42 := 21;
        end;
      end;
    end;
    k51 := 0;
    repeat
      l42 := g1;
      k51 := k51 + 1;
    until k51 >= 6;
  end;
  Result := (62 + g9[((Trunc(Sqrt(g3))) and 3) + 1]);
  g1 := g0;
  g9[((l43) and 3) + 1] := 38;
end;

begin
  g1 := g1 + 1;
  g1 := g1 + 1;
  if Length(g5) > 1 then g5[2] := 'X';
  g2 := StrToInt64(IntToStr(StrToIntDef(Copy(FloatToStr(g3), 1, 3), 19)));
  g13 := g13 + 1;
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
        SaveToFile('f52.txt');
        LoadFromFile('f52.txt');
        g5 := Copy(CommaText + IntToStr(Count), 1, 120);
      finally
        Free;
      end;
      g0 := R34;
      g5 := Copy('Hello', 1, 120);
    end;
    5:
    begin
      case (((g9[((g0) and 3) + 1] xor Length(g5)) + StrToIntDef(g5, 26))) and 7 of
        0:
        begin
          g8 := g8 + [cGray];
          g9[(((-16 or g0)) and 3) + 1] := ((18518 shl 10) + Trunc(g3));
        end;
        3:
        begin
          if (cRed in ((g8 * g8) + g8)) then
          begin
            if (((g0 and R22(g11)) = StrToIntDef(Int64ToStr(g2), 95)) or (cGray in (g8 + g8))) then
            begin
              g7 := cBlue;
              g9[((g13) and 3) + 1] := g0;
              g12[((g1) and 1)].a := 7;
            end;
          end
          else
          begin
            g8 := g8 + [cGreen];
            g1 := g1 + 1;
            k53 := 0;
            repeat
              if GetArrayLength(g10) > 0 then g10[((g0) and 255) mod GetArrayLength(g10)] := 49;
              k53 := k53 + 1;
            until k53 >= 6;
          end;
        end;
        2:
        begin
          g0 := g0 + 1;
        end;
        5:
        begin
          g13 := R34;
        end;
        else
        begin
          k54 := 0;
          repeat
            R14(1);
            g6 := g6;
            try
              g4 := Copy(g5, 1, 120);
              g12[((61) and 1)].a := 94;
            except
              g5 := ExceptionToString(ExceptionType, ExceptionParam);
              g11.a := 80;
            end;
            k54 := k54 + 1;
          until k54 >= 1;
          Mess(Copy(IntToStr(9), GetArrayLength(g10), 4));
        end;
      end;
      g13 := R22(g11);
    end;
    6:
    begin
      for k55 := 1 to 1 do
      begin
        with TFileStream.Create('d56.bin', fmCreate) do
        try
          Write(g5, Length(g5));
        finally
          Free;
        end;
        with TFileStream.Create('d56.bin', fmOpenRead) do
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
      g1 := R34;
    end;
    4:
    begin
      g1 := R34;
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
  for k57 := 1 downto 2 do
  begin
    if GetArrayLength(g10) > 0 then g10[(((g0 xor 36)) and 255) mod GetArrayLength(g10)] := (g1 + -20);
    g0 := g9[((Round((g3 * g3))) and 3) + 1];
    try
      Mess(Copy((g5 + g4), 1, 3));
      if (((k57 + -3) > g0) xor (cBlue in g8)) then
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
          g0 := StrToIntDef(g5, 34);
        end;
        0:
        begin
          g0 := R22(g11);
          for k58 := 2 to 2 do
          begin
            if GetArrayLength(g10) > 0 then g10[((k57) and 255) mod GetArrayLength(g10)] := k58;
            g6 := g6;
          end;
        end;
        6:
        begin
          g1 := R34;
          g9[((19) and 3) + 1] := (83 + g13);
        end;
        5:
        begin
          R29(1);
          try
            g6 := g6;
            g4 := Copy(g4, 1, 120);
            g9[((79267) and 3) + 1] := k57;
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
