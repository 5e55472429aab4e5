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
  k56: Integer;
  k57: Integer;
  k58: Integer;
  k60: Integer;

function R14(p15: Integer): Integer;
var
  l16: Integer;
  l17: ShortInt;
  l18: string;
  l19: Cardinal;
  l20: Byte;
begin
  Result := g12[((15) and 1)].b;
  if Length(l18) < 120 then Insert(Copy('12', 1, 8), l18, g0);
  case (g0) and 7 of
    3:
    begin
      case (Length((Int64ToStr(g2) + FloatToStr(g3)))) and 7 of
        0:
        begin
          if Length(l18) > 1 then l18[2] := 'F';
          if Length(g4) < 120 then Insert(Copy(Trim(IntToStr(96)), 1, 8), g4, StrToIntDef(Copy(g4, 91, -1), 15));
          if Length(g4) < 120 then Insert(Copy('3.5', 1, 8), g4, Pos(Copy(g5, l17, 5), '-7'));
        end;
        else
        begin
          g4[(g11.a + -7)] := 'q';
          if Length(g5) < 120 then g5 := g5 + IntToStr(18);
          g1 := ((74 shr 27) - 96);
        end;
      end;
    end;
    4:
    begin
      Mess((g12[((l16) and 1)].s + StringOfChar('t', (GetArrayLength(g10)) and 7)));
      with TFileStream.Create('d21.bin', fmCreate) do
      try
        Write(g5, Length(g5));
      finally
        Free;
      end;
      with TFileStream.Create('d21.bin', fmOpenRead) do
      try
        p15 := Size;
        g5 := StringOfChar('-', Size);
        ReadBuffer(g5, Size);
      finally
        Free;
      end;
      l19 := Pos(Int64ToStr(g2), Copy(StringOfChar('m', (p15) and 7), (g1 shr 15), 2));
    end;
    1:
    begin
      Mess(Int64ToStr(Int64(g0)));
      g6 := (StrToIntDef(l18, -14) > l17);
      g1 := l16;
    end;
    2:
    begin
      case (l17) and 7 of
        5:
        begin
          g5 := Copy(g11.s, 1, 120);
          Mess(Copy(IntToStr(l20), (0 shl 30), 1));
        end;
        else
        begin
          l17 := Trunc(g3);
        end;
      end;
      l19 := StrToIntDef(l18, 238427);
      Mess('x y z');
    end;
  end;
  with TFileStream.Create('d22.bin', fmCreate) do
  try
    Write(g5, Length(g5));
  finally
    Free;
  end;
  with TFileStream.Create('d22.bin', fmOpenRead) do
  try
    g1 := Size;
    g5 := StringOfChar('-', Size);
    ReadBuffer(g5, Size);
  finally
    Free;
  end;
  l19 := l19 + 1;
end;

function R23(depth: Integer; p24: Int64; p25: Integer; var p26: string): Integer;
var
  l27: Integer;
  l28: string;
  l29: string;
  l30: Word;
begin
  Result := Length(Int64ToStr((g2 div (p25 or 1))));
  if depth > 0 then
  begin
    Result := Result - R23(depth - 1, Int64(Length(l28)), R14((g0 - Round(g3))), g5);
  end;
  g1 := R14(StrToIntDef(IntToStr(22), 3));
  if Length(l28) > 1 then l28[2] := 'P';
  SetArrayLength(g10, (Result) and 7);
end;

function R31(p32: Integer): Integer;
var
  l33: Integer;
  l34: ShortInt;
  l35: Word;
  l36: SmallInt;
  l37: SmallInt;
  k38: Integer;
  k39: Integer;
  k40: Integer;
  k41: Integer;
  k42: Integer;
  k43: Integer;
  k44: Integer;
  k45: Integer;
  k46: Integer;
  k47: Integer;
  k48: Integer;
begin
  Result := StrToIntDef(StringOfChar('o', ((p32 mod g1)) and 7), 82);
  try
    case ((l37 mod (((Ord(g7) - Round(g3))) or 1))) and 7 of
      5:
      begin
        Mess(g12[((StrToIntDef(g4, 81)) and 1)].s);
      end;
      7:
      begin
        for k38 := 2 to 6 do
        begin
          g5 := Copy(Int64ToStr(g2), 1, 120);
          try
            g13 := l34;
            g13 := g0;
            RaiseException(erCustomError, 'boom');
          except
            g4 := ExceptionToString(ExceptionType, ExceptionParam);
            RaiseLastException;
          end;
        end;
        l36 := l35;
      end;
      0:
      begin
        case (StrToIntDef(Copy(g4, 1, 3), 64)) and 7 of
          2:
          begin
            for k39 := 1 to 1 do
            begin
              l33 := 88;
              g3 := g3;
              g9[((l35) and 3) + 1] := p32;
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
            if Length(g5) < 120 then Insert(Copy(IntToStr(p32), 1, 8), g5, GetArrayLength(g10));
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
          g13 := R14((Round(g3) shr 2));
          g1 := g1 + 1;
          if (not g6 xor ((StrToInt64(IntToStr(l35)) div ((-128 * -3) or 1)) > (g2 mod (Round(g3) or 1)))) then
          begin
            Result := 63;
          end
          else
          begin
            g1 := -2147483647;
            p32 := 69;
          end;
        except
          g5 := ExceptionToString(ExceptionType, ExceptionParam);
        end;
        g5[Length(g5)] := 'q';
        p32 := R14(Ord(g7));
      end;
    end;
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
    g9[(((g9[(14)] + GetArrayLength(g10))) and 3) + 1] := Trunc(41.68);
  end;
  for k40 := 6 downto 1 do
  begin
    g12[((((32767 shr 9) * 88)) and 1)].d := g3;
    if g6 then
    begin
      g8 := g8 - [cWhite];
      if Length(g4) > 1 then g4[2] := 'Q';
      g6 := (FloatToStr(g3) < FloatToStr(g3));
    end
    else
    begin
      l33 := (Result + StrToIntDef(g5, -8));
      try
        Delete(g5, R14(k40), 4);
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
        k41 := 0;
        repeat
          g9[((52) and 3) + 1] := 14;
          g13 := p32;
          g2 := g2;
          k41 := k41 + 1;
        until k41 >= 1;
      end;
      if Length(g5) > 1 then g5[2] := 'X';
    end;
    if Length(g4) > 1 then g4[2] := 'N';
  end;
  g9[(((g11.a + 98)) and 3) + 1] := 58;
  for k42 := 3 downto 2 do
  begin
    if Length(g4) < 120 then g4 := g4 + Copy(g5, 1, 8);
    g11.a := R14((StrToIntDef(g5, -2147483647) div GetArrayLength(g10)));
    for k43 := 6 downto 3 do
    begin
      for k44 := 2 to 6 do
      begin
        g12[((l36) and 1)] := g11;
        g4[g0] := 'q';
      end;
      k45 := 0;
      repeat
        g2 := StrToInt64(IntToStr(Result));
        if Length(g4) < 120 then g4 := g4 + 'x';
        k45 := k45 + 1;
      until k45 >= 4;
    end;
  end;
  for k46 := 1 downto 0 do
  begin
    try
      g5 := Copy(FloatToStr(g3), 1, 120);
      if not g6 then
      begin
        for k47 := 7 downto 2 do
        begin
          g5 := Copy(g4, 1, 120);
        end;
        g5 := Copy(Copy(g5, 1, 3), 1, 120);
      end;
      g12[(((37 mod ((32767) or 1))) and 1)] := g11;
      RaiseException(erCustomError, '');
    finally
      for k48 := 3 downto 2 do
      begin
        g12[((g1) and 1)] := g11;
        if Length(g5) < 120 then Insert(Copy(g11.s, 1, 8), g5, GetArrayLength(g10));
        SetArrayLength(g10, ((98 mod ((43) or 1))) and 7);
      end;
    end;
  end;
end;

function R49(var p50: TRec): Integer;
var
  l51: Integer;
  l52: SmallInt;
  l53: Byte;
  k54: Integer;
  k55: Integer;
begin
  Result := g1;
  for k54 := 4 downto 1 do
  begin
    try
      g8 := g8 - [cBlue];
      g6 := (cRed in g8);
      Result := R14(365991);
    except
      g5 := ExceptionToString(ExceptionType, ExceptionParam);
    end;
    case (GetArrayLength(g10)) and 7 of
      1:
      begin
        l51 := R31(l51);
        l51 := R14(StrToIntDef(g4, -982421));
      end;
      else
      begin
        g6 := (Copy(g4, -16, -1) < g4);
        try
          if Length(g4) < 120 then Insert(Copy(g12[((l53) and 1)].s, 1, 8), g4, (Result shr 6));
          g3 := g12[((-6) and 1)].d;
        finally
          l52 := l52 + 1;
        end;
        k55 := 0;
        repeat
          g8 := g8 - [cBlue];
          case (l51) and 7 of
            3:
            begin
              l53 := 73;
            end;
            0:
            begin
              g11.a := -128;
            end;
            else
            begin
              g1 := l52;
              g2 := g2;
              g7 := cRed;
            end;
          end;
          g8 := g8 - [cBlue];
          k55 := k55 + 1;
        until k55 >= 4;
      end;
    end;
  end;
  l53 := R14(((g13 and l52) + l53));
  g3 := g12[(((Length(g5) shl 3)) and 1)].d;
end;

begin
  g0 := 826387;
  g7 := cBlue;
  g13 := R31(g1);
  g1 := g1 + 1;
  g13 := R14((Length(g4) - g1));
  g12[((g1) and 1)].a := g11.b;
  g1 := g12[((294737) and 1)].a;
  k56 := 0;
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
        k57 := 0;
        while k57 < 3 do
        begin
          if GetArrayLength(g10) > 0 then g10[((97) and 255) mod GetArrayLength(g10)] := 7;
          g13 := k57;
          k57 := k57 + 1;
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
    k56 := k56 + 1;
  until k56 >= 3;
  g11.d := g3;
  case (g12[(((GetArrayLength(g10) - StrToIntDef(g5, 31))) and 1)].a) and 7 of
    1:
    begin
      Mess(IntToStr(GetArrayLength(g10)));
      g2 := (-22915762632 - ((g2 mod (66 or 1)) mod (Round(g3) or 1)));
      try
        for k58 := -2 to -1 do
        begin
          g0 := g0 + 1;
        end;
        g12[((58) and 1)].b := R49(g11);
        if (g7 in (g8 - g8)) then
        begin
          g1 := R23(3, StrToInt64(IntToStr((-301674 - 47))), g1, g5);
        end;
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
      end;
    end;
    4:
    begin
      case (Round(Int((g3 * g3)))) and 7 of
        1:
        begin
          case (Round(g3)) and 7 of
            0:
            begin
              if (StrToIntDef(Copy(FloatToStr(g3), 1, 3), 19) >= Pos(Int64ToStr(StrToInt64(IntToStr(71))), FloatToStr(-292.54))) then
              begin
                g2 := g2;
              end;
            end;
          end;
          Mess(g12[((Round(g3)) and 1)].s);
          g13 := Length(g5);
        end;
        4:
        begin
          try
            try
              g12[(87)] := g11;
              g1 := g13;
            except
              g5 := ExceptionToString(ExceptionType, ExceptionParam);
              g1 := 24;
            end;
          except
            g4 := ExceptionToString(ExceptionType, ExceptionParam);
          end;
          with TFileStream.Create('d59.bin', fmCreate) do
          try
            Write(g4, Length(g4));
          finally
            Free;
          end;
          with TFileStream.Create('d59.bin', fmOpenRead) do
          try
            g1 := Size;
            g4 := StringOfChar('-', Size);
            ReadBuffer(g4, Size);
          finally
            Free;
          end;
        end;
        7:
        begin
          g0 := R49(g11);
          g3 := (g12[((g0) and 1)].a / 2);
          g7 := cRed;
        end;
        3:
        begin
          g1 := R49(g11);
          case ((g11.b xor StrToIntDef(g5, 26))) and 7 of
            7:
            begin
              try
                g9[((g1) and 3) + 1] := g0;
                g9[((47) and 3) + 1] := -1;
                g13 := g0;
              except
                g4 := ExceptionToString(ExceptionType, ExceptionParam);
              end;
              try
                g4 := Copy(g4, 1, 120);
                g3 := g3;
              except
                g4 := ExceptionToString(ExceptionType, ExceptionParam);
                g13 := g1;
              end;
              k60 := 0;
              repeat
                if GetArrayLength(g10) > 0 then g10[((g0) and 255) mod GetArrayLength(g10)] := 49;
                k60 := k60 + 1;
              until k60 >= 6;
            end;
          end;
        end;
      end;
    end;
  end;
  g7 := cBlue;
  g0 := R31(Round(g3));
  Mess('end ' + IntToStr(g1) + ' ' + g5);
end.
