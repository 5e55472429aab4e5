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
  k20: Integer;
  k22: Integer;
  k23: Integer;
  k24: Integer;
  k26: Integer;
  k27: Integer;

function R14(depth: Integer; var p15: TRec): Integer;
var
  l16: Integer;
  l17: SmallInt;
begin
  Result := 65535;
  if depth > 0 then
  begin
    Result := Result - R14(depth - 1, p15);
    Result := Result + R14(depth - 1, p15);
  end;
  g8 := g8 - [cGreen];
end;

begin
  g0 := R14(3, g11);
  if (Ord(cRed) < g1) then
  begin
    with TMemoryStream.Create do
    try
      Write(g5, Length(g5));
      Position := 1;
      g0 := Size;
      g5 := StringOfChar(' ', (GetArrayLength(g10)) and 7);
      g1 := Read(g5, Length(g5));
    finally
      Free;
    end;
    g8 := g8 + [cGray];
    try
      g1 := ((74 shr 27) - 96);
    except
      g5 := ExceptionToString(ExceptionType, ExceptionParam);
    end;
  end
  else
  begin
    g1 := R14(2, g11);
    with TMemoryStream.Create do
    try
      Write(g4, Length(g4));
      Position := 2;
      g1 := Size;
      g4 := StringOfChar(' ', (g12[((g0) and 1)].b) and 7);
      g1 := Read(g4, Length(g4));
    finally
      Free;
    end;
  end;
  k20 := 0;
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
          g1 := Size;
          g5 := StringOfChar(' ', (g13) and 7);
          k20 := Read(g5, Length(g5));
        finally
          Free;
        end;
        g0 := R14(0, g11);
      end;
      6:
      begin
        for k22 := 3 to 4 do
        begin
          if Length(g4) > 1 then g4[2] := 'N';
          for k23 := -3 to 0 do
          begin
            g7 := cGreen;
          end;
        end;
      end;
    end;
    g1 := R14(1, g11);
    if GetArrayLength(g10) > 0 then g10[((g0) and 255) mod GetArrayLength(g10)] := Pos(UpperCase(IntToStr(k20)), g4);
    k20 := k20 + 1;
  until k20 >= 1;
  for k24 := -2 to -1 do
  begin
    g3 := 111.85;
    g12[((52) and 1)] := g11;
  end;
  with TFileStream.Create('d25.bin', fmCreate) do
  try
    Write(g4, Length(g4));
  finally
    Free;
  end;
  with TFileStream.Create('d25.bin', fmOpenRead) do
  try
    g1 := Size;
    g4 := StringOfChar('-', Size);
    ReadBuffer(g4, Size);
  finally
    Free;
  end;
  g1 := g1 + 1;
  if (g2 > (StrToInt64(IntToStr(R14(1, g11))) div (StrToIntDef(Int64ToStr(g2), 79) or 1))) then
  begin
    k27 := 0;
    while k27 < 1 do
    begin
      g4 := Copy(IntToStr(R14(3, g11)), 1, 120);
      k27 := k27 + 1;
    end;
    try
      g8 := g8 + [cRed];
    finally
      if Length(g4) > 1 then g4[2] := 'P';
    end;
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
  g13 := g9[((StrToIntDef(Trim(StringOfChar('d', (-10) and 7)), 976311)) and 3) + 1];
  g2 := ((StrToInt64(IntToStr(Round(g3))) - g2) mod (R14(3, g11) or 1));
  g1 := 82;
  Mess('end ' + IntToStr(g1) + ' ' + g5);
end.
