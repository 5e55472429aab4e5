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
  g14: Cardinal;
  k35: Integer;
  k36: Integer;
  k37: Integer;
  k38: Integer;
  k39: Integer;
  k40: Integer;
  k41: Integer;
  k43: Integer;
  k44: Integer;
  k45: Integer;
  k46: Integer;
  k47: Integer;

function R15: Integer;
var
  l16: Integer;
  l17: string;
  l18: Byte;
  l19: SmallInt;
  k21: Integer;
  k23: Integer;
  k24: Integer;
  k25: Integer;
  k26: Integer;
  k27: Integer;
begin
  Result := ((g12[((l16) and 1)].a div (((91 div ((65535) or 1))) or 1)) - (Length(l17) div (((63 shl 29)) or 1)));
  try
    g7 := cWhite;
  finally
    if not g6 then
    begin
      g14 := g14;
      with TFileStream.Create('d22.bin', fmCreate) do
      try
        Write(g5, Length(g5));
      finally
        Free;
      end;
      with TFileStream.Create('d22.bin', fmOpenRead) do
      try
        l16 := Size;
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
        Add(l17);
        Sorted := False;
        SaveToFile('f20.txt');
        LoadFromFile('f20.txt');
        l17 := Copy(CommaText + IntToStr(Count), 1, 120);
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
          g9[((-2147483647) and 3) + 1] := g0;
        end;
      end;
    end;
  end;
  case (Pos(l17, Copy(Int64ToStr(Int64(g1)), (StrToIntDef(g4, 14) shr 15), 2))) and 7 of
    1:
    begin
      g6 := (cGreen in (g8 + []));
      for k23 := 3 to 4 do
      begin
        if Length(g5) > 1 then g5[2] := 'N';
        for k24 := -3 to 0 do
        begin
          for k25 := -2 to -2 do
          begin
            g7 := cBlue;
            g1 := l16;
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
      l16 := l16 + 1;
    end;
    7:
    begin
      g14 := g14 + 1;
      g11.b := 65535;
    end;
    2:
    begin
      if Length(g4) > 1 then g4[2] := 'Q';
      g8 := g8 - [cGray];
      k27 := 0;
      while k27 < 1 do
      begin
        l17 := Copy(IntToStr(40), 1, 120);
        k27 := k27 + 1;
      end;
    end;
    else
    begin
      if Length(g4) > 1 then g4[2] := 'N';
      if Length(g4) > 1 then g4[2] := 'P';
      SetArrayLength(g10, (l16) and 7);
    end;
  end;
  g9[((g14) and 3) + 1] := Length(IntToStr(78));
  Mess((LowerCase(StringOfChar('o', ((g14 mod g14)) and 7)) + Int64ToStr(g2)));
end;

procedure R28(p29: Integer);
var
  l30: Integer;
  l31: ShortInt;
  l32: ShortInt;
  l33: Integer;
  l34: string;
begin
  Mess((g5 + IntToStr((l31 + Trunc(g3)))));
  p29 := (Length(StringOfChar('p', (GetArrayLength(g10)) and 7)) shr 9);
  p29 := R15;
  l32 := R15;
end;

begin
  case (GetArrayLength(g10)) and 7 of
    1:
    begin
      g13 := g13 + 1;
      g3 := g3;
    end;
    3:
    begin
      if Length(g5) < 120 then g5 := g5 + 'abc';
    end;
    5:
    begin
      Mess(Copy(g11.s, 1, 3));
    end;
    0:
    begin
      for k35 := 1 to 1 do
      begin
        if Length(g5) < 120 then g5 := g5 + IntToStr(g0);
        case (g12[((g1) and 1)].a) and 7 of
          3:
          begin
            g9[((g1) and 3) + 1] := g9[((g1) and 3) + 1];
            g4[(g1 + 65)] := 'q';
          end;
          1:
          begin
            if GetArrayLength(g10) > 0 then g10[((g10[5]) and 255) mod GetArrayLength(g10)] := Round(g3);
            g7 := cBlue;
            try
              g6 := g6;
              g13 := 36;
              g5 := Copy(g4, 1, 120);
            except
              g5 := ExceptionToString(ExceptionType, ExceptionParam);
              g1 := 41;
            end;
          end;
          5:
          begin
            R28(Ord(g7));
            g13 := StrToIntDef(g4, 83);
          end;
          7:
          begin
            for k36 := 3 to 7 do
            begin
              g5 := Copy(g5, 1, 120);
              if GetArrayLength(g10) > 0 then g10[((96) and 255) mod GetArrayLength(g10)] := k36;
            end;
          end;
          else
          begin
            k37 := 0;
            repeat
              g12[((g1) and 1)].d := g3;
              g4 := Copy(g4, 1, 120);
              k37 := k37 + 1;
            until k37 >= 5;
            g5[Length(g5)] := 'q';
          end;
        end;
        for k38 := 0 to 0 do
        begin
          g9[((g13) and 3) + 1] := Round(g3);
          g9[((84) and 3) + 1] := Trunc(g3);
        end;
      end;
      for k39 := 2 to 4 do
      begin
        Mess(g4);
      end;
      g12[((g14) and 1)] := g11;
    end;
    else
    begin
      g12[((((32767 shr 9) * 88)) and 1)].d := g3;
      if (StrToIntDef(g5, 69) <> StrToIntDef(StringOfChar('r', (StrToIntDef(g4, 65535)) and 7), -2147483647)) then
      begin
        g0 := g11.a;
        for k40 := 3 downto 2 do
        begin
          if Length(g4) < 120 then g4 := g4 + Copy(g5, 1, 8);
          g11.a := R15;
          g0 := GetArrayLength(g10);
        end;
      end
      else
      begin
        g14 := (g14 + StrToIntDef(g5, -8));
        try
          Delete(g5, R15, 4);
        except
          g5 := ExceptionToString(ExceptionType, ExceptionParam);
          case (Ord(cGray)) and 7 of
            6:
            begin
              g12[((85) and 1)] := g11;
              g12[((g0) and 1)] := g11;
              g12[((g1) and 1)] := g11;
            end;
            5:
            begin
              g1 := 1;
            end;
            7:
            begin
              g3 := g3;
              g11.d := g3;
            end;
            1:
            begin
              SetArrayLength(g10, (g1) and 7);
              g2 := g2;
              g14 := 32767;
            end;
          end;
        end;
        Mess('-7');
      end;
      g2 := (((g2 mod (g0 or 1)) * (g2 * g2)) mod (((-4 div g0) * 70) or 1));
    end;
  end;
  k41 := 0;
  repeat
    case (-2147483647) and 7 of
      5:
      begin
        case ((Pos(g4, g5) * R15)) and 7 of
          2:
          begin
            g5 := Copy(g5, 1, 120);
          end;
          else
          begin
            g7 := cBlue;
            g12[((g13) and 1)] := g11;
            with TMemoryStream.Create do
            try
              Write(g4, Length(g4));
              Position := 2;
              k41 := Size;
              g4 := StringOfChar(' ', (37) and 7);
              k41 := Read(g4, Length(g4));
            finally
              Free;
            end;
          end;
        end;
        g3 := g3;
      end;
      1:
      begin
        case ((Trunc(g3) or -4)) and 7 of
          2:
          begin
            g9[((23) and 3) + 1] := GetArrayLength(g10);
            if not (((g13 - g14) shl 10) <= g13) then
            begin
              g12[((57) and 1)] := g11;
              g2 := g2;
            end;
          end;
          7:
          begin
            try
              g1 := 65535;
              g3 := g3;
              g9[((-18) and 3) + 1] := g0;
            except
              g4 := ExceptionToString(ExceptionType, ExceptionParam);
            end;
            g8 := g8 + [cWhite];
          end;
          4:
          begin
            g9[((g1) and 3) + 1] := g1;
            k43 := 0;
            while k43 < 5 do
            begin
              g1 := 82;
              k43 := k43 + 1;
            end;
          end;
          5:
          begin
            g12[((74) and 1)] := g11;
            if GetArrayLength(g10) > 0 then g10[((92) and 255) mod GetArrayLength(g10)] := GetArrayLength(g10);
          end;
          else
          begin
            if Length(g4) < 120 then Insert(Copy(g12[((g13) and 1)].s, 1, 8), g4, (g0 shr 6));
            g3 := g12[((-6) and 1)].d;
          end;
        end;
        try
          g13 := g13 + 1;
          RaiseException(erCustomError, 'boom');
        except
          g4 := ExceptionToString(ExceptionType, ExceptionParam);
          R28(g1);
          RaiseLastException;
        end;
      end;
      4:
      begin
        g8 := g8 - [cGreen];
      end;
      7:
      begin
        try
          case ((-128 shl 29)) and 7 of
            1:
            begin
              g12[((64) and 1)] := g11;
              g9[((g13) and 3) + 1] := g13;
            end;
            else
            begin
              g3 := g3;
            end;
          end;
          RaiseException(erCustomError, 'boom');
        except
          g4 := ExceptionToString(ExceptionType, ExceptionParam);
          g6 := g6;
          RaiseLastException;
        end;
        g5[(Length(g4) * g9[((g14) and 3) + 1])] := 'q';
      end;
    end;
    Mess(g5);
    k41 := k41 + 1;
  until k41 >= 1;
  try
    g8 := g8 + [cWhite];
  finally
    g8 := g8 + [cGray];
  end;
  k44 := 0;
  while k44 < 2 do
  begin
    g1 := g1 + 1;
    g13 := R15;
    if GetArrayLength(g10) > 0 then g10[((-1) and 255) mod GetArrayLength(g10)] := Length(g12[(StrToIntDef(g4, -1))].s);
    k44 := k44 + 1;
  end;
  g14 := g14 + 1;
  g13 := g12[((294737) and 1)].a;
  k45 := 0;
  repeat
    Mess('Hello');
    g14 := k45;
    try
      try
        case (g9[((g14) and 3) + 1]) and 7 of
          7:
          begin
            g6 := g6;
            g2 := g2;
            g1 := 59;
          end;
          3:
          begin
            g12[((80) and 1)] := g11;
            g12[((g1) and 1)] := g11;
            g9[((k45) and 3) + 1] := k45;
          end;
          5:
          begin
            g5 := Copy(g4, 1, 120);
          end;
          2:
          begin
            g1 := k45;
          end;
        end;
        k46 := 0;
        while k46 < 3 do
        begin
          if GetArrayLength(g10) > 0 then g10[((97) and 255) mod GetArrayLength(g10)] := 7;
          g14 := k45;
          k46 := k46 + 1;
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
      g1 := g9[((Ord(g7)) and 3) + 1];
    end;
    k45 := k45 + 1;
  until k45 >= 3;
  g11.d := g3;
  case (g12[(((GetArrayLength(g10) - StrToIntDef(g5, 31))) and 1)].a) and 7 of
    1:
    begin
      Mess(IntToStr(GetArrayLength(g10)));
      g2 := (-22915762632 - ((g2 mod (66 or 1)) mod (Round(g3) or 1)));
      try
        for k47 := -2 to -1 do
        begin
          g13 := g13 + 1;
        end;
        g12[((58) and 1)].b := R15;
        g6 := (cWhite in []);
      finally
        if Length(g5) < 120 then g5 := g5 + 'abc';
      end;
    end;
    0:
    begin
      g7 := cBlue;
      Delete(g5, -17, 3);
      with TMemoryStream.Create do
      try
        Write(g5, Length(g5));
        Position := 1;
        g1 := Size;
        g5 := StringOfChar(' ', ((g13 + g9[((Trunc(g3)) and 3) + 1])) and 7);
        g0 := Read(g5, Length(g5));
      finally
        Free;
      end;
    end;
  end;
  R28(g14);
  Mess('end ' + IntToStr(g13) + ' ' + g4);
end.
