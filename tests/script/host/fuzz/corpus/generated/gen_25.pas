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
  g15: Integer;
  g16: Integer;
  k29: Integer;
  k30: Integer;
  k31: Integer;
  k32: Integer;

procedure R17(var p18: TRec);
var
  l19: Integer;
begin
  g8 := g8 - [cGreen];
  try
    g2 := 9581667084;
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  Mess(Int64ToStr(47727847310));
  g6 := (g7 in (g8 * (g8 + [cRed, cRed])));
  g12[(((((96 xor g1) - 46) div ((74) or 1))) and 1)] := g11;
  g2 := (72884750136 + 41385408);
end;

procedure R20(depth: Integer; p21: Int64);
var
  l22: Integer;
  l23: Word;
  l24: string;
  l25: ShortInt;
  k26: Integer;
begin
  if depth > 0 then
  begin
    R20(depth - 1, Int64(35));
  end;
  g2 := (StrToInt64(IntToStr(Ord(g7))) div ((255 mod ((18) or 1)) or 1));
  Delete(g5, Length(g12[((Trunc(g3)) and 1)].s), 2);
  case (Ord(cRed)) and 7 of
    3:
    begin
      for k26 := -1 to 0 do
      begin
        l23 := ((-32768 - 63) - (l25 shr 15));
        g9[(45)] := l22;
      end;
    end;
    0:
    begin
      try
        with TFileStream.Create('d27.bin', fmCreate) do
        try
          Write(g5, Length(g5));
        finally
          Free;
        end;
        with TFileStream.Create('d27.bin', fmOpenRead) do
        try
          g0 := Size;
          g5 := StringOfChar('-', Size);
          ReadBuffer(g5, Size);
        finally
          Free;
        end;
        R17(g11);
        with TStringList.Create do
        try
          Add(Int64ToStr((p21 - g2)));
          Add(l24);
          Sorted := True;
          SaveToFile('f28.txt');
          LoadFromFile('f28.txt');
          l24 := Copy(CommaText + IntToStr(Count), 1, 120);
        finally
          Free;
        end;
      finally
        g8 := (g8 + ((g8 - [cBlue]) + (g8 * [cGray])));
      end;
      l22 := Trunc(g3);
    end;
  end;
  g3 := 111.85;
end;

begin
  Mess(StringOfChar('q', (52) and 7));
  g1 := g15;
  if not (g3 < Int(g11.d)) then
  begin
    k30 := 0;
    while k30 < 1 do
    begin
      g4 := Copy(IntToStr(40), 1, 120);
      k30 := k30 + 1;
    end;
    Delete(g5, Pos(g4, Copy(Trim(g4), 1, 3)), 3);
  end
  else
  begin
    k29 := 0;
    while k29 < 0 do
    begin
      g5 := Copy(g5, 1, 120);
      g11.b := 65535;
      Delete(g4, g9[((Trunc(g3)) and 3) + 1], 0);
      k29 := k29 + 1;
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
        for k31 := 2 to 6 do
        begin
          g5 := Copy(Int64ToStr(g2), 1, 120);
          try
            g13 := k31;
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
            for k32 := 1 to 1 do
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
          R17(g11);
          g16 := g16 + 1;
          R20(1, Int64(Ord(cGreen)));
          RaiseException(erCustomError, 'boom');
        except
          g5 := ExceptionToString(ExceptionType, ExceptionParam);
          with TStringList.Create do
          try
            Add(UpperCase(g5));
            Add(g4);
            Sorted := False;
            SaveToFile('f33.txt');
            LoadFromFile('f33.txt');
            g4 := Copy(CommaText + IntToStr(Count), 1, 120);
          finally
            Free;
          end;
          RaiseLastException;
        end;
        with TMemoryStream.Create do
        try
          Write(g4, Length(g4));
          Position := 1;
          g16 := Size;
          g4 := StringOfChar(' ', (837690) and 7);
          g14 := Read(g4, Length(g4));
        finally
          Free;
        end;
        g12[((g15) and 1)] := g11;
      end;
    end;
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  g3 := g3;
  g12[((g9[((StrToIntDef(Copy(g5, 1, 3), 6)) and 3) + 1]) and 1)] := g11;
  Delete(g4, (Trunc((-3.38 * g12[((5) and 1)].d)) + Length(g5)), 3);
  g3 := g11.d;
  g12[((GetArrayLength(g10)) and 1)] := g11;
  if (g3 > (Sqrt(g3) / g11.d)) then
  begin
    Mess(g4);
  end;
  g16 := g16 + 1;
  g15 := g15 + 1;
  Mess('end ' + IntToStr(g1) + ' ' + g4);
end.
