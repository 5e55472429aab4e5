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
  g14: SmallInt;
  g15: Cardinal;
  k34: Integer;

function R16(depth: Integer): Integer;
var
  l17: Integer;
  l18: SmallInt;
  l19: string;
  l20: SmallInt;
  l21: Word;
begin
  Result := Result;
  if depth > 0 then
  begin
    Result := Result xor R16(depth - 1);
    Result := Result - R16(depth - 1);
  end;
  case (22) and 7 of
    7:
    begin
      try
        g2 := 9581667084;
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
      end;
    end;
    0:
    begin
      g4 := Copy(Copy(Copy(g4, 1, 3), Round(g11.d), 5), 1, 120);
    end;
    else
    begin
      g3 := -107.95;
    end;
  end;
end;

function R22(p23: Integer; var p24: TRec; p25: Integer): Integer;
var
  l26: Integer;
  l27: Integer;
  l28: string;
begin
  Result := g9[(((StrToIntDef(g4, 66) and g11.b)) and 3) + 1];
  g7 := cWhite;
end;

procedure R29(p30: Int64; p31: Integer);
var
  l32: Integer;
  l33: ShortInt;
begin
  g4[(g11.a + -7)] := 'q';
  if Length(g4) < 120 then g4 := g4 + IntToStr(R22(StrToIntDef(Copy(g4, 1, 3), 275214), g11, (Round(g3) + 34)));
  g1 := R22(Ord(cRed), g11, Trunc(g3));
end;

begin
  if (Cos(g3) >= g11.d) then
  begin
    k34 := 0;
    repeat
      case (StrToIntDef(IntToStr(g15), 56)) and 7 of
        6:
        begin
          try
            SetArrayLength(g10, (g14) and 7);
          finally
            g0 := g1;
          end;
        end;
        3:
        begin
          g14 := R16(2);
          g15 := R22(R22(Ord(cWhite), g11, (R22(Pos(FloatToStr(g3), StringOfChar('k', (502107) and 7)), g11, (0 shl 30)) + (-19 mod ((g13) or 1)))), g11, Pos((g4 + g4), Copy(g4, 1, 3)));
          case (g15) and 7 of
            1:
            begin
              g2 := g2;
              g5 := Copy(g5, 1, 120);
            end;
            else
            begin
              g15 := g13;
              g3 := g3;
            end;
          end;
        end;
        else
        begin
          g14 := g14 + 1;
          if ((cGray in (g8 * [cWhite, cGreen])) and (Length((g5 + g4)) < (g1 + (g0 div ((69) or 1))))) then
          begin
            g6 := g6;
          end
          else
          begin
            g3 := g3;
          end;
        end;
      end;
      try
        try
          g5 := Copy(g4, 1, 120);
        finally
          g12[((-609279) and 1)] := g11;
        end;
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
        R29((Int64(g1) div (Pos(g5, g5) or 1)), StrToIntDef(LowerCase(g5), 976311));
      end;
      g13 := R16(1);
      k34 := k34 + 1;
    until k34 >= 1;
  end;
  Mess(IntToStr(Round((Ord(g7) / 3))));
  g2 := ((Int64(GetArrayLength(g10)) mod (Ord(g7) or 1)) * StrToInt64(IntToStr((g0 + Trunc(g3)))));
  g6 := (cGray in g8);
  try
    R29(Int64((-12 mod ((g13) or 1))), ((4 div ((g13) or 1)) shr 26));
    g2 := StrToInt64(IntToStr((g14 shl 16)));
    RaiseException(erCustomError, 'custom');
  finally
    g4 := Copy(StringOfChar('i', (g12[((g15) and 1)].a) and 7), 1, 120);
  end;
  try
    g11.d := g3;
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  Mess('end ' + IntToStr(g1) + ' ' + g4);
end.
