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

procedure R14(depth: Integer; p15: Double; p16: Integer; var p17: Integer);
var
  l18: Integer;
begin
  if depth > 0 then
  begin
    R14(depth - 1, g3, g9[((255) and 3) + 1], p16);
    R14(depth - 1, ((p17 div ((depth) or 1)) / 3), 773722, l18);
  end;
  if ((g11.a + -7) <> (Trunc((26 / 7)) + 83)) then
  begin
    g2 := StrToInt64(IntToStr(StrToIntDef(Copy(g5, 1, 3), 74)));
  end;
end;

function R19(p20: Integer; p21: Int64): Integer;
var
  l22: Integer;
begin
  Result := 53;
  g12[((Trunc(g3) + 34))] := g11;
  g8 := g8 + [cGray];
end;

procedure R23(p24: Integer; p25: string; p26: Integer);
var
  l27: Integer;
  l28: ShortInt;
  l29: Cardinal;
  l30: ShortInt;
  l31: SmallInt;
begin
  l27 := 2147483647;
  if Length(g4) < 120 then Insert(Copy(g12[((g13) and 1)].s, 1, 8), g4, StrToIntDef(LowerCase(Int64ToStr(Int64(l27))), 14));
  try
    g13 := g13 + 1;
    with TStringList.Create do
    try
      Add(Copy(g12[(((-17 + p26)) and 1)].s, 1, 3));
      Add(g4);
      Sorted := False;
      SaveToFile('f32.txt');
      LoadFromFile('f32.txt');
      g4 := Copy(CommaText + IntToStr(Count), 1, 120);
    finally
      Free;
    end;
    RaiseException(erCustomError, 'custom');
  finally
    g11.b := (25 * 88);
  end;
  try
    l30 := R19(92, StrToInt64(IntToStr(g12[((369272) and 1)].a)));
    g0 := StrToIntDef(p25, 238427);
    Mess('x y z');
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
    g8 := g8 + [cGray];
    RaiseLastException;
  end;
end;

function R33: Integer;
var
  l34: Integer;
  l35: Word;
begin
  Result := 107535;
  try
    if GetArrayLength(g10) > 0 then g10[(((Round((g0 / 0.5)) div ((Length((g5 + g4))) or 1))) and 255) mod GetArrayLength(g10)] := 65535;
    g9[(((78 xor StrToIntDef(g4, 78))) and 3) + 1] := Pos(IntToStr((13 - 19)), (IntToStr(22) + Copy(g5, 1, 3)));
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
    try
      Delete(g4, Pos((g4 + g4), (g4 + g5)), 3);
    finally
      case ((Result mod (((67 - Result)) or 1))) and 7 of
        6:
        begin
          g3 := g3;
          if Length(g4) < 120 then g4 := g4 + IntToStr(Trunc(g3));
        end;
        5:
        begin
          g6 := g6;
          g3 := (l34 / 0.5);
        end;
        else
        begin
          g0 := R19(((g1 div ((g13) or 1)) mod ((Round(g3)) or 1)), -15373889174);
          Result := 17;
        end;
      end;
    end;
    RaiseLastException;
  end;
  g13 := g1;
  g8 := g8 + [cWhite];
end;

function R36(p37: Int64; var p38: TRec; var p39: string): Integer;
var
  l40: Integer;
  l41: SmallInt;
  l42: Cardinal;
begin
  Result := (4 + ((73 and -13) - l42));
  Mess(IntToStr(R33));
end;

begin
  with TFileStream.Create('d43.bin', fmCreate) do
  try
    Write(g4, Length(g4));
  finally
    Free;
  end;
  with TFileStream.Create('d43.bin', fmOpenRead) do
  try
    g1 := Size;
    g4 := StringOfChar('-', Size);
    ReadBuffer(g4, Size);
  finally
    Free;
  end;
  try
    g13 := R19(Length(UpperCase(g4)), g2);
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  try
    Mess(g5);
    R14(0, (95 / 3), g13, g1);
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  g13 := g13 + 1;
  if Length(g5) > 1 then g5[2] := 'G';
  Mess('end ' + IntToStr(g1) + ' ' + g5);
end.
