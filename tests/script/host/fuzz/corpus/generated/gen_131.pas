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
  k23: Integer;
  k24: Integer;

function R14(var p15: Integer): Integer;
var
  l16: Integer;
  l17: Word;
  l18: SmallInt;
  k19: Integer;
  k21: Integer;
begin
  Result := StrToIntDef(g5, 73);
  if (FloatToStr(Int((g3 + g3))) = g5) then
  begin
    k19 := 0;
    repeat
      case (StrToIntDef(IntToStr(l18), 56)) and 7 of
        6:
        begin
          try
            SetArrayLength(g10, (p15) and 7);
          finally
            l16 := l18;
          end;
        end;
        3:
        begin
          g6 := g6;
          g6 := g6;
          g3 := 224.96;
        end;
      end;
      with TFileStream.Create('d20.bin', fmCreate) do
      try
        Write(g5, Length(g5));
      finally
        Free;
      end;
      with TFileStream.Create('d20.bin', fmOpenRead) do
      try
        g0 := Size;
        g5 := StringOfChar('-', Size);
        ReadBuffer(g5, Size);
      finally
        Free;
      end;
      if GetArrayLength(g10) > 0 then g10[((StrToIntDef(Copy(g5, 472795, 8), 606614)) and 255) mod GetArrayLength(g10)] := Ord(cGray);
      k19 := k19 + 1;
    until k19 >= 1;
  end;
  if g6 then
  begin
    k21 := 0;
    while k21 < 0 do
    begin
      g1 := Trunc(g3);
      k21 := k21 + 1;
    end;
    g0 := StrToIntDef(g5, 238427);
    Mess('x y z');
  end;
  with TFileStream.Create('d22.bin', fmCreate) do
  try
    Write(g4, Length(g4));
  finally
    Free;
  end;
  with TFileStream.Create('d22.bin', fmOpenRead) do
  try
    p15 := Size;
    g4 := StringOfChar('-', Size);
    ReadBuffer(g4, Size);
  finally
    Free;
  end;
end;

begin
  k23 := 0;
  repeat
    k24 := 0;
    while k24 < 0 do
    begin
      g5 := Copy(g5, 1, 120);
      g11.b := 65535;
      Delete(g4, g9[((Trunc(g3)) and 3) + 1], 0);
      k24 := k24 + 1;
    end;
    k23 := k23 + 1;
  until k23 >= 3;
  if Length(g5) < 120 then Insert(Copy(Int64ToStr(StrToInt64(IntToStr(Ord(g7)))), 1, 8), g5, g0);
  try
    try
      g8 := g8 + [cRed];
    finally
      if Length(g4) > 1 then g4[2] := 'P';
    end;
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
    g11.b := R14(g1);
  end;
  g13 := g9[((StrToIntDef(Trim(StringOfChar('d', (-10) and 7)), 976311)) and 3) + 1];
  g2 := (g2 mod (R14(g1) or 1));
  Mess('end ' + IntToStr(g1) + ' ' + g5);
end.
