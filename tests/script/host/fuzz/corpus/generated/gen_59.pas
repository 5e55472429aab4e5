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
  g14: Byte;
  g15: ShortInt;
  g16: Cardinal;
  k76: Integer;
  k77: Integer;
  k78: Integer;
  k79: Integer;
  k80: Integer;

function R17(depth: Integer; p18: Int64): Integer;
var
  l19: Integer;
  k21: Integer;
  k23: Integer;
  k24: Integer;
  k25: Integer;
  k26: Integer;
  k27: Integer;
begin
  Result := g13;
  if depth > 0 then
  begin
    Result := Result + R17(depth - 1, Int64((65535 mod ((Result) or 1))));
    Result := Result - R17(depth - 1, (StrToInt64(IntToStr(96)) + StrToInt64(IntToStr(g14))));
  end;
  try
    g7 := cWhite;
  finally
    if not g6 then
    begin
      g14 := g16;
      with TFileStream.Create('d22.bin', fmCreate) do
      try
        Write(g5, Length(g5));
      finally
        Free;
      end;
      with TFileStream.Create('d22.bin', fmOpenRead) do
      try
        l19 := Size;
        g5 := StringOfChar('-', Size);
        ReadBuffer(g5, Size);
      finally
        Free;
      end;
    end
    else
    begin
      with TStringList.Create do
      try
        Add((IntToStr(2147483647) + 'a'));
        Add(g4);
        Sorted := False;
        SaveToFile('f20.txt');
        LoadFromFile('f20.txt');
        g4 := Copy(CommaText + IntToStr(Count), 1, 120);
      finally
        Free;
      end;
      for k21 := 1 to 4 do
      begin
        g8 := g8 + [cGray];
        try
          g12[((96) and 1)].a := -14;
          RaiseException(erCustomError, 'boom');
        finally
          g9[((-2147483647) and 3) + 1] := k21;
        end;
      end;
    end;
  end;
  case (Pos(g4, Copy(Int64ToStr(Int64(g1)), (StrToIntDef(g4, 14) shr 15), 2))) and 7 of
    1:
    begin
      g6 := (cGreen in (g8 + []));
      for k23 := 3 to 4 do
      begin
        if Length(g4) > 1 then g4[2] := 'N';
        for k24 := -3 to 0 do
        begin
          for k25 := -2 to -2 do
          begin
            g7 := cBlue;
            g1 := g1;
          end;
        end;
      end;
      if (Int64(Trunc((0 / 2))) > StrToInt64(IntToStr(Trunc(133.19)))) then
      begin
        k26 := 0;
        while k26 < 0 do
        begin
          g1 := Round(g3);
          k26 := k26 + 1;
        end;
        g0 := g0 + 1;
        g3 := 111.85;
      end;
    end;
    0:
    begin
      g16 := g16 + 1;
    end;
    7:
    begin
      g14 := g14 + 1;
      g11.b := 65535;
    end;
    2:
    begin
      if Length(g5) > 1 then g5[2] := 'Q';
      g8 := g8 - [cGray];
      k27 := 0;
      while k27 < 1 do
      begin
        g4 := Copy(IntToStr(40), 1, 120);
        k27 := k27 + 1;
      end;
    end;
    else
    begin
      if Length(g4) > 1 then g4[2] := 'N';
      if Length(g4) > 1 then g4[2] := 'P';
      SetArrayLength(g10, (g16) and 7);
    end;
  end;
  g9[((g0) and 3) + 1] := Length(IntToStr(78));
  Mess((StringOfChar('x', ((-18 div g9[((3) and 3) + 1])) and 7) + Int64ToStr(g2)));
end;

function R28(p29: Double): Integer;
var
  l30: Integer;
  l31: string;
  l32: Integer;
  l33: string;
  l34: SmallInt;
  k35: Integer;
  k36: Integer;
  k37: Integer;
  k38: Integer;
  k39: Integer;
begin
  Result := g9[(((StrToIntDef(g4, 81) - Trunc(g3))) and 3) + 1];
  g8 := g8 + [cGray];
  case (Length(StringOfChar('p', (GetArrayLength(g10)) and 7))) and 7 of
    2:
    begin
      Result := R17(0, g2);
      case (GetArrayLength(g10)) and 7 of
        1:
        begin
          g15 := g15 + 1;
          p29 := g3;
        end;
        7:
        begin
          g2 := g2;
        end;
        4:
        begin
          Mess(Copy(g11.s, 1, 3));
        end;
        0:
        begin
          for k35 := 1 to 1 do
          begin
            if Length(l33) < 120 then l33 := l33 + IntToStr(k35);
            case (g12[((-11) and 1)].a) and 7 of
              2:
              begin
                g9[((30) and 3) + 1] := l30;
                g2 := g2;
              end;
              0:
              begin
                g7 := cRed;
              end;
              7:
              begin
                g11.s := Copy(l31, 1, 120);
              end;
              1:
              begin
                g12[((l34) and 1)].d := g3;
                g13 := g14;
              end;
            end;
            try
              g6 := g6;
              g0 := 36;
              g5 := Copy(l31, 1, 120);
            except
              g5 := ExceptionToString(ExceptionType, ExceptionParam);
              l34 := 41;
            end;
          end;
          for k36 := 3 downto -1 do
          begin
            if Length(g5) > 1 then g5[2] := 'G';
            k37 := 0;
            while k37 < 0 do
            begin
              g6 := g6;
              k37 := k37 + 1;
            end;
            g2 := g2;
          end;
          g8 := g8 + [cGreen];
        end;
        else
        begin
          g0 := l30;
          Mess(g5);
          if Length(g4) < 120 then g4 := g4 + Copy(Copy(Copy(l33, g16, 6), 1, 3), 1, 8);
        end;
      end;
    end;
    1:
    begin
      Result := 64;
      g8 := g8 - [cWhite];
      for k38 := 0 to 0 do
      begin
        g9[((StrToIntDef(g4, 59)) and 3) + 1] := Trunc(g3);
        for k39 := 4 downto 3 do
        begin
          case (g14) and 7 of
            3:
            begin
              g14 := 6;
              g2 := g2;
              l34 := 95;
            end;
            0:
            begin
              g6 := g6;
              g3 := g3;
              g9[((-13) and 3) + 1] := g13;
            end;
          end;
          g12[((g14) and 1)] := g11;
        end;
      end;
    end;
  end;
end;

procedure R40(p41: Double);
var
  l42: Integer;
  l43: SmallInt;
  l44: string;
  l45: string;
  l46: Cardinal;
  k47: Integer;
  k48: Integer;
  k49: Integer;
begin
  Mess(FloatToStr(-380.70));
  try
    case (Ord(cGray)) and 7 of
      6:
      begin
        Mess(Copy(Copy(g5, 52, 5), 1, 3));
        g16 := R28(g12[((g9[((26) and 3) + 1]) and 1)].d);
        g7 := cGray;
      end;
      4:
      begin
        if (g7 in ((g8 + g8) + (g8 - g8))) then
        begin
          g2 := g2;
          for k47 := 2 to 6 do
          begin
            g2 := g2;
            p41 := p41;
          end;
          try
            g8 := (g8 - g8);
            g2 := g2;
          except
            l45 := ExceptionToString(ExceptionType, ExceptionParam);
          end;
        end
        else
        begin
          if (Sqrt(p41) <= (StrToIntDef('Hello', -608216) / 3)) then
          begin
            g2 := g2;
            l42 := 32767;
            g7 := cWhite;
          end;
          try
            g8 := (g8 * (g8 + g8));
            l43 := l46;
            l42 := -10;
            RaiseException(erCustomError, 'custom');
          except
            l45 := ExceptionToString(ExceptionType, ExceptionParam);
          end;
        end;
        g6 := ((g2 * g2) > StrToInt64(IntToStr(798409)));
        g7 := cWhite;
      end;
      2:
      begin
        g16 := g9[((-984509) and 3) + 1];
        g7 := cBlue;
        g12[(((37 mod ((32767) or 1))) and 1)] := g11;
      end;
      5:
      begin
        p41 := p41;
        case ((Round(g3) or -4)) and 7 of
          0:
          begin
            g3 := g11.d;
            Mess((g5 + l44));
            g12[((57) and 1)] := g11;
          end;
          6:
          begin
            g2 := g2;
          end;
          4:
          begin
            g3 := Sin(g3);
            g0 := R17(2, g2);
            g15 := Length(l44);
          end;
          else
          begin
            g6 := g6;
            g1 := 365991;
            l43 := (-1 and l42);
          end;
        end;
        p41 := p41;
      end;
    end;
    for k48 := 0 to 3 do
    begin
      try
        l43 := l43 + 1;
        g12[((74) and 1)] := g11;
        if GetArrayLength(g10) > 0 then g10[((92) and 255) mod GetArrayLength(g10)] := GetArrayLength(g10);
      finally
        if Length(l44) < 120 then Insert(Copy(g12[((g13) and 1)].s, 1, 8), l44, (g16 shr 6));
      end;
      g3 := p41;
    end;
    g15 := 5;
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
    if (2423739815 < g2) then
    begin
      case ((-128 shl 29)) and 7 of
        1:
        begin
          for k49 := 1 to 6 do
          begin
            g6 := g6;
            g16 := g13;
            g2 := g2;
          end;
          with TStringList.Create do
          try
            Add(IntToStr(g0));
            Add(g4);
            Sorted := True;
            SaveToFile('f50.txt');
            LoadFromFile('f50.txt');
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
    end
    else
    begin
      g12[((StrToIntDef(g5, 8)) and 1)].d := Sin(p41);
    end;
    RaiseLastException;
  end;
  if Length(l45) < 120 then l45 := l45 + IntToStr((Trunc(g3) mod ((32767) or 1)));
  if GetArrayLength(g10) > 0 then g10[((Ord(cGray)) and 255) mod GetArrayLength(g10)] := Length(g12[(StrToIntDef(FloatToStr(p41), -1))].s);
  p41 := (g12[(((l43 * (63 and g14))) and 1)].d - g12[((g1) and 1)].d);
end;

function R51(p52: Integer; p53: Integer; var p54: string): Integer;
var
  l55: Integer;
  k56: Integer;
  k57: Integer;
  k58: Integer;
  k59: Integer;
begin
  Result := g9[((g9[((g12[((59) and 1)].a) and 3) + 1]) and 3) + 1];
  case (Pos(Int64ToStr(StrToInt64(IntToStr((g1 + 14)))), Int64ToStr((84941832 mod ((0 + 255) or 1))))) and 7 of
    5:
    begin
      k56 := 0;
      while k56 < 3 do
      begin
        if (g3 < ((Ord(g7) + 88) / 7)) then
        begin
          Mess(Copy(g5, 1, 3));
        end;
        Mess(Trim(StringOfChar('x', (g13) and 7)));
        k56 := k56 + 1;
      end;
      g2 := (g2 * 88069193964);
      p54 := Copy(g4, 1, 120);
    end;
    else
    begin
      g11.s := Copy(Int64ToStr(((g2 div (0 or 1)) - -6906454632)), 1, 120);
      for k57 := 1 to 6 do
      begin
        for k58 := 0 to 2 do
        begin
          for k59 := 0 downto 0 do
          begin
            g2 := g2;
          end;
          case (94288) and 7 of
            4:
            begin
              p52 := 73;
              g7 := cGreen;
              g4 := Copy(g4, 1, 120);
            end;
            3:
            begin
              g2 := g2;
            end;
            5:
            begin
              g6 := g6;
            end;
            1:
            begin
              g7 := cRed;
            end;
          end;
          g11.d := g3;
        end;
        if (p52 > Round(g11.d)) then
        begin
          g5 := Copy(Copy(p54, 1, 3), 1, 120);
        end;
      end;
      Mess(g5);
    end;
  end;
end;

function R60(var p61: Integer): Integer;
var
  l62: Integer;
  l63: SmallInt;
  l64: SmallInt;
  l65: SmallInt;
  l66: SmallInt;
  k68: Integer;
  k69: Integer;
  k70: Integer;
  k71: Integer;
  k72: Integer;
  k74: Integer;
  k75: Integer;
begin
  Result := StrToIntDef(LowerCase(g4), 88);
  case (Ord(g7)) and 7 of
    2:
    begin
      g9[((l65) and 3) + 1] := 38;
      if GetArrayLength(g10) > 0 then g10[((g9[(((Ord(g7) or (164515 + 28))) and 3) + 1]) and 255) mod GetArrayLength(g10)] := 56;
    end;
    5:
    begin
      Result := (Length(IntToStr(69)) mod ((((g14 + 69) - 2)) or 1));
    end;
    6:
    begin
      g2 := StrToInt64(IntToStr((255 mod (((-5 shr 10)) or 1))));
      case (g0) and 7 of
        2:
        begin
          with TStringList.Create do
          try
            Add(UpperCase(g12[((11) and 1)].s));
            Add(g5);
            Sorted := True;
            SaveToFile('f67.txt');
            LoadFromFile('f67.txt');
            g5 := Copy(CommaText + IntToStr(Count), 1, 120);
          finally
            Free;
          end;
          p61 := R28(g12[((67) and 1)].d);
          g14 := R51(StrToIntDef(g5, 26), g11.b, g4);
        end;
        4:
        begin
          k68 := 0;
          repeat
            for k69 := 2 downto 2 do
            begin
              g9[((k69) and 3) + 1] := -128877;
              SetArrayLength(g10, (50) and 7);
              g12[((22) and 1)] := g11;
            end;
            k68 := k68 + 1;
          until k68 >= 1;
        end;
        6:
        begin
          g2 := Int64((l66 + 97));
        end;
        5:
        begin
          k70 := 0;
          while k70 < 3 do
          begin
            k71 := 0;
            while k71 < 1 do
            begin
              g13 := k71;
              g5 := Copy(g5, 1, 120);
              k71 := k71 + 1;
            end;
            g8 := g8 + [cBlue];
            k70 := k70 + 1;
          end;
          if (Length('12') < (GetArrayLength(g10) - g1)) then
          begin
            Mess(Int64ToStr(g2));
            try
              g2 := g2;
              g7 := cWhite;
            except
              g5 := ExceptionToString(ExceptionType, ExceptionParam);
            end;
          end;
          if Length(g4) < 120 then Insert(Copy(Copy(g4, 1, 3), 1, 8), g4, StrToIntDef(StringOfChar('v', (l63) and 7), 68));
        end;
        else
        begin
          try
            g16 := R17(0, (g2 div (g9[((9) and 3) + 1] or 1)));
            g16 := g16 + 1;
            RaiseException(erCustomError, 'boom');
          except
            g5 := ExceptionToString(ExceptionType, ExceptionParam);
          end;
          try
            g1 := R51(((18 div -8) * 450486), StrToIntDef((g5 + g4), 81), g4);
            case (g15) and 7 of
              4:
              begin
                g4 := Copy(g5, 1, 120);
                g3 := g3;
                l62 := l66;
              end;
              7:
              begin
                g13 := 2147483647;
                if GetArrayLength(g10) > 0 then g10[((l63) and 255) mod GetArrayLength(g10)] := 32767;
                g2 := g2;
              end;
            end;
          except
            g5 := ExceptionToString(ExceptionType, ExceptionParam);
          end;
          l63 := g9[(((l62 shr 0)) and 3) + 1];
        end;
      end;
      for k72 := 1 to 1 do
      begin
        g12[((Ord(cRed)) and 1)].s := Copy((g4 + (g5 + g5)), 1, 120);
        try
          try
            l63 := -1;
            RaiseException(erCustomError, 'custom');
          except
            g4 := ExceptionToString(ExceptionType, ExceptionParam);
          end;
          g0 := Pos(g5, g4);
          RaiseException(erCustomError, '');
        except
          g4 := ExceptionToString(ExceptionType, ExceptionParam);
          g8 := g8 + [cGray];
        end;
      end;
    end;
    3:
    begin
      with TStringList.Create do
      try
        Add(Trim((g4 + FloatToStr(g3))));
        Add(g4);
        Sorted := False;
        SaveToFile('f73.txt');
        LoadFromFile('f73.txt');
        g4 := Copy(CommaText + IntToStr(Count), 1, 120);
      finally
        Free;
      end;
      case (StrToIntDef(Copy((g5 + g4), 1, 3), -16)) and 7 of
        1:
        begin
          try
            g4 := Copy(Copy(g5, 32767, 4), 1, 120);
          finally
            for k74 := -1 to -1 do
            begin
              g9[((991307) and 3) + 1] := 37;
              SetArrayLength(g10, (g13) and 7);
            end;
          end;
          try
            g3 := (g3 * g3);
          except
            g5 := ExceptionToString(ExceptionType, ExceptionParam);
          end;
        end;
        0:
        begin
          Mess(g4);
          g3 := g11.d;
        end;
        2:
        begin
          for k75 := 3 downto 2 do
          begin
            Mess(g4);
          end;
        end;
      end;
      Result := Ord(cRed);
    end;
  end;
  g2 := ((-53467451037 mod (Length(Copy(g4, 569996, 5)) or 1)) div (Trunc(Abs(Int(g3))) or 1));
end;

begin
  try
    g4 := Copy(Copy(Copy(UpperCase(g4), 1, 3), 1, 3), 1, 120);
    g12[((Length(LowerCase(g5))) and 1)] := g11;
  finally
    g13 := R28(((g16 / 3) / g12[((g16) and 1)].d));
  end;
  g7 := cGreen;
  k76 := 0;
  repeat
    g8 := g8 + [cGreen];
    g4[(k76 div ((g10[(56 + 83)]) or 1))] := 'q';
    g15 := -18;
    k76 := k76 + 1;
  until k76 >= 2;
  SetArrayLength(g10, (((Round((g14 / 7)) mod ((-326889) or 1)) - 65)) and 7);
  g11.b := g15;
  g9[((g1) and 3) + 1] := g0;
  g1 := StrToIntDef(g12[((g13) and 1)].s, -7);
  g3 := (Cos(-151.33) * 415.15);
  Delete(g4, R51(Ord(g7), R17(0, (Int64(-170201) div (g11.b or 1))), g4), 2);
  for k77 := 2 to 3 do
  begin
    g3 := g3;
    g15 := g15 + 1;
  end;
  k78 := 0;
  while k78 < 2 do
  begin
    try
      if g6 then
      begin
        if g6 then
        begin
          g12[((65535) and 1)] := g11;
        end;
        g16 := Ord(g7);
      end
      else
      begin
        g11.b := Ord(g7);
        case ((1 shr 25)) and 7 of
          7:
          begin
            g2 := g2;
            g12[(21)].b := g0;
            g16 := g14;
          end;
          4:
          begin
            g16 := 81;
            g6 := g6;
          end;
          2:
          begin
            g2 := g2;
          end;
          3:
          begin
            g13 := g14;
            g11.d := g3;
            g13 := g1;
          end;
          else
          begin
            g12[((g0) and 1)].d := g3;
            SetArrayLength(g10, (-529373) and 7);
          end;
        end;
      end;
      for k79 := 0 to -1 do
      begin
        try
          g2 := g2;
          SetArrayLength(g10, (g0) and 7);
          g9[((24) and 3) + 1] := g1;
        except
          g4 := ExceptionToString(ExceptionType, ExceptionParam);
          g12[((g0) and 1)] := g11;
        end;
      end;
    finally
      g2 := 11589373550;
    end;
    k78 := k78 + 1;
  end;
  if (Int64(g0) > (g2 + ((g2 mod (g0 or 1)) mod ((g0 div ((g16) or 1)) or 1)))) then
  begin
    for k80 := -1 to 4 do
    begin
      try
        Delete(g4, Round(g3), 3);
        g7 := cGray;
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
      end;
      g2 := Int64((g14 - 86));
      g0 := g0 + 1;
    end;
    with TStringList.Create do
    try
      Add(Copy(StringOfChar('x', ((g0 div ((96) or 1))) and 7), R28(Int(g3)), 5));
      Add(g4);
      Sorted := False;
      SaveToFile('f81.txt');
      LoadFromFile('f81.txt');
      g4 := Copy(CommaText + IntToStr(Count), 1, 120);
    finally
      Free;
    end;
  end;
  R40(Sqrt(g3));
  Mess('end ' + IntToStr(g1) + ' ' + g5);
end.
