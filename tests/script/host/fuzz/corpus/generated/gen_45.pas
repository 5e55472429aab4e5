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
  g14: SmallInt;
  g15: SmallInt;
  g16: Integer;

function R17(depth: Integer; p18: Int64): Integer;
var
  l19: Integer;
  l20: string;
  l21: Byte;
  l22: SmallInt;
begin
  Result := ((g12[((g16) and 1)].a div (((91 div ((65535) or 1))) or 1)) - (Length(l20) div (((63 shl 29)) or 1)));
  if depth > 0 then
  begin
    Result := Result xor R17(depth - 1, (72884750136 + 41385408));
  end;
  l21 := ((g11.a + -7) mod ((l21) or 1));
end;

begin
  g15 := g15 + 1;
  g8 := g8 + [cGray];
  try
    g15 := ((Length(g5) shr 27) - 96);
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  g1 := Ord(cRed);
  g12[(((R17(1, Int64(StrToIntDef(g4, 14))) mod ((StrToIntDef(g5, 11)) or 1))) and 1)] := g11;
  g6 := (g3 > g12[((-32768) and 1)].d);
  g1 := R17(2, ((g2 div (g16 or 1)) mod (45 or 1)));
  if Length(g4) > 1 then g4[2] := 'Y';
  Mess('end ' + IntToStr(g16) + ' ' + g4);
end.
