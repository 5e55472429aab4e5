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
  g14: SmallInt;
  g15: Cardinal;
  k26: Integer;
  k27: Integer;
  k28: Integer;
  k29: Integer;

procedure R16(var p17: TRec);
var
  l18: Integer;
  l19: string;
  l20: ShortInt;
begin
  g14 := -11;
  g6 := (g3 > g12[((-32768) and 1)].d);
  g6 := (cGray in ((g8 * [cGreen, cGreen, cBlue]) - (g8 - [])));
  g9[((GetArrayLength(g10)) and 3) + 1] := StrToIntDef(Copy(StringOfChar('z', (g13) and 7), Round(g3), 8), 606614);
  g8 := g8 - [cBlue];
end;

procedure R21(p22: Int64);
var
  l23: Integer;
  l24: string;
  l25: Integer;
begin
  case (Trunc(g3)) and 7 of
    1:
    begin
      g4 := Copy(l24, 1, 120);
      Mess('x y z');
    end;
  end;
end;

begin
  g13 := g14;
  if not (g3 < Int(g11.d)) then
  begin
    k27 := 0;
    while k27 < 1 do
    begin
      g4 := Copy(IntToStr(40), 1, 120);
      k27 := k27 + 1;
    end;
    Delete(g5, Pos(g4, Copy(Trim(g4), 1, 3)), 3);
  end
  else
  begin
    k26 := 0;
    while k26 < 0 do
    begin
      g5 := Copy(g5, 1, 120);
      g11.b := 65535;
      Delete(g4, g9[((Trunc(g3)) and 3) + 1], 0);
      k26 := k26 + 1;
    end;
  end;
  Mess(StringOfChar('c', (Pos(StringOfChar('o', ((g14 mod g1)) and 7), g12[((StrToIntDef(g4, 976311)) and 1)].s)) and 7));
  try
    case ((g15 mod (((Ord(g7) - Round(g3))) or 1))) and 7 of
      5:
      begin
        Mess(g12[((StrToIntDef(g4, 81)) and 1)].s);
      end;
      7:
      begin
        for k28 := 2 to 6 do
        begin
          g5 := Copy(Int64ToStr(g2), 1, 120);
          try
            g13 := g13;
            g13 := g14;
            RaiseException(erCustomError, 'boom');
          except
            g4 := ExceptionToString(ExceptionType, ExceptionParam);
            RaiseLastException;
          end;
        end;
        g14 := g13;
      end;
      0:
      begin
        case (StrToIntDef(Copy(g4, 1, 3), 64)) and 7 of
          2:
          begin
            for k29 := 1 to 1 do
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
          R16(g11);
          g13 := g13 + 1;
          R21(Int64(Ord(cGreen)));
          RaiseException(erCustomError, 'boom');
        except
          g5 := ExceptionToString(ExceptionType, ExceptionParam);
          with TStringList.Create do
          try
            Add(UpperCase(g5));
            Add(g4);
            Sorted := False;
            SaveToFile('f30.txt');
            LoadFromFile('f30.txt');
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
          g0 := Size;
          g4 := StringOfChar(' ', (837690) and 7);
          g1 := Read(g4, Length(g4));
        finally
          Free;
        end;
        g12[((g1) and 1)] := g11;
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
  Mess('end ' + IntToStr(g1) + ' ' + g4);
end.
