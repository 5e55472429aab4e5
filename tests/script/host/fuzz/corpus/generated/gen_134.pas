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
  k42: Integer;
  k43: Integer;
  k44: Integer;
  k45: Integer;
  k46: Integer;
  k47: Integer;
  k48: Integer;
  k49: Integer;
  k50: Integer;
  k52: Integer;
  k53: Integer;
  k54: Integer;

function R14(depth: Integer; p15: Int64): Integer;
var
  l16: Integer;
  l17: SmallInt;
  l18: Integer;
  l19: ShortInt;
  l20: Word;
  k22: Integer;
  k23: Integer;
  k25: Integer;
begin
  Result := -4;
  if depth > 0 then
  begin
    Result := Result + R14(depth - 1, p15);
  end;
  g13 := 2147483647;
  if Length(g5) < 120 then Insert(Copy(g12[((g13) and 1)].s, 1, 8), g5, StrToIntDef(LowerCase(Int64ToStr(Int64(l16))), 14));
  try
    g1 := g1 + 1;
    with TStringList.Create do
    try
      Add(Copy(g12[(((-17 + Result)) and 1)].s, 1, 3));
      Add(g5);
      Sorted := False;
      SaveToFile('f21.txt');
      LoadFromFile('f21.txt');
      g5 := Copy(CommaText + IntToStr(Count), 1, 120);
    finally
      Free;
    end;
    RaiseException(erCustomError, 'custom');
  finally
    g11.b := (25 * 88);
  end;
  try
    l20 := 92;
    k22 := 0;
    repeat
      for k23 := -2 to -1 do
      begin
        g3 := 111.85;
        g12[((52) and 1)] := g11;
      end;
      with TFileStream.Create('d24.bin', fmCreate) do
      try
        Write(g4, Length(g4));
      finally
        Free;
      end;
      with TFileStream.Create('d24.bin', fmOpenRead) do
      try
        depth := Size;
        g4 := StringOfChar('-', Size);
        ReadBuffer(g4, Size);
      finally
        Free;
      end;
      k22 := k22 + 1;
    until k22 >= 5;
    l19 := l19 + 1;
    RaiseException(erCustomError, 'custom');
  finally
    k25 := 0;
    while k25 < 0 do
    begin
      g5 := Copy(g5, 1, 120);
      g11.b := 65535;
      Delete(g4, g9[((Trunc(g3)) and 3) + 1], 0);
      k25 := k25 + 1;
    end;
  end;
end;

procedure R26(var p27: string; p28: Integer; var p29: Integer);
var
  l30: Integer;
  k31: Integer;
begin
  g0 := R14(2, (StrToInt64(IntToStr(l30)) + StrToInt64(IntToStr(533494))));
  for k31 := 3 to 7 do
  begin
    g11.b := -920406;
  end;
  Mess(IntToStr(Ord(cGreen)));
end;

function R32(var p33: TRec): Integer;
var
  l34: Integer;
  l35: ShortInt;
begin
  Result := Pos(Copy(StringOfChar('s', (53) and 7), g9[((8) and 3) + 1], 0), (FloatToStr(g3) + IntToStr(Result)));
  g2 := ((Int64(GetArrayLength(g10)) mod (Ord(g7) or 1)) * StrToInt64(IntToStr((Result + Trunc(g3)))));
  g6 := (cGray in g8);
end;

procedure R36(p37: Integer);
var
  l38: Integer;
  l39: ShortInt;
  l40: ShortInt;
  l41: ShortInt;
begin
  l40 := l40 + 1;
  g3 := g3;
end;

begin
  for k42 := 3 downto -2 do
  begin
    try
      Mess(Copy(g11.s, 1, 3));
    except
      g4 := ExceptionToString(ExceptionType, ExceptionParam);
      g8 := g8 + [cWhite];
    end;
    if Length(g5) < 120 then g5 := g5 + IntToStr(g0);
  end;
  case (g12[((g13) and 1)].a) and 7 of
    3:
    begin
      g9[((4) and 3) + 1] := g9[((GetArrayLength(g10)) and 3) + 1];
      g7 := cRed;
    end;
    0:
    begin
      case (30) and 7 of
        6:
        begin
          R36(Length(UpperCase(g4)));
        end;
        7:
        begin
          g6 := (g6 and g6);
          if Length(g4) > 1 then g4[2] := 'P';
          try
            g13 := R32(g11);
            g8 := g8 - [cGray];
            case (g13) and 7 of
              2:
              begin
                g1 := g1;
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
        end;
        else
        begin
          g12[((g1) and 1)] := g11;
          for k43 := 3 to 4 do
          begin
            R36(Pos(g5, Int64ToStr(g2)));
            k44 := 0;
            repeat
              g13 := k43;
              g13 := 828848;
              g1 := k43;
              k44 := k44 + 1;
            until k44 >= 1;
            g1 := R14(0, g2);
          end;
        end;
      end;
    end;
    4:
    begin
      g0 := g0 + 1;
      g1 := ((g9[(14)] + GetArrayLength(g10)) - g1);
    end;
    6:
    begin
      g8 := g8 - [cGray];
      g5 := Copy(Int64ToStr(StrToInt64(IntToStr(g13))), 1, 120);
      g1 := g1 + 1;
    end;
    else
    begin
      g2 := Int64((g13 shr 22));
      g12[((62) and 1)] := g11;
      Mess(g5);
    end;
  end;
  if Length(g4) > 1 then g4[2] := 'H';
  try
    Delete(g5, R14(2, (g2 div (g9[(-19)] or 1))), 4);
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  if (cGreen in (g8 - (g8 * g8))) then
  begin
    if Length(g4) < 120 then Insert(Copy('Hello', 1, 8), g4, (Ord(g7) * 6));
    g9[((16) and 3) + 1] := g0;
  end
  else
  begin
    g1 := g1 + 1;
    R36(StrToIntDef((g5 + g5), 514816));
    k45 := 0;
    repeat
      if Length(g4) > 1 then g4[2] := 'Q';
      g6 := (FloatToStr(g3) < FloatToStr(g3));
      case (g9[((StrToIntDef(g4, 764006)) and 3) + 1]) and 7 of
        4:
        begin
          g1 := StrToIntDef(g4, -608216);
        end;
        2:
        begin
          for k46 := 3 downto 2 do
          begin
            g8 := (g8 * (g8 + g8));
            g1 := k46;
            g0 := -10;
          end;
        end;
        5:
        begin
          g7 := cGray;
        end;
        1:
        begin
          g8 := (((g8 - [cBlue]) + g8) + ((g8 * g8) - (g8 - g8)));
          R26(g5, Ord(g7), g0);
          for k47 := -2 to 0 do
          begin
            g11.a := g1;
            g5 := Copy(g5, 1, 120);
          end;
        end;
        else
        begin
          g13 := 11;
          for k48 := 2 to 6 do
          begin
            g1 := -11;
          end;
        end;
      end;
      k45 := k45 + 1;
    until k45 >= 4;
  end;
  if Length(g5) < 120 then Insert(Copy(g11.s, 1, 8), g5, GetArrayLength(g10));
  SetArrayLength(g10, (((((g0 - g13) shl 10) and g9[(((g1 - 100)) and 3) + 1]) div ((g13) or 1))) and 7);
  if Length(g5) < 120 then Insert(Copy(Copy(Int64ToStr(14570665440), g0, 5), 1, 8), g5, (g0 - -13));
  case (Trunc(((GetArrayLength(g10) / 3) / 40.60))) and 7 of
    4:
    begin
      g8 := g8 + [cGreen];
      for k49 := 0 to 3 do
      begin
        try
          g1 := g1 + 1;
          g12[((74) and 1)] := g11;
          if GetArrayLength(g10) > 0 then g10[((92) and 255) mod GetArrayLength(g10)] := GetArrayLength(g10);
        finally
          if Length(g4) < 120 then Insert(Copy(g12[((g13) and 1)].s, 1, 8), g4, (k49 shr 6));
        end;
        g3 := g12[((Ord(g7)) and 1)].d;
      end;
      g0 := R32(g11);
    end;
    6:
    begin
      g8 := g8;
      R26(g5, StrToIntDef(g5, 8), g1);
    end;
    else
    begin
      try
        case ((-128 shl 29)) and 7 of
          1:
          begin
            for k50 := 1 to 6 do
            begin
              g6 := g6;
              g13 := g0;
              g2 := g2;
            end;
            with TStringList.Create do
            try
              Add(IntToStr(g0));
              Add(g4);
              Sorted := True;
              SaveToFile('f51.txt');
              LoadFromFile('f51.txt');
              g4 := Copy(CommaText + IntToStr(Count), 1, 120);
            finally
              Free;
            end;
          end;
          else
          begin
            g8 := (g8 + (g8 - (g8 * [cGreen, cGreen])));
          end;
        end;
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
        g8 := g8 + [cWhite];
      end;
      if Length(g5) > 1 then g5[2] := 'W';
    end;
  end;
  k52 := 0;
  while k52 < 2 do
  begin
    g1 := g1 + 1;
    g13 := R14(0, 3866380856);
    g11.a := (Ord(cGray) - StrToIntDef(FloatToStr(g3), -1));
    k52 := k52 + 1;
  end;
  g3 := (g12[((294737) and 1)].a / 7);
  k53 := 0;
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
        k54 := 0;
        while k54 < 3 do
        begin
          if GetArrayLength(g10) > 0 then g10[((97) and 255) mod GetArrayLength(g10)] := 7;
          g13 := k54;
          k54 := k54 + 1;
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
    k53 := k53 + 1;
  until k53 >= 3;
  Mess('end ' + IntToStr(g1) + ' ' + g4);
end.
