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
  g13: Cardinal;
  g14: Cardinal;
  k29: Integer;
  k32: Integer;
  k33: Integer;

function R15: Integer;
var
  l16: Integer;
  l17: Cardinal;
  l18: SmallInt;
  l19: Cardinal;
begin
  Result := 30;
  with TMemoryStream.Create do
  try
    Write(g4, Length(g4));
    Position := 2;
    g1 := Size;
    g4 := StringOfChar(' ', (g12[((g14) and 1)].b) and 7);
    g1 := Read(g4, Length(g4));
  finally
    Free;
  end;
  l18 := l18 + 1;
  g14 := GetArrayLength(g10);
  l18 := l18 + 1;
  g8 := g8 + [cGray];
end;

function R21(depth: Integer; p22: Integer): Integer;
var
  l23: Integer;
  l24: Word;
  l25: string;
  l26: string;
  l27: string;
begin
  Result := ((StrToIntDef(l27, 73) shr 8) - Trunc(g3));
  if depth > 0 then
  begin
    Result := Result + R21(depth - 1, Ord(cRed));
  end;
  with TFileStream.Create('d28.bin', fmCreate) do
  try
    Write(l25, Length(l25));
  finally
    Free;
  end;
  with TFileStream.Create('d28.bin', fmOpenRead) do
  try
    p22 := Size;
    l25 := StringOfChar('-', Size);
    ReadBuffer(l25, Size);
  finally
    Free;
  end;
  g1 := Pos(g5, Copy(Int64ToStr(Int64(g1)), (StrToIntDef(l27, 14) shr 15), 2));
  Mess(Int64ToStr(Int64(g0)));
  g6 := (StrToIntDef(l27, -14) > Result);
  l23 := p22;
  g9[((GetArrayLength(g10)) and 3) + 1] := StrToIntDef(Copy(StringOfChar('z', (depth) and 7), Round(g3), 8), 606614);
end;

begin
  g14 := R21(2, 92);
  if (FloatToStr(g3) <> Copy(Copy(Copy(g5, 1, 3), g12[((g13) and 1)].b, 5), g14, 5)) then
  begin
    for k29 := -2 to -1 do
    begin
      g3 := 111.85;
      g12[((52) and 1)] := g11;
    end;
    with TFileStream.Create('d30.bin', fmCreate) do
    try
      Write(g4, Length(g4));
    finally
      Free;
    end;
    with TFileStream.Create('d30.bin', fmOpenRead) do
    try
      g1 := Size;
      g4 := StringOfChar('-', Size);
      ReadBuffer(g4, Size);
    finally
      Free;
    end;
  end;
  with TFileStream.Create('d31.bin', fmCreate) do
  try
    Write(g4, Length(g4));
  finally
    Free;
  end;
  with TFileStream.Create('d31.bin', fmOpenRead) do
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
          g14 := R21(1, StrToIntDef((g4 + g4), 30));
          Mess(Int64ToStr(g2));
        end;
        3:
        begin
          g8 := g8;
          if (g5 < Copy(g4, StrToIntDef(g11.s, 81), 0)) then
          begin
            g4 := Copy(g5, 1, 120);
          end
          else
          begin
            g2 := g2;
          end;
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
      for k32 := -3 to -4 do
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
    k33 := 0;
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
      k33 := k33 + 1;
    until k33 >= 6;
  end;
  Mess(IntToStr((Length(g4) xor -18)));
  Mess('end ' + IntToStr(g0) + ' ' + g4);
end.
