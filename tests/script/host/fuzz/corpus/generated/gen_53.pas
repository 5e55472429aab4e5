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
  g14: Cardinal;

procedure R15(depth: Integer; p16: Double; p17: Integer; var p18: Integer);
var
  l19: Integer;
begin
  if depth > 0 then
  begin
    R15(depth - 1, g3, g9[((255) and 3) + 1], p17);
    R15(depth - 1, ((g0 div ((g1) or 1)) / 3), 773722, l19);
  end;
  if ((g11.a + -7) <> (Trunc((26 / 7)) + 83)) then
  begin
    g2 := StrToInt64(IntToStr(StrToIntDef(Copy(g5, 1, 3), 74)));
  end;
end;

function R20(p21: Integer; p22: Int64): Integer;
var
  l23: Integer;
begin
  Result := 53;
  g12[((Trunc(g3) + 34))] := g11;
  g8 := g8 + [cGray];
end;

procedure R24(p25: Integer; p26: string; p27: Integer);
var
  l28: Integer;
  l29: ShortInt;
  l30: Cardinal;
  l31: ShortInt;
  l32: SmallInt;
begin
  g0 := 2147483647;
  if Length(g4) < 120 then Insert(Copy(g12[((l32) and 1)].s, 1, 8), g4, StrToIntDef(LowerCase(Int64ToStr(Int64(g0))), 14));
  try
    g13 := g13 + 1;
    with TStringList.Create do
    try
      Add(Copy(g12[(((-17 + g1)) and 1)].s, 1, 3));
      Add(g4);
      Sorted := False;
      SaveToFile('f33.txt');
      LoadFromFile('f33.txt');
      g4 := Copy(CommaText + IntToStr(Count), 1, 120);
    finally
      Free;
    end;
    RaiseException(erCustomError, 'custom');
  finally
    g11.b := (25 * 88);
  end;
  try
    g13 := R20(92, StrToInt64(IntToStr(g12[((369272) and 1)].a)));
    g13 := StrToIntDef(p26, 238427);
    Mess('x y z');
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
    g8 := g8 + [cGray];
    RaiseLastException;
  end;
end;

function R34: Integer;
var
  l35: Integer;
  l36: Word;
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
      case ((g1 mod (((67 - Result)) or 1))) and 7 of
        6:
        begin
          g3 := g3;
          if Length(g4) < 120 then g4 := g4 + IntToStr(Trunc(g3));
        end;
        5:
        begin
          g6 := g6;
          g3 := (g14 / 0.5);
        end;
        else
        begin
          g1 := R20(((g13 div ((l36) or 1)) mod ((Round(g3)) or 1)), -15373889174);
          l36 := 17;
        end;
      end;
    end;
    RaiseLastException;
  end;
  g0 := g1;
  g8 := g8 + [cWhite];
end;

function R37(p38: Int64; var p39: TRec; var p40: string): Integer;
var
  l41: Integer;
  l42: SmallInt;
  l43: Cardinal;
begin
  Result := (4 + ((73 and -13) - l43));
  Mess(IntToStr(R34));
end;

begin
  with TFileStream.Create('d44.bin', fmCreate) do
  try
    Write(g4, Length(g4));
  finally
    Free;
  end;
  with TFileStream.Create('d44.bin', fmOpenRead) do
  try
    g1 := Size;
    g4 := StringOfChar('-', Size);
    ReadBuffer(g4, Size);
  finally
    Free;
  end;
  try
    g1 := R20(Length(UpperCase(g4)), g2);
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  try
    Mess(g5);
    R15(0, (95 / 3), g13, g1);
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  g0 := g0 + 1;
  if Length(g5) > 1 then g5[2] := 'G';
  Mess('end ' + IntToStr(g1) + ' ' + g5);
end.
