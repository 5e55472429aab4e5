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
  g14: Byte;
  k25: Integer;
  k27: Integer;

function R15(depth: Integer; var p16: Integer; p17: Integer; p18: Integer): Integer;
var
  l19: Integer;
  l20: Integer;
  l21: string;
  l22: Byte;
  l23: SmallInt;
begin
  Result := l19;
  if depth > 0 then
  begin
    Result := Result + R15(depth - 1, p17, (Ord(g7) - (0 mod ((-17) or 1))), ((74 - p17) div ((74) or 1)));
  end;
  with TMemoryStream.Create do
  try
    Write(g4, Length(g4));
    Position := 0;
    l19 := Size;
    g4 := StringOfChar(' ', (StrToIntDef(Copy(StringOfChar('g', (-11) and 7), 1, 3), 74)) and 7);
    l20 := Read(g4, Length(g4));
  finally
    Free;
  end;
  g13 := ((g11.a + -7) mod ((p17) or 1));
  if Length(g5) < 120 then g5 := g5 + IntToStr(18);
  p16 := ((Length(IntToStr(-32768)) shr 27) - 96);
  g5[p17] := 'q';
  Result := g14;
end;

begin
  for k25 := -1 to 0 do
  begin
    g0 := (Ord(cRed) and (StrToIntDef(g4, 14) shr 15));
    g9[((g13) and 3) + 1] := (g14 div ((g13) or 1));
  end;
  with TFileStream.Create('d26.bin', fmCreate) do
  try
    Write(g5, Length(g5));
  finally
    Free;
  end;
  with TFileStream.Create('d26.bin', fmOpenRead) do
  try
    g0 := Size;
    g5 := StringOfChar('-', Size);
    ReadBuffer(g5, Size);
  finally
    Free;
  end;
  g0 := (((g14 - R15(1, g1, Pos(FloatToStr(g3), StringOfChar('k', (502107) and 7)), (0 shl 30))) shr 8) mod ((g0) or 1));
  if (FloatToStr(g3) <> Copy(Copy(Copy(g5, 1, 3), g12[((g13) and 1)].b, 5), g14, 5)) then
  begin
    for k27 := -2 to -1 do
    begin
      g3 := 111.85;
      g12[((52) and 1)] := g11;
    end;
    with TFileStream.Create('d28.bin', fmCreate) do
    try
      Write(g4, Length(g4));
    finally
      Free;
    end;
    with TFileStream.Create('d28.bin', fmOpenRead) do
    try
      g1 := Size;
      g4 := StringOfChar('-', Size);
      ReadBuffer(g4, Size);
    finally
      Free;
    end;
  end;
  with TFileStream.Create('d29.bin', fmCreate) do
  try
    Write(g4, Length(g4));
  finally
    Free;
  end;
  with TFileStream.Create('d29.bin', fmOpenRead) do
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
      g1 := R15(0, g1, R15(1, g1, (StrToIntDef(g4, 976311) mod ((Ord(cGreen)) or 1)), 54), g9[(((-18 or g14)) and 3) + 1]);
      g8 := g8 - [cWhite];
      if Length(g5) < 120 then Insert(Copy(StringOfChar('b', (g14) and 7), 1, 8), g5, Ord(g7));
    except
      g5 := ExceptionToString(ExceptionType, ExceptionParam);
      g2 := (g2 - Int64(g0));
    end;
    if Length(g5) < 120 then Insert(Copy(IntToStr(StrToIntDef(g5, 88)), 1, 8), g5, 60);
  finally
    if (g3 < g12[((g13) and 1)].d) then
    begin
      g8 := g8 - [cBlue];
      try
        g4[StrToIntDef(g4, -583030)] := 'q';
        g8 := g8 - [cBlue];
        case (StrToIntDef(g5, 64)) and 7 of
          4:
          begin
            g0 := -936106;
            g9[((88) and 3) + 1] := g13;
            g3 := g3;
          end;
        end;
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
      end;
    end;
  end;
  SetArrayLength(g10, (6) and 7);
  g4[(g9[((GetArrayLength(g10)) and 3) + 1] + 65)] := 'q';
  if GetArrayLength(g10) > 0 then g10[((((43 * Ord(cGray)) mod ((g12[((g13) and 1)].b) or 1))) and 255) mod GetArrayLength(g10)] := Trunc(g12[(Trunc(g3))].d);
  Mess('end ' + IntToStr(g1) + ' ' + g5);
end.
