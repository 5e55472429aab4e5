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
  g14: SmallInt;
  g15: Cardinal;
  k24: Integer;
  k27: Integer;
  k28: Integer;
  k29: Integer;

procedure R16(var p17: TRec; var p18: Integer);
var
  l19: Integer;
  l20: ShortInt;
  l21: string;
  l22: string;
  l23: Cardinal;
begin
  try
    g2 := 9581667084;
  except
    l21 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  Mess(Int64ToStr(47727847310));
  g6 := (g7 in (g8 * (g8 + [cRed, cRed])));
  g12[(((((96 xor g14) - 46) div ((74) or 1))) and 1)] := g11;
end;

begin
  if Length(g5) < 120 then Insert(Copy(StringOfChar('g', (Ord(g7)) and 7), 1, 8), g5, Pos(Copy('3.5', -20, 5), '-7'));
  case ((g11.a + -7)) and 7 of
    6:
    begin
      g8 := g8 + [cGray];
      try
        g15 := ((74 shr 27) - 96);
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
      end;
    end;
    2:
    begin
      case (Ord(cRed)) and 7 of
        3:
        begin
          for k24 := -1 to 0 do
          begin
            g0 := (g15 - g14);
            g6 := g6;
          end;
        end;
        5:
        begin
          R16(g11, g1);
          with TMemoryStream.Create do
          try
            Write(g5, Length(g5));
            Position := 0;
            g1 := Size;
            g5 := StringOfChar(' ', (g0) and 7);
            g13 := Read(g5, Length(g5));
          finally
            Free;
          end;
          R16(g11, g0);
        end;
      end;
      try
        with TFileStream.Create('d26.bin', fmCreate) do
        try
          Write(g5, Length(g5));
        finally
          Free;
        end;
        with TFileStream.Create('d26.bin', fmOpenRead) do
        try
          g0 := Size;
          g5 := StringOfChar('-', Size);
          ReadBuffer(g5, Size);
        finally
          Free;
        end;
        R16(g11, g1);
        for k27 := 1 to 4 do
        begin
          g11.b := (25 * 88);
        end;
      except
        g4 := ExceptionToString(ExceptionType, ExceptionParam);
        if (-110116828 < Int64(Trunc((0 / 2)))) then
        begin
          k28 := 0;
          while k28 < 0 do
          begin
            g3 := g3;
            k28 := k28 + 1;
          end;
          for k29 := -2 to -1 do
          begin
            g0 := 238427;
            g15 := g0;
          end;
          Mess(Copy(g4, 1, 3));
        end;
      end;
      try
        try
          if GetArrayLength(g10) > 0 then g10[(((g13 mod ((g0) or 1))) and 255) mod GetArrayLength(g10)] := 65535;
          g0 := g0 + 1;
        finally
          if ((StrToInt64(IntToStr(-920406)) div (StrToIntDef(Int64ToStr(g2), 79) or 1)) > (StrToInt64(IntToStr(g11.b)) * StrToInt64(IntToStr(g9[((22) and 3) + 1])))) then
          begin
            g4 := Copy(g5, 1, 120);
          end;
        end;
        Mess(IntToStr(Ord(cGreen)));
        Mess((StringOfChar('t', (g0) and 7) + Int64ToStr(g2)));
        RaiseException(erCustomError, 'custom');
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
      end;
    end;
    5:
    begin
      try
        case ((g0 mod (((67 - g15)) or 1))) and 7 of
          6:
          begin
            g3 := g3;
            if Length(g4) < 120 then g4 := g4 + IntToStr(Trunc(g3));
          end;
          5:
          begin
            g6 := g6;
            g3 := (g0 / 0.5);
          end;
          else
          begin
            R16(g11, g13);
            case (GetArrayLength(g10)) and 7 of
              1:
              begin
                g15 := g15;
                g11.a := g13;
              end;
              2:
              begin
                g1 := 17;
              end;
              4:
              begin
                g0 := g0;
                g12[((g15) and 1)].d := g3;
                g0 := 89;
              end;
              7:
              begin
                g12[((94) and 1)] := g11;
              end;
            end;
          end;
        end;
      except
        g4 := ExceptionToString(ExceptionType, ExceptionParam);
        g9[((4) and 3) + 1] := GetArrayLength(g10);
      end;
      Mess(IntToStr(44));
    end;
    7:
    begin
      g14 := g14 + 1;
    end;
  end;
  try
    R16(g11, g1);
    RaiseException(erCustomError, 'boom');
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  R16(g11, g0);
  g4[g11.b] := 'q';
  try
    R16(g11, g0);
    g13 := g13 + 1;
    R16(g11, g0);
    RaiseException(erCustomError, '');
  finally
    if (not g6 xor ((StrToInt64(IntToStr(g13)) div ((-128 * -3) or 1)) > (g2 mod (Round(g3) or 1)))) then
    begin
      R16(g11, g1);
    end
    else
    begin
      R16(g11, g1);
      with TStringList.Create do
      try
        Add(UpperCase((g4 + g5)));
        Add(g4);
        Sorted := False;
        SaveToFile('f30.txt');
        LoadFromFile('f30.txt');
        g4 := Copy(CommaText + IntToStr(Count), 1, 120);
      finally
        Free;
      end;
    end;
  end;
  g8 := g8 - [cWhite];
  Delete(g4, (Trunc((-3.38 * g12[((5) and 1)].d)) + Length(g5)), 3);
  g3 := g11.d;
  Mess('end ' + IntToStr(g13) + ' ' + g4);
end.
