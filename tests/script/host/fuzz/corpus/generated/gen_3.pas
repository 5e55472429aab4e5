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
  k25: Integer;

function R14(var p15: string; p16: Integer; var p17: string): Integer;
var
  l18: Integer;
  l19: Cardinal;
  l20: string;
  l21: Word;
  k22: Integer;
  k23: Integer;
  k24: Integer;
begin
  Result := g12[(((Ord(cGray) - g1)) and 1)].b;
  try
    g12[(((Ord(g7) + StrToIntDef(g4, 51))) and 1)].a := 15;
    if GetArrayLength(g10) > 0 then g10[((91) and 255) mod GetArrayLength(g10)] := 80;
    g6 := (cWhite in (g8 - g8));
  except
    p17 := ExceptionToString(ExceptionType, ExceptionParam);
    g9[((74) and 3) + 1] := Length(g5);
    RaiseLastException;
  end;
  g3 := Sin(((StrToIntDef(g4, 7) + g11.b) / 3));
  if ((StrToInt64(IntToStr(-920406)) div (StrToIntDef(Int64ToStr(g2), 79) or 1)) > (StrToInt64(IntToStr(g11.b)) * StrToInt64(IntToStr(g9[((22) and 3) + 1])))) then
  begin
    g12[((g9[((Trunc(g3)) and 3) + 1]) and 1)] := g11;
    if Length(p15) < 120 then Insert(Copy(Int64ToStr(StrToInt64(IntToStr(Ord(g7)))), 1, 8), p15, g0);
  end
  else
  begin
    g6 := (g2 < (Int64(26) div (-20 or 1)));
    case ((g11.a shr 29)) and 7 of
      6:
      begin
        g8 := g8 + [cGray];
        try
          g0 := (-14 - 96);
          RaiseException(erCustomError, 'boom');
        finally
          k22 := 0;
          repeat
            g7 := cWhite;
            k22 := k22 + 1;
          until k22 >= 1;
        end;
      end;
      3:
      begin
        if (65 <= StrToIntDef(Trim(Int64ToStr(g2)), 14)) then
        begin
          k23 := 0;
          repeat
            g11.s := Copy(l20, 1, 120);
            l20 := Copy(g4, 1, 120);
            l20 := Copy(g4, 1, 120);
            k23 := k23 + 1;
          until k23 >= 1;
        end;
        Mess(Int64ToStr(Int64(l19)));
        g6 := (StrToIntDef(g5, -14) > p16);
      end;
      2:
      begin
        if GetArrayLength(g10) > 0 then g10[((StrToIntDef(Copy(g4, 472795, 8), 606614)) and 255) mod GetArrayLength(g10)] := Ord(cGray);
      end;
      4:
      begin
        Mess(Copy(IntToStr(p16), (0 shl 30), 1));
        if (-110116828 < Int64(Trunc((0 / 2)))) then
        begin
          for k24 := -2 to -1 do
          begin
            g0 := 238427;
            p16 := g0;
          end;
          Mess(Copy(g5, 1, 3));
        end;
      end;
      else
      begin
        p16 := p16 + 1;
        g11.b := 65535;
      end;
    end;
  end;
  Mess(IntToStr(Ord(cGreen)));
  Mess((LowerCase(StringOfChar('o', ((p16 mod p16)) and 7)) + Int64ToStr(g2)));
end;

begin
  Mess(Int64ToStr(g2));
  Mess(IntToStr(Round((Ord(g7) / 3))));
  g2 := ((Int64(GetArrayLength(g10)) mod (Ord(g7) or 1)) * StrToInt64(IntToStr((g0 + Trunc(g3)))));
  g6 := (cGray in g8);
  try
    g1 := R14(g5, g1, g4);
    k25 := 0;
    repeat
      g4[StrToIntDef(g5, -583030)] := 'q';
      g2 := g2;
      try
        Mess(Copy(g4, 1, 3));
        RaiseException(erCustomError, '');
      except
        g4 := ExceptionToString(ExceptionType, ExceptionParam);
        g8 := g8 + [cWhite];
      end;
      k25 := k25 + 1;
    until k25 >= 1;
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
    RaiseLastException;
  end;
  g13 := R14(g5, g12[((g13) and 1)].a, g5);
  Mess('end ' + IntToStr(g0) + ' ' + g4);
end.
