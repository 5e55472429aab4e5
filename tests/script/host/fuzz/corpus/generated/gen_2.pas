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
  g14: ShortInt;
  g15: Byte;
  g16: Cardinal;
  k24: Integer;
  k27: Integer;
  k28: Integer;
  k29: Integer;
  k30: Integer;
  k31: Integer;

procedure R17(var p18: string);
var
  l19: Integer;
  l20: Cardinal;
  l21: string;
  l22: Word;
begin
  g2 := (Int64(l20) * -7714399608);
end;

begin
  try
    g12[(((Ord(g7) + StrToIntDef(g4, 51))) and 1)].a := 15;
    if GetArrayLength(g10) > 0 then g10[((91) and 255) mod GetArrayLength(g10)] := 80;
    g6 := (cWhite in (g8 - g8));
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
    g9[((74) and 3) + 1] := Length(g5);
    RaiseLastException;
  end;
  R17(g4);
  g5 := Copy(UpperCase(Trim(IntToStr(g11.b))), 1, 120);
  try
    g7 := cWhite;
  finally
    if not g6 then
    begin
      g1 := g16;
      with TFileStream.Create('d25.bin', fmCreate) do
      try
        Write(g5, Length(g5));
      finally
        Free;
      end;
      with TFileStream.Create('d25.bin', fmOpenRead) do
      try
        g0 := Size;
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
        SaveToFile('f23.txt');
        LoadFromFile('f23.txt');
        g4 := Copy(CommaText + IntToStr(Count), 1, 120);
      finally
        Free;
      end;
      for k24 := 1 to 4 do
      begin
        g8 := g8 + [cGray];
        try
          g12[((96) and 1)].a := -14;
          RaiseException(erCustomError, 'boom');
        finally
          g9[((-2147483647) and 3) + 1] := g16;
        end;
      end;
    end;
  end;
  case (Pos(g4, Copy(Int64ToStr(Int64(g1)), (StrToIntDef(g4, 14) shr 15), 2))) and 7 of
    1:
    begin
      R17(g4);
      g15 := g15 + 1;
      with TStringList.Create do
      try
        Add(Copy(g12[(((-17 + g15)) and 1)].s, 1, 3));
        Add(g5);
        Sorted := False;
        SaveToFile('f26.txt');
        LoadFromFile('f26.txt');
        g5 := Copy(CommaText + IntToStr(Count), 1, 120);
      finally
        Free;
      end;
    end;
    5:
    begin
      g15 := g15 + 1;
    end;
    4:
    begin
      R17(g5);
      R17(g5);
    end;
    7:
    begin
      try
        R17(g4);
        g16 := g16 + 1;
        k27 := 0;
        while k27 < 0 do
        begin
          g14 := Round(g3);
          k27 := k27 + 1;
        end;
      finally
        g3 := 111.85;
      end;
      g12[((52) and 1)] := g11;
    end;
  end;
  g1 := g15;
  if not (g3 < Int(g11.d)) then
  begin
    k29 := 0;
    while k29 < 1 do
    begin
      g4 := Copy(IntToStr(40), 1, 120);
      k29 := k29 + 1;
    end;
    Delete(g5, Pos(g4, Copy(Trim(g4), 1, 3)), 3);
  end
  else
  begin
    k28 := 0;
    while k28 < 0 do
    begin
      g5 := Copy(g5, 1, 120);
      g11.b := 65535;
      Delete(g4, g9[((Trunc(g3)) and 3) + 1], 0);
      k28 := k28 + 1;
    end;
  end;
  Mess(StringOfChar('c', (Pos(StringOfChar('o', ((g14 mod g14)) and 7), g12[((StrToIntDef(g4, 976311)) and 1)].s)) and 7));
  try
    case ((g14 mod (((Ord(g7) - Round(g3))) or 1))) and 7 of
      5:
      begin
        Mess(g12[((StrToIntDef(g4, 81)) and 1)].s);
      end;
      7:
      begin
        for k30 := 2 to 6 do
        begin
          g5 := Copy(Int64ToStr(g2), 1, 120);
          try
            g13 := k30;
            g15 := g15;
            RaiseException(erCustomError, 'boom');
          except
            g4 := ExceptionToString(ExceptionType, ExceptionParam);
            RaiseLastException;
          end;
        end;
        g0 := g14;
      end;
      0:
      begin
        case (StrToIntDef(Copy(g4, 1, 3), 64)) and 7 of
          2:
          begin
            for k31 := 1 to 1 do
            begin
              g1 := 88;
              g3 := g3;
              g9[((g0) and 3) + 1] := g16;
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
        Mess(IntToStr(g12[((g0) and 1)].b));
      end;
      else
      begin
        try
          R17(g4);
          g16 := g16 + 1;
          R17(g5);
          RaiseException(erCustomError, '');
        finally
          if (not g6 xor ((StrToInt64(IntToStr(g14)) div ((-128 * -3) or 1)) > (g2 mod (Round(g3) or 1)))) then
          begin
            g0 := 63;
          end
          else
          begin
            g16 := -2147483647;
            g1 := 69;
          end;
        end;
        g8 := g8 - [cWhite];
        Delete(g4, (g12[((g15) and 1)].b - Length(g5)), 3);
      end;
    end;
    RaiseException(erCustomError, 'boom');
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  g9[(((g9[(StrToIntDef(g5, 14))] + GetArrayLength(g10))) and 3) + 1] := Trunc(41.68);
  Mess('end ' + IntToStr(g0) + ' ' + g5);
end.
