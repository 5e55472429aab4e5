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
  k22: Integer;
  k23: Integer;
  k24: Integer;
  k25: Integer;
  k26: Integer;
  k27: Integer;

function R14(depth: Integer; p15: string; var p16: string; var p17: Integer): Integer;
var
  l18: Integer;
  l19: string;
  k20: Integer;
begin
  Result := StrToIntDef(('-7' + LowerCase(p16)), 66);
  if depth > 0 then
  begin
    Result := Result xor R14(depth - 1, Copy('a', (26 + p17), 5), l19, g13);
  end;
  for k20 := 1 to 4 do
  begin
    g8 := g8 + [cGray];
    try
      Result := ((74 shr 27) - 96);
    except
      l19 := ExceptionToString(ExceptionType, ExceptionParam);
    end;
  end;
  g1 := Ord(cRed);
  g12[(((-356060 mod ((StrToIntDef(g4, 11)) or 1))) and 1)] := g11;
  g7 := cBlue;
end;

begin
  if Length(g5) < 120 then Insert(Copy(LowerCase(FloatToStr((g0 / 2))), 1, 8), g5, StrToIntDef(g12[((g1) and 1)].s, 293349));
  try
    with TFileStream.Create('d21.bin', fmCreate) do
    try
      Write(g5, Length(g5));
    finally
      Free;
    end;
    with TFileStream.Create('d21.bin', fmOpenRead) do
    try
      g0 := Size;
      g5 := StringOfChar('-', Size);
      ReadBuffer(g5, Size);
    finally
      Free;
    end;
    g1 := R14(2, Copy(Int64ToStr(g2), Trunc(g3), 7), g5, g0);
    case (Round(g3)) and 7 of
      0:
      begin
        Mess(Copy(IntToStr(g13), (0 shl 30), 1));
        if (-110116828 < Int64(Trunc((0 / 2)))) then
        begin
          for k22 := -2 to -1 do
          begin
            g1 := 238427;
            g13 := g0;
          end;
          Mess(Copy(g4, 1, 3));
        end;
      end;
      3:
      begin
        g13 := g13 + 1;
        g11.b := 65535;
      end;
      2:
      begin
        if Length(g5) > 1 then g5[2] := 'Q';
        g8 := g8 - [cGray];
        k23 := 0;
        while k23 < 1 do
        begin
          g4 := Copy(IntToStr(k23), 1, 120);
          k23 := k23 + 1;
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
  g1 := StrToIntDef(Int64ToStr(Int64(Length(g5))), 79);
  Mess(StringOfChar('c', (Pos(StringOfChar('o', ((g0 mod g0)) and 7), g12[((StrToIntDef(g4, 976311)) and 1)].s)) and 7));
  try
    case ((g0 mod (((Ord(g7) - Round(g3))) or 1))) and 7 of
      5:
      begin
        Mess(g12[((StrToIntDef(g4, 81)) and 1)].s);
      end;
      7:
      begin
        for k24 := 2 to 6 do
        begin
          g5 := Copy(Int64ToStr(g2), 1, 120);
          try
            g13 := g13;
            g1 := k24;
            RaiseException(erCustomError, 'boom');
          except
            g4 := ExceptionToString(ExceptionType, ExceptionParam);
            RaiseLastException;
          end;
        end;
        g0 := g0;
      end;
      0:
      begin
        case (StrToIntDef(Copy(g4, 1, 3), 64)) and 7 of
          2:
          begin
            for k25 := 1 to 1 do
            begin
              g1 := 88;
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
            if Length(g5) < 120 then Insert(Copy(IntToStr(g0), 1, 8), g5, GetArrayLength(g10));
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
          g1 := R14(2, '3.5', g5, g1);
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
          g1 := R14(3, g5, g5, g1);
        except
          g5 := ExceptionToString(ExceptionType, ExceptionParam);
        end;
        for k26 := 3 to 4 do
        begin
          g13 := R14(3, 'abc', g4, g0);
          g12[((75) and 1)] := g11;
          if (GetArrayLength(g10) <> R14(0, StringOfChar('k', (71) and 7), g5, g13)) then
          begin
            g13 := 828848;
            g1 := g0;
          end;
        end;
        k27 := 0;
        repeat
          if ((g9[(((g13 shr 22)) and 3) + 1] < g0) and ((k27 - -92830) = k27)) then
          begin
            g2 := g2;
            g11.s := Copy(g4, 1, 120);
            g2 := g2;
          end;
          k27 := k27 + 1;
        until k27 >= 3;
      end;
    end;
    RaiseException(erCustomError, '');
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  Mess('end ' + IntToStr(g1) + ' ' + g5);
end.
