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
  g14: Word;
  g15: Cardinal;
  k21: Integer;

function R16(depth: Integer; var p17: TRec; p18: Integer; p19: Double): Integer;
var
  l20: Integer;
begin
  Result := Ord(cWhite);
  if depth > 0 then
  begin
    Result := Result - R16(depth - 1, p17, (Ord(cGray) - g14), p19);
  end;
  case (22) and 7 of
    7:
    begin
      try
        g2 := 9581667084;
      except
        g4 := ExceptionToString(ExceptionType, ExceptionParam);
      end;
    end;
    0:
    begin
      g5 := Copy(Copy(g5, Round(p17.d), 5), 1, 120);
    end;
    else
    begin
      g3 := g3;
    end;
  end;
end;

begin
  g7 := cGreen;
  g15 := R16(2, g11, (g1 - R16(0, g11, g9[(((96 xor g1)) and 3) + 1], g3)), -196.91);
  k21 := 0;
  while k21 < 2 do
  begin
    g14 := R16(0, g11, (g0 shl 8), ((255 / 2) + (g3 * g3)));
    k21 := k21 + 1;
  end;
  g14 := R16(3, g11, -399621, (23.25 * (34 / 2)));
  g8 := g8 + [cGray];
  Mess('end ' + IntToStr(g1) + ' ' + g5);
end.
