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
  g14: Cardinal;
  g15: SmallInt;
  g16: Cardinal;
  k28: Integer;
  k29: Integer;
  k30: Integer;
  k31: Integer;
  k32: Integer;

procedure R17;
var
  l18: Integer;
begin
  Mess(g5);
end;

function R19(depth: Integer; var p20: string): Integer;
var
  l21: Integer;
  l22: Byte;
  l23: SmallInt;
  l24: Byte;
  l25: SmallInt;
begin
  Result := ((g12[((g14) and 1)].a div (((91 div ((65535) or 1))) or 1)) - (Length(p20) div (((63 shl 29)) or 1)));
  if depth > 0 then
  begin
    Result := Result + R19(depth - 1, g4);
  end;
  try
    if Length(g5) < 120 then Insert(Copy('3.5', 1, 8), g5, -20);
  finally
    g4[(g11.a + -7)] := 'q';
  end;
  if Length(g5) < 120 then g5 := g5 + IntToStr(18);
  g15 := ((Length(IntToStr(-32768)) shr 27) - 96);
  g5[depth] := 'q';
  l21 := g14;
  with TFileStream.Create('d26.bin', fmCreate) do
  try
    Write(g5, Length(g5));
  finally
    Free;
  end;
  with TFileStream.Create('d26.bin', fmOpenRead) do
  try
    l21 := Size;
    g5 := StringOfChar('-', Size);
    ReadBuffer(g5, Size);
  finally
    Free;
  end;
end;

begin
  g16 := 2147483647;
  if Length(g5) < 120 then Insert(Copy(g12[((g15) and 1)].s, 1, 8), g5, StrToIntDef(LowerCase(Int64ToStr(Int64(g1))), 14));
  try
    g15 := g15 + 1;
    with TStringList.Create do
    try
      Add(Copy(g12[(((-17 + g15)) and 1)].s, 1, 3));
      Add(g5);
      Sorted := False;
      SaveToFile('f27.txt');
      LoadFromFile('f27.txt');
      g5 := Copy(CommaText + IntToStr(Count), 1, 120);
    finally
      Free;
    end;
    RaiseException(erCustomError, 'custom');
  finally
    g11.b := (25 * 88);
  end;
  try
    g16 := R19(2, g4);
    k28 := 0;
    while k28 < 0 do
    begin
      g14 := Trunc(g3);
      k28 := k28 + 1;
    end;
    g15 := StrToIntDef(g5, 238427);
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  g1 := g15;
  if not (g3 < Int(g11.d)) then
  begin
    k30 := 0;
    while k30 < 1 do
    begin
      g4 := Copy(IntToStr(R19(3, g5)), 1, 120);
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
          R17;
          g16 := g16 + 1;
          g13 := R19(1, g4);
        except
          g5 := ExceptionToString(ExceptionType, ExceptionParam);
        end;
        try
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
          if (Int64((30 shr 21)) > ((g2 mod (g16 or 1)) mod (Round(g3) or 1))) then
          begin
            g14 := g16;
          end;
        finally
          g12[((75) and 1)] := g11;
        end;
        if ((cBlue in []) xor (g7 in (g8 * []))) then
        begin
          g4 := Copy(g5, 1, 120);
          g16 := R19(0, g4);
        end;
      end;
    end;
    RaiseException(erCustomError, 'boom');
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
    RaiseLastException;
  end;
  Mess(g4);
  g12[((g14) and 1)] := g11;
  g5 := Copy(Int64ToStr(StrToInt64(IntToStr(g16))), 1, 120);
  Mess('end ' + IntToStr(g0) + ' ' + g4);
end.
