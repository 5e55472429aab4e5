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

procedure R15(depth: Integer; p16: Integer; p17: Int64; var p18: Integer);
var
  l19: Integer;
  l20: Byte;
  l21: SmallInt;
  l22: string;
  l23: Cardinal;
begin
  if depth > 0 then
  begin
    R15(depth - 1, StrToIntDef(g11.s, 72), Int64(Length(l22)), g1);
    R15(depth - 1, (g12[((p16) and 1)].a div (((91 div ((65535) or 1))) or 1)), (72884750136 + (p17 * g2)), g1);
  end;
  l21 := ((g11.a + -7) mod ((l21) or 1));
end;

function R24(p25: Integer; p26: Int64): Integer;
var
  l27: Integer;
begin
  Result := 53;
  g12[((Trunc(g3) + 34))] := g11;
  g8 := g8 + [cGray];
end;

procedure R28(p29: Integer; p30: string; p31: Integer);
var
  l32: Integer;
  l33: ShortInt;
  l34: Cardinal;
  l35: ShortInt;
  l36: SmallInt;
begin
  g0 := 2147483647;
  if Length(g4) < 120 then Insert(Copy(g12[((l36) and 1)].s, 1, 8), g4, StrToIntDef(LowerCase(Int64ToStr(Int64(g0))), 14));
  try
    g13 := g13 + 1;
    with TStringList.Create do
    try
      Add(Copy(g12[(((-17 + g1)) and 1)].s, 1, 3));
      Add(g4);
      Sorted := False;
      SaveToFile('f37.txt');
      LoadFromFile('f37.txt');
      g4 := Copy(CommaText + IntToStr(Count), 1, 120);
    finally
      Free;
    end;
    RaiseException(erCustomError, 'custom');
  finally
    g11.b := (25 * 88);
  end;
  try
    g13 := R24(92, StrToInt64(IntToStr(g12[((369272) and 1)].a)));
    g13 := StrToIntDef(p30, 238427);
    Mess('x y z');
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
    g8 := g8 + [cGray];
    RaiseLastException;
  end;
end;

function R38: Integer;
var
  l39: Integer;
  l40: Word;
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
          g1 := R24(((g13 div ((l40) or 1)) mod ((Round(g3)) or 1)), -15373889174);
          l40 := 17;
        end;
      end;
    end;
    RaiseLastException;
  end;
  g0 := g1;
  g8 := g8 + [cWhite];
end;

function R41(p42: Int64; var p43: TRec; var p44: string): Integer;
var
  l45: Integer;
  l46: SmallInt;
  l47: Cardinal;
begin
  Result := (4 + ((73 and -13) - l47));
  Mess(IntToStr(R38));
end;

begin
  with TFileStream.Create('d48.bin', fmCreate) do
  try
    Write(g4, Length(g4));
  finally
    Free;
  end;
  with TFileStream.Create('d48.bin', fmOpenRead) do
  try
    g1 := Size;
    g4 := StringOfChar('-', Size);
    ReadBuffer(g4, Size);
  finally
    Free;
  end;
  try
    g1 := R24(Length(UpperCase(g4)), g2);
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  try
    Mess(g5);
    R15(0, (Round(g3) shr 2), Int64(Ord(cGreen)), g1);
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
    with TStringList.Create do
    try
      Add(LowerCase((UpperCase(g4) + (g4 + g4))));
      Add(g4);
      Sorted := False;
      SaveToFile('f49.txt');
      LoadFromFile('f49.txt');
      g4 := Copy(CommaText + IntToStr(Count), 1, 120);
    finally
      Free;
    end;
  end;
  try
    Mess(IntToStr((Length(g5) xor -18)));
    if Length(g4) < 120 then g4 := g4 + Copy(Copy(Copy(Copy(g5, 1, 3), Ord(g7), 6), 1, 3), 1, 8);
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
    g5[Length(g5)] := 'q';
  end;
  g4 := Copy(Copy(g4, Ord(g7), -1), 1, 120);
  Mess('end ' + IntToStr(g0) + ' ' + g4);
end.
