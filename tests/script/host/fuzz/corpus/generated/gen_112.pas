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
  g14: Integer;
  k41: Integer;
  k42: Integer;
  k43: Integer;
  k44: Integer;
  k45: Integer;

function R15(depth: Integer): Integer;
var
  l16: Integer;
begin
  Result := GetArrayLength(g10);
  if depth > 0 then
  begin
    Result := Result - R15(depth - 1);
  end;
  try
    Result := ((Length(g5) shr 27) - 96);
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  g1 := Ord(cRed);
  g12[(((-356060 mod ((StrToIntDef(g5, 11)) or 1))) and 1)] := g11;
  g7 := cBlue;
  g6 := (g3 > g12[((-32768) and 1)].d);
end;

procedure R17(p18: string; p19: Int64);
var
  l20: Integer;
  l21: string;
  k23: Integer;
  k24: Integer;
begin
  try
    with TFileStream.Create('d22.bin', fmCreate) do
    try
      Write(g5, Length(g5));
    finally
      Free;
    end;
    with TFileStream.Create('d22.bin', fmOpenRead) do
    try
      g0 := Size;
      g5 := StringOfChar('-', Size);
      ReadBuffer(g5, Size);
    finally
      Free;
    end;
    g1 := R15(2);
    for k23 := 1 to 4 do
    begin
      g11.b := (25 * 88);
    end;
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
    if (Int64(Trunc((0 / 2))) > StrToInt64(IntToStr(Trunc(133.19)))) then
    begin
      k24 := 0;
      while k24 < 0 do
      begin
        l20 := Round(g3);
        k24 := k24 + 1;
      end;
      l20 := l20 + 1;
      g3 := 111.85;
    end;
  end;
  try
    l21 := Copy(l21, 1, 120);
    g11.b := 65535;
    Delete(g4, g9[((Round(Sqrt(g3))) and 3) + 1], 0);
  finally
    g11.a := Pos(IntToStr((13 - 19)), (IntToStr(22) + Copy(l21, 1, 3)));
  end;
  try
    l20 := R15(0);
    l20 := R15(1);
    Mess(IntToStr(Ord(cGreen)));
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  if Length(g5) < 120 then Insert(Copy((IntToStr(Round((67 / 3))) + Int64ToStr(p19)), 1, 8), g5, g9[(((R15(3) or R15(3))) and 3) + 1]);
  Mess((p18 + IntToStr((g0 + Trunc(g3)))));
end;

procedure R25(p26: Int64);
var
  l27: Integer;
  l28: string;
  l29: Byte;
  l30: Integer;
  l31: SmallInt;
  k32: Integer;
  k34: Integer;
begin
  try
    g13 := R15(1);
    case (GetArrayLength(g10)) and 7 of
      1:
      begin
        l30 := l30 + 1;
        g3 := g3;
      end;
      3:
      begin
        if Length(g4) < 120 then g4 := g4 + 'abc';
      end;
      5:
      begin
        Mess(Copy(g11.s, 1, 3));
      end;
      0:
      begin
        for k32 := 1 to 1 do
        begin
          if Length(g5) < 120 then g5 := g5 + IntToStr(g13);
          case (g12[((-11) and 1)].a) and 7 of
            2:
            begin
              g9[((30) and 3) + 1] := l29;
              g2 := g2;
            end;
            5:
            begin
              SetArrayLength(g10, (50) and 7);
              if GetArrayLength(g10) > 0 then g10[((l27) and 255) mod GetArrayLength(g10)] := l27;
              g7 := cGray;
            end;
            1:
            begin
              l30 := l29;
            end;
            4:
            begin
              g12[((g14) and 1)] := g11;
            end;
            else
            begin
              l29 := 37;
              g1 := 95;
              g9[((-20) and 3) + 1] := l30;
            end;
          end;
          try
            g9[((83) and 3) + 1] := 86664;
            l30 := 63;
          except
            g5 := ExceptionToString(ExceptionType, ExceptionParam);
            l28 := Copy(g5, 1, 120);
          end;
        end;
        with TFileStream.Create('d33.bin', fmCreate) do
        try
          Write(l28, Length(l28));
        finally
          Free;
        end;
        with TFileStream.Create('d33.bin', fmOpenRead) do
        try
          g0 := Size;
          l28 := StringOfChar('-', Size);
          ReadBuffer(l28, Size);
        finally
          Free;
        end;
        g8 := g8 + [cWhite];
      end;
    end;
  except
    l28 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  g1 := g1 + 1;
  k34 := 0;
  repeat
    Delete(l28, (Trunc((g3 + g3)) + Length(g4)), 3);
    g9[((Ord(g7)) and 3) + 1] := Trunc(g3);
    g0 := ((g9[(14)] + GetArrayLength(g10)) - l27);
    k34 := k34 + 1;
  until k34 >= 1;
  g12[((g14) and 1)] := g11;
end;

function R35(var p36: Integer): Integer;
var
  l37: Integer;
  k38: Integer;
  k40: Integer;
begin
  Result := g13;
  for k38 := -1 to 1 do
  begin
    with TFileStream.Create('d39.bin', fmCreate) do
    try
      Write(g4, Length(g4));
    finally
      Free;
    end;
    with TFileStream.Create('d39.bin', fmOpenRead) do
    try
      g14 := Size;
      g4 := StringOfChar('-', Size);
      ReadBuffer(g4, Size);
    finally
      Free;
    end;
    if (StrToIntDef(g5, 69) <> StrToIntDef(StringOfChar('r', (StrToIntDef(g4, 65535)) and 7), -2147483647)) then
    begin
      g1 := g11.a;
      for k40 := 3 downto 2 do
      begin
        if Length(g4) < 120 then g4 := g4 + Copy(g5, 1, 8);
        g11.a := R15(2);
        p36 := GetArrayLength(g10);
      end;
    end
    else
    begin
      g13 := (k38 + StrToIntDef(g5, -8));
      try
        Delete(g5, R15(2), 4);
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
        case (Ord(cGray)) and 7 of
          6:
          begin
            g12[((85) and 1)] := g11;
            g12[((p36) and 1)] := g11;
            g12[((g1) and 1)] := g11;
          end;
          5:
          begin
            g0 := 1;
          end;
          7:
          begin
            g3 := g3;
            g11.d := g3;
          end;
          1:
          begin
            SetArrayLength(g10, (Result) and 7);
            g2 := g2;
            Result := 32767;
          end;
        end;
      end;
      Mess('-7');
    end;
    g2 := (((g2 mod (g0 or 1)) * (g2 * g2)) mod (((-4 div p36) * 70) or 1));
  end;
end;

begin
  k41 := 0;
  repeat
    g13 := (g9[((Pos(g4, g5)) and 3) + 1] div ((798409) or 1));
    k41 := k41 + 1;
  until k41 >= 6;
  for k42 := 2 to 6 do
  begin
    g14 := g14 + 1;
  end;
  case (Length(StringOfChar('v', (StrToIntDef(Copy(g5, 1, 3), 1)) and 7))) and 7 of
    4:
    begin
      for k43 := -3 downto -2 do
      begin
        try
          for k44 := 3 downto 2 do
          begin
            g14 := 22;
            g14 := k43;
            g4 := Copy(g4, 1, 120);
          end;
        except
          g5 := ExceptionToString(ExceptionType, ExceptionParam);
          try
            g4 := Copy(g5, 1, 120);
            g11.s := Copy(g4, 1, 120);
            g2 := g2;
          except
            g5 := ExceptionToString(ExceptionType, ExceptionParam);
          end;
        end;
      end;
      g3 := g3;
    end;
    6:
    begin
      g12[((Round((g1 / 3))) and 1)].a := 36;
      g6 := (((-1 / 3) / g3) > (g11.d - Cos(g3)));
      g1 := R15(1);
    end;
    else
    begin
      for k45 := 0 to 3 do
      begin
        try
          g1 := g1 + 1;
          g12[((74) and 1)] := g11;
          if GetArrayLength(g10) > 0 then g10[((92) and 255) mod GetArrayLength(g10)] := GetArrayLength(g10);
        finally
          if Length(g4) < 120 then Insert(Copy(g12[((g13) and 1)].s, 1, 8), g4, (g0 shr 6));
        end;
        g3 := g12[((Ord(g7)) and 1)].d;
      end;
      R25(6810625068);
    end;
  end;
  g8 := g8;
  Mess('end ' + IntToStr(g0) + ' ' + g5);
end.
