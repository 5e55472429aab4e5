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
  g13: ShortInt;
  k45: Integer;
  k47: Integer;

function R14: Integer;
var
  l15: Integer;
  k16: Integer;
  k17: Integer;
  k18: Integer;
  k19: Integer;
  k20: Integer;
begin
  Result := g9[(((StrToIntDef(g5, 7) + g11.b)) and 3) + 1];
  if ((StrToInt64(IntToStr(-920406)) div (StrToIntDef(Int64ToStr(g2), 79) or 1)) > (StrToInt64(IntToStr(g11.b)) * StrToInt64(IntToStr(g9[((22) and 3) + 1])))) then
  begin
    g12[((g9[((Trunc(g3)) and 3) + 1]) and 1)] := g11;
    if Length(g5) < 120 then Insert(Copy(Int64ToStr(StrToInt64(IntToStr(Ord(g7)))), 1, 8), g5, l15);
  end
  else
  begin
    g6 := (g2 < (Int64(26) div (-20 or 1)));
    case ((g11.a shr 29)) and 7 of
      6:
      begin
        g8 := g8 + [cGray];
        try
          l15 := (-14 - 96);
          RaiseException(erCustomError, 'boom');
        finally
          k16 := 0;
          repeat
            g7 := cWhite;
            k16 := k16 + 1;
          until k16 >= 1;
        end;
      end;
      3:
      begin
        if (65 <= StrToIntDef(Trim(Int64ToStr(g2)), 14)) then
        begin
          k17 := 0;
          repeat
            g11.s := Copy(g5, 1, 120);
            g5 := Copy(g4, 1, 120);
            g4 := Copy(g5, 1, 120);
            k17 := k17 + 1;
          until k17 >= 1;
        end;
        Mess(Int64ToStr(Int64(g0)));
        g6 := (StrToIntDef(g5, -14) > g13);
      end;
      2:
      begin
        if GetArrayLength(g10) > 0 then g10[((StrToIntDef(Copy(g5, 472795, 8), 606614)) and 255) mod GetArrayLength(g10)] := Ord(cGray);
      end;
      4:
      begin
        Mess(Copy(IntToStr(g13), (0 shl 30), 1));
        if (-110116828 < Int64(Trunc((0 / 2)))) then
        begin
          for k18 := -2 to -1 do
          begin
            g0 := 238427;
            l15 := g0;
          end;
          Mess(Copy(g4, 1, 3));
        end;
      end;
      else
      begin
        g1 := g1 + 1;
        g11.b := 65535;
      end;
    end;
  end;
  Mess(IntToStr(Ord(cGreen)));
  Mess((LowerCase(StringOfChar('o', ((Result mod g1)) and 7)) + Int64ToStr(g2)));
  try
    case ((l15 mod (((Ord(g7) - Round(g3))) or 1))) and 7 of
      5:
      begin
        Mess(g12[((StrToIntDef(g4, 81)) and 1)].s);
      end;
      7:
      begin
        for k19 := 2 to 6 do
        begin
          g5 := Copy(Int64ToStr(g2), 1, 120);
          try
            g13 := g13;
            g13 := Result;
            RaiseException(erCustomError, 'boom');
          except
            g4 := ExceptionToString(ExceptionType, ExceptionParam);
            RaiseLastException;
          end;
        end;
        Result := g13;
      end;
      0:
      begin
        case (StrToIntDef(Copy(g4, 1, 3), 64)) and 7 of
          2:
          begin
            for k20 := 1 to 1 do
            begin
              g0 := 88;
              g3 := g3;
              g9[((g0) and 3) + 1] := g0;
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
            if Length(g5) < 120 then Insert(Copy(IntToStr(Result), 1, 8), g5, GetArrayLength(g10));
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
          Result := (43 shr 2);
          g1 := g1 + 1;
          if (not g6 xor ((StrToInt64(IntToStr(g13)) div ((-128 * -3) or 1)) > (g2 mod (Round(g3) or 1)))) then
          begin
            l15 := 63;
          end
          else
          begin
            g1 := -2147483647;
            Result := 69;
          end;
        except
          g5 := ExceptionToString(ExceptionType, ExceptionParam);
        end;
        g5[Length(g5)] := 'q';
        Result := 0;
      end;
    end;
    RaiseException(erCustomError, 'boom');
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
end;

function R21(p22: Integer): Integer;
var
  l23: Integer;
  l24: string;
  l25: Cardinal;
  l26: Integer;
  k27: Integer;
begin
  Result := g9[((g9[(StrToIntDef(g4, 14))]) and 3) + 1];
  g8 := g8 - [cGray];
  l24 := Copy(Int64ToStr(StrToInt64(IntToStr(p22))), 1, 120);
  g0 := g0 + 1;
  g9[(Length(g4))] := ((l25 shr 22) shl 13);
  for k27 := -1 to -1 do
  begin
    g2 := ((Int64(95) mod ((21 - g1) or 1)) mod (StrToIntDef(FloatToStr(g3), 17) or 1));
    Mess(Copy(Copy(g5, g11.a, 5), 1, 3));
  end;
  Mess((Copy(Copy(StringOfChar('q', (l23) and 7), 1, 3), 1, 3) + ((g11.s + g4) + l24)));
end;

function R28(depth: Integer; var p29: string; p30: string; p31: string): Integer;
var
  l32: Integer;
  l33: Word;
  l34: Cardinal;
  l35: string;
  l36: ShortInt;
begin
  Result := depth;
  if depth > 0 then
  begin
    Result := Result + R28(depth - 1, g4, p30, p29);
  end;
  Delete(g4, 58, 3);
end;

procedure R37(p38: Int64; var p39: string; var p40: string);
var
  l41: Integer;
  k43: Integer;
begin
  g0 := R28(0, p39, UpperCase(g11.s), Copy(Copy(g4, g0, 0), -544564, -1));
  g8 := (((g8 - [cBlue]) + g8) + ((g8 * g8) - (g8 - g8)));
  l41 := R14;
  with TStringList.Create do
  try
    Add(((IntToStr(798409) + StringOfChar('t', (StrToIntDef(p39, 51)) and 7)) + ''));
    Add(g4);
    Sorted := False;
    SaveToFile('f42.txt');
    LoadFromFile('f42.txt');
    g4 := Copy(CommaText + IntToStr(Count), 1, 120);
  finally
    Free;
  end;
  if (((cRed in g8) xor (cBlue in [cRed])) or ((g13 - -13) <= g11.b)) then
  begin
    with TFileStream.Create('d44.bin', fmCreate) do
    try
      Write(p39, Length(p39));
    finally
      Free;
    end;
    with TFileStream.Create('d44.bin', fmOpenRead) do
    try
      l41 := Size;
      p39 := StringOfChar('-', Size);
      ReadBuffer(p39, Size);
    finally
      Free;
    end;
  end
  else
  begin
    g7 := cWhite;
    for k43 := 2 to 6 do
    begin
      l41 := l41 + 1;
    end;
    case (Length(StringOfChar('f', (StrToIntDef(p40, 1)) and 7))) and 7 of
      1:
      begin
        l41 := 37;
        g0 := R14;
        Mess(Int64ToStr(StrToInt64(IntToStr(-4))));
      end;
      7:
      begin
        if Length(p40) < 120 then Insert(Copy(g11.s, 1, 8), p40, GetArrayLength(g10));
        SetArrayLength(g10, (((g1 or 98) div ((g1) or 1))) and 7);
      end;
      else
      begin
        g8 := g8 + [cGreen];
      end;
    end;
  end;
  g8 := g8 + [cWhite];
end;

begin
  if Length(g4) < 120 then g4 := g4 + 'abc';
  g1 := R21(g0);
  g1 := R21(82);
  case ((Length('x y z') + 14)) and 7 of
    6:
    begin
      g13 := g13 + 1;
    end;
  end;
  try
    if Length(g4) < 120 then Insert(Copy(g12[(((Ord(g7) and g10[86])) and 1)].s, 1, 8), g4, (g1 shr 6));
    g1 := R28(1, g4, g5, Copy(g12[((g0) and 1)].s, (g0 shl 17), 2));
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
    try
      case ((-128 shl 29)) and 7 of
        1:
        begin
          for k45 := 1 to 6 do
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
            SaveToFile('f46.txt');
            LoadFromFile('f46.txt');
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
  end;
  g8 := g8 + [cGray];
  k47 := 0;
  while k47 < 2 do
  begin
    g1 := g1 + 1;
    g0 := R14;
    if GetArrayLength(g10) > 0 then g10[((-1) and 255) mod GetArrayLength(g10)] := Length(g12[(StrToIntDef(g4, -1))].s);
    k47 := k47 + 1;
  end;
  g1 := g1 + 1;
  g1 := g12[((294737) and 1)].a;
  Mess('end ' + IntToStr(g0) + ' ' + g5);
end.
