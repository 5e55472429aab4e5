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
  g15: Byte;
  g16: Integer;
  k25: Integer;
  k26: Integer;
  k27: Integer;
  k28: Integer;
  k29: Integer;
  k30: Integer;

function R17(depth: Integer; p18: string; var p19: string; var p20: Integer): Integer;
var
  l21: Integer;
  l22: string;
  k23: Integer;
begin
  Result := StrToIntDef(('-7' + LowerCase(p19)), 66);
  if depth > 0 then
  begin
    Result := Result xor R17(depth - 1, Copy('a', (26 + depth), 5), l22, g16);
  end;
  for k23 := 1 to 4 do
  begin
    g8 := g8 + [cGray];
    try
      g1 := ((74 shr 27) - 96);
    except
      l22 := ExceptionToString(ExceptionType, ExceptionParam);
    end;
  end;
  Result := Ord(cRed);
  g12[(((-356060 mod ((StrToIntDef(g4, 11)) or 1))) and 1)] := g11;
  g7 := cBlue;
end;

begin
  if Length(g5) < 120 then Insert(Copy(LowerCase(FloatToStr((g14 / 2))), 1, 8), g5, StrToIntDef(g12[((g15) and 1)].s, 293349));
  try
    with TFileStream.Create('d24.bin', fmCreate) do
    try
      Write(g5, Length(g5));
    finally
      Free;
    end;
    with TFileStream.Create('d24.bin', fmOpenRead) do
    try
      g0 := Size;
      g5 := StringOfChar('-', Size);
      ReadBuffer(g5, Size);
    finally
      Free;
    end;
    g15 := R17(2, Copy(Int64ToStr(g2), Trunc(g3), 7), g5, g0);
    case (Round(g3)) and 7 of
      0:
      begin
        Mess(Copy(IntToStr(g16), (0 shl 30), 1));
        if (-110116828 < Int64(Trunc((0 / 2)))) then
        begin
          for k25 := -2 to -1 do
          begin
            g15 := 238427;
            g16 := g0;
          end;
          Mess(Copy(g4, 1, 3));
        end;
      end;
      3:
      begin
        g16 := g16 + 1;
        g11.b := 65535;
      end;
      2:
      begin
        if Length(g5) > 1 then g5[2] := 'Q';
        g8 := g8 - [cGray];
        k26 := 0;
        while k26 < 1 do
        begin
          g4 := Copy(IntToStr(g14), 1, 120);
          k26 := k26 + 1;
        end;
      end;
      4:
      begin
        g8 := g8 + [cRed];
      end;
    end;
  finally
    g13 := g13 + 1;
  end;
  g15 := StrToIntDef(Int64ToStr(Int64(Length(g5))), 79);
  Mess(StringOfChar('c', (Pos(StringOfChar('o', ((g14 mod g14)) and 7), g12[((StrToIntDef(g4, 976311)) and 1)].s)) and 7));
  try
    case ((g14 mod (((Ord(g7) - Round(g3))) or 1))) and 7 of
      5:
      begin
        Mess(g12[((StrToIntDef(g4, 81)) and 1)].s);
      end;
      7:
      begin
        for k27 := 2 to 6 do
        begin
          g5 := Copy(Int64ToStr(g2), 1, 120);
          try
            g13 := k27;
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
            for k28 := 1 to 1 do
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
          g1 := R17(2, '3.5', g5, g1);
          case (g13) and 7 of
            2:
            begin
              g1 := g15;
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
          g1 := R17(3, g5, g5, g1);
        except
          g5 := ExceptionToString(ExceptionType, ExceptionParam);
        end;
        for k29 := 3 to 4 do
        begin
          g13 := R17(3, 'abc', g4, g0);
          g12[((75) and 1)] := g11;
          if (GetArrayLength(g10) <> R17(0, StringOfChar('k', (71) and 7), g5, g16)) then
          begin
            g16 := 828848;
            g1 := k29;
          end;
        end;
        k30 := 0;
        repeat
          if ((g9[(((g15 shr 22)) and 3) + 1] < g16) and ((g13 - -92830) = g15)) then
          begin
            g2 := g2;
            g11.s := Copy(g4, 1, 120);
            g2 := g2;
          end;
          k30 := k30 + 1;
        until k30 >= 3;
      end;
    end;
    RaiseException(erCustomError, '');
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  Mess('end ' + IntToStr(g1) + ' ' + g5);
end.
