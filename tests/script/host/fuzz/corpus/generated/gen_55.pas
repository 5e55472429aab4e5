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
  g14: Integer;
  k41: Integer;
  k42: Integer;
  k43: Integer;
  k44: Integer;
  k45: Integer;

procedure R15;
var
  l16: Integer;
  l17: Word;
  l18: Integer;
  l19: string;
  l20: string;
  k22: Integer;
  k24: Integer;
  k25: Integer;
  k26: Integer;
  k27: Integer;
  k28: Integer;
begin
  g12[(((74 shr 22)) and 1)] := g11;
  l17 := 773722;
  Mess(UpperCase(Trim(IntToStr(g11.b))));
  try
    g7 := cWhite;
  finally
    if not g6 then
    begin
      l17 := g13;
      with TFileStream.Create('d23.bin', fmCreate) do
      try
        Write(l20, Length(l20));
      finally
        Free;
      end;
      with TFileStream.Create('d23.bin', fmOpenRead) do
      try
        l18 := Size;
        l20 := StringOfChar('-', Size);
        ReadBuffer(l20, Size);
      finally
        Free;
      end;
    end
    else
    begin
      with TStringList.Create do
      try
        Add((IntToStr(2147483647) + 'a'));
        Add(l19);
        Sorted := False;
        SaveToFile('f21.txt');
        LoadFromFile('f21.txt');
        l19 := Copy(CommaText + IntToStr(Count), 1, 120);
      finally
        Free;
      end;
      for k22 := 1 to 4 do
      begin
        g8 := g8 + [cGray];
        try
          g12[((96) and 1)].a := -14;
          RaiseException(erCustomError, 'boom');
        finally
          g9[((-2147483647) and 3) + 1] := k22;
        end;
      end;
    end;
  end;
  case (Pos(g4, Copy(Int64ToStr(Int64(g13)), (StrToIntDef(l19, 14) shr 15), 2))) and 7 of
    1:
    begin
      g6 := (cGreen in (g8 + []));
      for k24 := 3 to 4 do
      begin
        if Length(g4) > 1 then g4[2] := 'N';
        for k25 := -3 to 0 do
        begin
          for k26 := -2 to -2 do
          begin
            g7 := cBlue;
            g14 := k26;
          end;
        end;
      end;
      if (Int64(Trunc((0 / 2))) > StrToInt64(IntToStr(Trunc(133.19)))) then
      begin
        k27 := 0;
        while k27 < 0 do
        begin
          g13 := Round(g3);
          k27 := k27 + 1;
        end;
        g14 := g14 + 1;
        g3 := 111.85;
      end;
    end;
    0:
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
      k28 := 0;
      while k28 < 1 do
      begin
        g4 := Copy(IntToStr(40), 1, 120);
        k28 := k28 + 1;
      end;
    end;
    else
    begin
      if Length(g4) > 1 then g4[2] := 'N';
      if Length(l19) > 1 then l19[2] := 'P';
      SetArrayLength(g10, (l17) and 7);
    end;
  end;
end;

function R29(p30: Integer): Integer;
var
  l31: Integer;
  l32: ShortInt;
  l33: Word;
  l34: SmallInt;
  l35: SmallInt;
  k36: Integer;
  k37: Integer;
  k38: Integer;
  k39: Integer;
begin
  Result := StrToIntDef(StringOfChar('o', ((g1 mod g1)) and 7), 82);
  try
    case ((g14 mod (((Ord(g7) - Round(g3))) or 1))) and 7 of
      5:
      begin
        Mess(g12[((StrToIntDef(g4, 81)) and 1)].s);
      end;
      7:
      begin
        for k36 := 2 to 6 do
        begin
          g5 := Copy(Int64ToStr(g2), 1, 120);
          try
            l32 := g13;
            g0 := g14;
            RaiseException(erCustomError, 'boom');
          except
            g4 := ExceptionToString(ExceptionType, ExceptionParam);
            RaiseLastException;
          end;
        end;
        g1 := p30;
      end;
      0:
      begin
        case (StrToIntDef(Copy(g4, 1, 3), 64)) and 7 of
          2:
          begin
            for k37 := 1 to 1 do
            begin
              l31 := 88;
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
            if Length(g5) < 120 then Insert(Copy(IntToStr(g14), 1, 8), g5, GetArrayLength(g10));
          end;
        end;
      end;
      4:
      begin
        g12[((95) and 1)] := g11;
        Mess(IntToStr(g12[((l33) and 1)].b));
      end;
      else
      begin
        try
          R15;
          for k38 := 0 to 3 do
          begin
            g9[((-20) and 3) + 1] := l34;
          end;
          try
            g9[((83) and 3) + 1] := 86664;
            p30 := 63;
          except
            g4 := ExceptionToString(ExceptionType, ExceptionParam);
            g5 := Copy(g5, 1, 120);
          end;
        finally
          Mess(g5);
        end;
        if Length(g4) < 120 then g4 := g4 + Copy(Copy(Copy(g5, p30, 6), 1, 3), 1, 8);
        g8 := g8 - [cWhite];
      end;
    end;
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
    g4 := Copy(g5, 1, 120);
  end;
  g4 := Copy(Copy(g4, Ord(g7), -1), 1, 120);
  k39 := 0;
  repeat
    g3 := g11.d;
    g12[((GetArrayLength(g10)) and 1)] := g11;
    if (g3 > (Sqrt(g3) / g11.d)) then
    begin
      Mess(g4);
    end;
    k39 := k39 + 1;
  until k39 >= 5;
  p30 := p30 + 1;
  l34 := l34 + 1;
end;

begin
  with TMemoryStream.Create do
  try
    Write(g4, Length(g4));
    Position := 2;
    g0 := Size;
    g4 := StringOfChar(' ', ((g13 shr 22)) and 7);
    g14 := Read(g4, Length(g4));
  finally
    Free;
  end;
  g14 := (g0 + StrToIntDef((IntToStr(86) + Copy(g5, 90, 2)), -8));
  try
    case (Ord(cGray)) and 7 of
      6:
      begin
        Mess(Copy(Copy(g5, 52, 5), 1, 3));
        g0 := R29(StrToIntDef((g5 + g5), 514816));
        g8 := g8 - [cWhite];
      end;
      4:
      begin
        R15;
        if (StrToIntDef(g5, 69) <> StrToIntDef(StringOfChar('r', (StrToIntDef(g4, 65535)) and 7), -2147483647)) then
        begin
          k41 := 0;
          while k41 < 2 do
          begin
            g8 := (g8 + [cWhite, cGray]);
            g3 := g3;
            g3 := g3;
            k41 := k41 + 1;
          end;
        end
        else
        begin
          if (Abs(g3) <= (StrToIntDef('Hello', -608216) / 3)) then
          begin
            g2 := g2;
            g14 := 32767;
            g7 := cWhite;
          end;
          if Length(g4) > 1 then g4[2] := 'T';
        end;
      end;
      1:
      begin
        g12[((63) and 1)] := g11;
      end;
      3:
      begin
        k42 := 0;
        repeat
          if Length(g5) < 120 then Insert(Copy(FloatToStr(g3), 1, 8), g5, StrToIntDef(g4, 89));
          for k43 := -2 to 0 do
          begin
            g11.a := g1;
            g5 := Copy(g5, 1, 120);
          end;
          k42 := k42 + 1;
        until k42 >= 6;
        SetArrayLength(g10, (g14) and 7);
        g5[((-11 - -581300) shr 17)] := 'q';
      end;
      else
      begin
        g0 := R29(StrToIntDef(g11.s, 10));
      end;
    end;
    for k44 := 4 downto 3 do
    begin
      g3 := g3;
      case ((GetArrayLength(g10) div (((3 or -4)) or 1))) and 7 of
        4:
        begin
          g5[g1] := 'q';
        end;
      end;
      g12[((g9[((100) and 3) + 1]) and 1)] := g11;
    end;
    g2 := g2;
    RaiseException(erCustomError, '');
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
    for k45 := -3 to -3 do
    begin
      g2 := StrToInt64(IntToStr(Round(g3)));
    end;
  end;
  g6 := (cBlue in [cGray, cRed]);
  Mess('end ' + IntToStr(g1) + ' ' + g5);
end.
