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
  g13: SmallInt;
  k44: Integer;
  k46: Integer;
  k47: Integer;
  k48: Integer;
  k49: Integer;
  k50: Integer;
  k51: Integer;
  k52: Integer;
  k54: Integer;
  k55: Integer;
  k56: Integer;
  k57: Integer;
  k58: Integer;
  k59: Integer;
  k60: Integer;

procedure R14(var p15: Integer; p16: Integer);
var
  l17: Integer;
  l18: Cardinal;
  l19: SmallInt;
  l20: Cardinal;
begin
  g6 := ((((g2 div (96 or 1)) mod (53 or 1)) * (g2 div (g1 or 1))) < (Int64((2147483647 mod ((-32768) or 1))) div (-20 or 1)));
  g6 := (cGray in g8);
end;

procedure R21(p22: Double; p23: Integer; p24: string);
var
  l25: Integer;
  l26: Word;
  l27: SmallInt;
  l28: string;
  l29: ShortInt;
  k32: Integer;
begin
  case (StrToIntDef(IntToStr(2147483647), 56)) and 7 of
    1:
    begin
      if Length(p24) > 1 then p24[2] := 'C';
      g8 := g8 - [cGreen];
    end;
    3:
    begin
      with TMemoryStream.Create do
      try
        Write(l28, Length(l28));
        Position := 0;
        p23 := Size;
        l28 := StringOfChar(' ', (l27) and 7);
        g0 := Read(l28, Length(l28));
      finally
        Free;
      end;
      R14(l25, 82);
    end;
    4:
    begin
      if Length(g4) > 1 then g4[2] := 'Y';
      with TStringList.Create do
      try
        Add(Int64ToStr((StrToInt64(IntToStr(l29)) - -18563352570)));
        Add(g4);
        Sorted := True;
        SaveToFile('f31.txt');
        LoadFromFile('f31.txt');
        g4 := Copy(CommaText + IntToStr(Count), 1, 120);
      finally
        Free;
      end;
    end;
    else
    begin
      Mess(Copy(IntToStr(p23), (0 shl 30), 1));
      if (g7 in []) then
      begin
        for k32 := -2 to -1 do
        begin
          p22 := -29.7;
          Mess(StringOfChar('q', (52) and 7));
        end;
        g1 := l25;
      end;
    end;
  end;
  try
    l28 := Copy(l28, 1, 120);
    g11.b := 65535;
    Delete(g4, g9[((Round(Cos(p22))) and 3) + 1], 0);
  finally
    g4 := Copy(IntToStr(40), 1, 120);
  end;
  Delete(g5, Pos(Int64ToStr(Int64(Length(g5))), Copy(Trim(g12[((1) and 1)].s), 1, 3)), 3);
  Mess(StringOfChar('c', (Pos(StringOfChar('o', ((p23 mod p23)) and 7), g12[((StrToIntDef(p24, 976311)) and 1)].s)) and 7));
  try
    case ((p23 mod (((p23 * Round(p22))) or 1))) and 7 of
      6:
      begin
        p22 := (3 / 7);
        g8 := g8 + [cGray];
      end;
      7:
      begin
        g8 := [cRed];
        g0 := (GetArrayLength(g10) div (((-12 mod ((p23) or 1))) or 1));
        g8 := g8 + [cGray];
      end;
    end;
    RaiseException(erCustomError, 'custom');
  except
    l28 := ExceptionToString(ExceptionType, ExceptionParam);
    Mess(Copy(g11.s, 1, 3));
  end;
  try
    g12[(((5 + 63)) and 1)].a := l25;
    try
      g11.d := g3;
    except
      g5 := ExceptionToString(ExceptionType, ExceptionParam);
      g8 := ((g8 - (g8 * g8)) + g8);
    end;
    l27 := l27 + 1;
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
end;

procedure R33(depth: Integer; var p34: string; p35: Int64; var p36: string);
var
  l37: Integer;
  l38: Byte;
  l39: Cardinal;
  l40: Word;
  l41: ShortInt;
  k42: Integer;
  k43: Integer;
begin
  if depth > 0 then
  begin
    R33(depth - 1, p34, StrToInt64(IntToStr(37)), p34);
  end;
  R21(Cos(78.81), -790853, FloatToStr((431777 / 7)));
  k42 := 0;
  while k42 < 0 do
  begin
    if Length(g4) < 120 then g4 := g4 + Copy(StringOfChar('n', (76) and 7), 1, 8);
    k42 := k42 + 1;
  end;
  if GetArrayLength(g10) > 0 then g10[((30) and 255) mod GetArrayLength(g10)] := (GetArrayLength(g10) * Length(p34));
  g8 := g8 - [cGray];
  k43 := 0;
  repeat
    Delete(p34, (Trunc((g3 + g3)) + Length(p36)), 3);
    g9[((Ord(g7)) and 3) + 1] := Trunc(g3);
    g0 := ((g9[(14)] + GetArrayLength(g10)) - g0);
    k43 := k43 + 1;
  until k43 >= 1;
  g12[((g0) and 1)] := g11;
end;

begin
  case (Pos(Trim(Copy(Copy(g5, 1, 3), (32767 shr 9), -1)), Copy(g5, 1, 3))) and 7 of
    3:
    begin
      g2 := -7414367092;
      g8 := g8 + [cRed];
    end;
    2:
    begin
      try
        Delete(g5, -11, 4);
        RaiseException(erCustomError, 'custom');
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
        k44 := 0;
        repeat
          with TFileStream.Create('d45.bin', fmCreate) do
          try
            Write(g5, Length(g5));
          finally
            Free;
          end;
          with TFileStream.Create('d45.bin', fmOpenRead) do
          try
            g1 := Size;
            g5 := StringOfChar('-', Size);
            ReadBuffer(g5, Size);
          finally
            Free;
          end;
          if (g5 > FloatToStr(437.58)) then
          begin
            g13 := 8;
            g11.d := g3;
            g6 := g6;
          end
          else
          begin
            g1 := 42;
            g2 := g2;
            g13 := -14;
          end;
          R14(g1, k44);
          k44 := k44 + 1;
        until k44 >= 1;
      end;
    end;
    0:
    begin
      g13 := g11.a;
      for k46 := 3 downto 2 do
      begin
        if Length(g4) < 120 then g4 := g4 + Copy(g5, 1, 8);
        g11.a := 72;
        R14(g0, -544564);
      end;
    end;
    7:
    begin
      for k47 := 6 downto 3 do
      begin
        for k48 := 2 to 6 do
        begin
          k49 := 0;
          repeat
            g6 := g6;
            g7 := cBlue;
            k49 := k49 + 1;
          until k49 >= 6;
          g9[((g1) and 3) + 1] := g11.b;
        end;
        if Length(g5) < 120 then Insert(Copy(Copy(StringOfChar('g', (51) and 7), g11.b, 6), 1, 8), g5, g13);
      end;
      try
        g5 := Copy(FloatToStr(g3), 1, 120);
        if not g6 then
        begin
          for k50 := 7 downto 2 do
          begin
            g5 := Copy(g4, 1, 120);
          end;
          g5 := Copy(Copy(g5, 1, 3), 1, 120);
        end;
        g12[(((37 mod ((32767) or 1))) and 1)] := g11;
        RaiseException(erCustomError, '');
      finally
        for k51 := 3 downto 2 do
        begin
          g12[((g1) and 1)] := g11;
          if Length(g5) < 120 then Insert(Copy(g11.s, 1, 8), g5, GetArrayLength(g10));
          SetArrayLength(g10, ((98 mod ((43) or 1))) and 7);
        end;
      end;
    end;
    else
    begin
      case (g9[(((g9[((-14) and 3) + 1] mod (-16 shl 10))) and 3) + 1]) and 7 of
        5:
        begin
          k52 := 0;
          while k52 < 6 do
          begin
            with TMemoryStream.Create do
            try
              Write(g4, Length(g4));
              Position := 1;
              k52 := Size;
              g4 := StringOfChar(' ', (-18) and 7);
              g0 := Read(g4, Length(g4));
            finally
              Free;
            end;
            g1 := (-1 and g13);
            k52 := k52 + 1;
          end;
          R21(g3, g1, ' pad ');
        end;
        3:
        begin
          case (82) and 7 of
            5:
            begin
              k54 := 0;
              while k54 < 6 do
              begin
                g0 := g0;
                SetArrayLength(g10, (g0) and 7);
                g1 := k54;
                k54 := k54 + 1;
              end;
              try
                g9[((g13) and 3) + 1] := g0;
                g5 := Copy(g5, 1, 120);
                RaiseException(erCustomError, 'custom');
              except
                g4 := ExceptionToString(ExceptionType, ExceptionParam);
              end;
              R14(g0, g0);
            end;
            6:
            begin
              g8 := g8;
              R14(g1, StrToIntDef(g5, 8));
            end;
            7:
            begin
              k55 := 0;
              while k55 < 0 do
              begin
                g9[((g0) and 3) + 1] := 65535;
                k55 := k55 + 1;
              end;
              R21(g11.d, StrToIntDef(Trim(g5), 34), ('x y z' + g11.s));
            end;
            else
            begin
              g8 := g8 - [cRed];
              g6 := g6;
            end;
          end;
          g8 := (g8 + (g8 - (g8 * [cGreen, cGreen])));
        end;
        else
        begin
          try
            g8 := g8 + [cWhite];
          finally
            g8 := g8 + [cGray];
          end;
          k56 := 0;
          while k56 < 2 do
          begin
            g1 := g1 + 1;
            R33(0, g4, Int64(GetArrayLength(g10)), g5);
            g8 := g8 + [cGreen];
            k56 := k56 + 1;
          end;
        end;
      end;
    end;
  end;
  g12[((g1) and 1)].a := g11.b;
  g1 := g12[((294737) and 1)].a;
  k57 := 0;
  repeat
    Mess('Hello');
    g0 := g13;
    try
      try
        case (g9[((g1) and 3) + 1]) and 7 of
          7:
          begin
            g6 := g6;
            g2 := g2;
            g1 := 59;
          end;
          3:
          begin
            g12[((80) and 1)] := g11;
            g12[((g0) and 1)] := g11;
            g9[((g0) and 3) + 1] := g13;
          end;
          5:
          begin
            g5 := Copy(g4, 1, 120);
          end;
          2:
          begin
            g0 := g1;
          end;
        end;
        k58 := 0;
        while k58 < 3 do
        begin
          if GetArrayLength(g10) > 0 then g10[((97) and 255) mod GetArrayLength(g10)] := 7;
          g13 := k58;
          k58 := k58 + 1;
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
      g0 := g9[((Ord(g7)) and 3) + 1];
    end;
    k57 := k57 + 1;
  until k57 >= 3;
  g11.d := g3;
  case (g12[(((GetArrayLength(g10) - StrToIntDef(g5, 31))) and 1)].a) and 7 of
    1:
    begin
      Mess(IntToStr(GetArrayLength(g10)));
      g2 := (-22915762632 - ((g2 mod (66 or 1)) mod (Round(g3) or 1)));
      try
        for k59 := -2 to -1 do
        begin
          g0 := g0 + 1;
        end;
        g12[((58) and 1)].b := -1;
        if (cWhite in g8) then
        begin
          R33(3, g5, StrToInt64(IntToStr(42)), g4);
        end;
      except
        g4 := ExceptionToString(ExceptionType, ExceptionParam);
      end;
    end;
    5:
    begin
      g2 := (StrToInt64(IntToStr(g9[((g1) and 3) + 1])) mod (g0 or 1));
      try
        if Length(g5) < 120 then Insert(Copy(g12[(((81 - g0)) and 1)].s, 1, 8), g5, StrToIntDef(StringOfChar('s', (g1) and 7), -3));
        g1 := g1 + 1;
        if Length(g5) > 1 then g5[2] := 'X';
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
      end;
    end;
  end;
  k60 := 0;
  while k60 < 3 do
  begin
    g11.b := g9[(((g13 shr 25)) and 3) + 1];
    g4 := Copy(((IntToStr(29) + LowerCase(g4)) + Trim(StringOfChar('d', (k60) and 7))), 1, 120);
    g4[(Ord(cWhite) div ((Length(g5)) or 1))] := 'q';
    k60 := k60 + 1;
  end;
  with TFileStream.Create('d61.bin', fmCreate) do
  try
    Write(g4, Length(g4));
  finally
    Free;
  end;
  with TFileStream.Create('d61.bin', fmOpenRead) do
  try
    g0 := Size;
    g4 := StringOfChar('-', Size);
    ReadBuffer(g4, Size);
  finally
    Free;
  end;
  g8 := g8 - [cGreen];
  Mess('end ' + IntToStr(g1) + ' ' + g5);
end.
