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
  g14: Integer;

function R15(depth: Integer; p16: Int64): Integer;
var
  l17: Integer;
  l18: string;
  l19: Byte;
  l20: SmallInt;
begin
  Result := ((g12[((l20) and 1)].a div (((91 div ((65535) or 1))) or 1)) - (Length(l18) div (((63 shl 29)) or 1)));
  if depth > 0 then
  begin
    Result := Result xor R15(depth - 1, (72884750136 + 41385408));
  end;
  g13 := ((g11.a + -7) mod ((g14) or 1));
end;

begin
  g13 := g13 + 1;
  g8 := g8 + [cGray];
  try
    g0 := ((Length(g5) shr 27) - 96);
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  g1 := Ord(cRed);
  g12[(((R15(1, Int64(StrToIntDef(g4, 14))) mod ((StrToIntDef(g5, 11)) or 1))) and 1)] := g11;
  g6 := (g3 > g12[((-32768) and 1)].d);
  g1 := R15(2, ((g2 div (g14 or 1)) mod (45 or 1)));
  if Length(g4) > 1 then g4[2] := 'Y';
  Mess('end ' + IntToStr(g14) + ' ' + g4);
end.
