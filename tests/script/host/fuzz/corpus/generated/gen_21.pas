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
  g13: Byte;
  g14: Integer;
  k30: Integer;
  k33: Integer;
  k36: Integer;
  k37: Integer;

function R15: Integer;
var
  l16: Integer;
  l17: ShortInt;
  l18: Byte;
  l19: ShortInt;
begin
  Result := Round(g3);
  g6 := (Sqrt(g3) < g11.d);
  if GetArrayLength(g10) > 0 then g10[((91) and 255) mod GetArrayLength(g10)] := 80;
  g6 := (g7 in (g8 * (g8 + [cRed, cRed])));
  g12[(((74 shr 22)) and 1)] := g11;
  l18 := 773722;
  Mess(UpperCase(Trim(IntToStr(g11.b))));
end;

procedure R20(p21: Double; p22: Int64; var p23: string);
var
  l24: Integer;
  l25: Integer;
  l26: ShortInt;
  l27: Word;
  k28: Integer;
begin
  for k28 := 0 to 4 do
  begin
    with TMemoryStream.Create do
    try
      Write(g4, Length(g4));
      Position := 1;
      l25 := Size;
      g4 := StringOfChar(' ', (GetArrayLength(g10)) and 7);
      l24 := Read(g4, Length(g4));
    finally
      Free;
    end;
    g8 := g8 + [cGray];
    try
      g0 := ((74 shr 27) - 96);
    except
      g4 := ExceptionToString(ExceptionType, ExceptionParam);
    end;
  end;
  g1 := Ord(cRed);
end;

begin
  k30 := 0;
  repeat
    case (StrToIntDef(IntToStr(2147483647), 56)) and 7 of
      1:
      begin
        if Length(g4) > 1 then g4[2] := 'C';
        g8 := g8 - [cGreen];
      end;
      3:
      begin
        with TMemoryStream.Create do
        try
          Write(g5, Length(g5));
          Position := 0;
          g14 := Size;
          g5 := StringOfChar(' ', (g0) and 7);
          g0 := Read(g5, Length(g5));
        finally
          Free;
        end;
        g0 := R15;
      end;
      5:
      begin
        with TFileStream.Create('d32.bin', fmCreate) do
        try
          Write(g5, Length(g5));
        finally
          Free;
        end;
        with TFileStream.Create('d32.bin', fmOpenRead) do
        try
          g0 := Size;
          g5 := StringOfChar('-', Size);
          ReadBuffer(g5, Size);
        finally
          Free;
        end;
        g0 := R15;
        g9[((Round(g3)) and 3) + 1] := StrToIntDef(Copy(g5, 472795, 8), 606614);
      end;
    end;
    g1 := (g13 - 0);
    if (FloatToStr(g3) <> Copy(Copy(Copy(g5, 1, 3), g12[((g14) and 1)].b, 5), g0, 5)) then
    begin
      for k33 := -2 to -1 do
      begin
        g3 := 111.85;
        g12[((52) and 1)] := g11;
      end;
      with TFileStream.Create('d34.bin', fmCreate) do
      try
        Write(g4, Length(g4));
      finally
        Free;
      end;
      with TFileStream.Create('d34.bin', fmOpenRead) do
      try
        g1 := Size;
        g4 := StringOfChar('-', Size);
        ReadBuffer(g4, Size);
      finally
        Free;
      end;
    end;
    k30 := k30 + 1;
  until k30 >= 1;
  with TFileStream.Create('d35.bin', fmCreate) do
  try
    Write(g4, Length(g4));
  finally
    Free;
  end;
  with TFileStream.Create('d35.bin', fmOpenRead) do
  try
    g1 := Size;
    g4 := StringOfChar('-', Size);
    ReadBuffer(g4, Size);
  finally
    Free;
  end;
  g12[((g9[((Round(Sqrt(g3))) and 3) + 1]) and 1)] := g11;
  try
    g11.a := Pos(IntToStr((13 - 19)), (IntToStr(22) + Copy(g5, 1, 3)));
    try
      g0 := R15;
      case (78) and 7 of
        0:
        begin
          Mess((g5 + g5));
        end;
        2:
        begin
          R20((Int(g3) / g12[((g0) and 1)].d), g2, g5);
          g8 := g8;
        end;
        6:
        begin
          g2 := (g2 * g2);
          g8 := (g8 * ((g8 - []) - (g8 - g8)));
        end;
        else
        begin
          g5 := Copy(Int64ToStr(g2), 1, 120);
          try
            g0 := g13;
            g13 := g14;
            RaiseException(erCustomError, 'boom');
          except
            g4 := ExceptionToString(ExceptionType, ExceptionParam);
            RaiseLastException;
          end;
        end;
      end;
      g0 := g1;
      RaiseException(erCustomError, 'custom');
    except
      g5 := ExceptionToString(ExceptionType, ExceptionParam);
      Mess(Copy(g11.s, 1, 3));
    end;
    try
      g12[(((g13 + 63)) and 1)].a := g1;
      for k36 := -3 to -4 do
      begin
        g12[((255) and 1)] := g11;
        SetArrayLength(g10, (6) and 7);
        g4[(g1 + 65)] := 'q';
      end;
      g13 := g13 + 1;
    except
      g5 := ExceptionToString(ExceptionType, ExceptionParam);
    end;
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
    k37 := 0;
    repeat
      g6 := (g6 and g6);
      if Length(g4) > 1 then g4[2] := 'P';
      try
        g13 := R15;
        g8 := g8 - [cGray];
        case (g14) and 7 of
          2:
          begin
            g1 := g14;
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
      finally
        g8 := g8 - [cBlue];
      end;
      k37 := k37 + 1;
    until k37 >= 6;
  end;
  Mess(IntToStr((Length(g4) xor -18)));
  g3 := g3;
  g12[((g9[((StrToIntDef(Copy(g5, 1, 3), 6)) and 3) + 1]) and 1)] := g11;
  Delete(g4, (Trunc((-3.38 * g12[((5) and 1)].d)) + Length(g5)), 3);
  g3 := g11.d;
  g12[((GetArrayLength(g10)) and 1)] := g11;
  Mess('end ' + IntToStr(g0) + ' ' + g4);
end.
