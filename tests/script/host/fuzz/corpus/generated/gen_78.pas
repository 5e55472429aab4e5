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
  k26: Integer;
  k29: Integer;
  k30: Integer;

function R15(depth: Integer; var p16: TRec): Integer;
var
  l17: Integer;
  l18: Cardinal;
begin
  Result := p16.b;
  if depth > 0 then
  begin
    Result := Result + R15(depth - 1, p16);
  end;
  try
    if Length(g4) < 120 then Insert(Copy('3.5', 1, 8), g4, -20);
  finally
    g4[(p16.a + -7)] := 'q';
  end;
  g1 := g1 + 1;
  g8 := g8 + [cGray];
  try
    g14 := ((Length(g5) shr 27) - 96);
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  g14 := Ord(cRed);
  g12[((Length((IntToStr(g0) + g5))) and 1)] := g11;
end;

procedure R19(p20: Double);
var
  l21: Integer;
  k23: Integer;
  k24: Integer;
begin
  g6 := (g3 > g12[((-32768) and 1)].d);
  try
    g13 := g13 + 1;
    with TStringList.Create do
    try
      Add(Copy(g12[(((-17 + l21)) and 1)].s, 1, 3));
      Add(g5);
      Sorted := False;
      SaveToFile('f22.txt');
      LoadFromFile('f22.txt');
      g5 := Copy(CommaText + IntToStr(Count), 1, 120);
    finally
      Free;
    end;
    RaiseException(erCustomError, 'custom');
  finally
    g11.b := (25 * 88);
  end;
  try
    g1 := R15(1, g11);
    g0 := g0 + 1;
    k23 := 0;
    while k23 < 0 do
    begin
      l21 := Trunc(g3);
      k23 := k23 + 1;
    end;
    RaiseException(erCustomError, 'boom');
  except
    g5 := ExceptionToString(ExceptionType, ExceptionParam);
    g12[((52) and 1)] := g11;
  end;
  g13 := g14;
  if g6 then
  begin
    try
      g11.a := Pos(IntToStr(22), (g5 + g5));
      case (((-8 mod ((79) or 1)) - 19)) and 7 of
        7:
        begin
          g13 := g9[((976311) and 3) + 1];
          if (g7 in ((g8 - [cBlue]) - (g8 * [cGreen]))) then
          begin
            g12[((30) and 1)] := g11;
            g2 := g2;
          end;
        end;
        5:
        begin
          if Length(g5) < 120 then g5 := g5 + IntToStr(GetArrayLength(g10));
        end;
      end;
      try
        g13 := (93 shr 9);
        g5 := Copy(Int64ToStr(g2), 1, 120);
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
      end;
    finally
      g13 := Trunc(g3);
    end;
  end
  else
  begin
    k24 := 0;
    while k24 < 0 do
    begin
      g5 := Copy(g5, 1, 120);
      g11.b := 65535;
      Delete(g4, g9[((Round(g3)) and 3) + 1], 0);
      k24 := k24 + 1;
    end;
  end;
end;

begin
  g0 := g1;
  g2 := g2;
  try
    Mess(Copy(g11.s, 1, 3));
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
    g8 := g8 + [cWhite];
  end;
  if Length(g5) < 120 then g5 := g5 + IntToStr(g0);
  case (g12[((g14) and 1)].a) and 7 of
    3:
    begin
      g9[((4) and 3) + 1] := g9[((GetArrayLength(g10)) and 3) + 1];
      g7 := cRed;
    end;
    0:
    begin
      case (30) and 7 of
        6:
        begin
          R19(Abs(Cos(g3)));
        end;
        7:
        begin
          g14 := R15(2, g11);
          g13 := g13 + 1;
        end;
      end;
    end;
    2:
    begin
      try
        g13 := R15(0, g11);
        g8 := g8 - [cGray];
        case (g13) and 7 of
          2:
          begin
            g8 := g8 - [cGray];
          end;
          6:
          begin
            if Length(g5) > 1 then g5[2] := 'G';
            k25 := 0;
            while k25 < 0 do
            begin
              g6 := g6;
              k25 := k25 + 1;
            end;
            R19((R15(3, g11) / 0.5));
          end;
          else
          begin
            if GetArrayLength(g10) > 0 then g10[((30) and 255) mod GetArrayLength(g10)] := (-128 * -3);
            g8 := g8 - [cGray];
            k26 := 0;
            repeat
              g13 := g14;
              g1 := 828848;
              g1 := g14;
              k26 := k26 + 1;
            until k26 >= 1;
          end;
        end;
      except
        g4 := ExceptionToString(ExceptionType, ExceptionParam);
        g0 := Ord(g7);
      end;
      g3 := g11.d;
      g12[((GetArrayLength(g10)) and 1)] := g11;
    end;
    4:
    begin
      g2 := Int64((g9[((65) and 3) + 1] shr 10));
    end;
    else
    begin
      Delete(g4, GetArrayLength(g10), 3);
    end;
  end;
  with TMemoryStream.Create do
  try
    Write(g4, Length(g4));
    Position := 2;
    g1 := Size;
    g4 := StringOfChar(' ', ((g13 shr 22)) and 7);
    g0 := Read(g4, Length(g4));
  finally
    Free;
  end;
  g14 := (g0 + StrToIntDef((IntToStr(86) + Copy(g5, 90, 2)), -8));
  try
    case (Ord(cGray)) and 7 of
      6:
      begin
        Mess(Copy(Copy(g5, 52, 5), 1, 3));
        R19(g12[((g9[((26) and 3) + 1]) and 1)].d);
        Mess(Copy(StringOfChar('q', (g1) and 7), 1, 3));
      end;
      5:
      begin
        if Length(g4) < 120 then Insert(Copy((IntToStr(35) + g5), 1, 8), g4, R15(1, g11));
      end;
      4:
      begin
        g1 := StrToIntDef('Hello', -608216);
      end;
      7:
      begin
        Delete(g5, ((100 - 85) shl 18), 0);
      end;
      else
      begin
        if not (g14 <> ((-4 div g0) * 70)) then
        begin
          g0 := R15(0, g11);
          g11.a := 68;
          with TMemoryStream.Create do
          try
            Write(g4, Length(g4));
            Position := 1;
            g1 := Size;
            g4 := StringOfChar(' ', (StrToIntDef(g5, 69)) and 7);
            g1 := Read(g4, Length(g4));
          finally
            Free;
          end;
        end;
      end;
    end;
    g4[g0] := 'q';
    k29 := 0;
    repeat
      try
        g13 := (-9 div ((798409) or 1));
      finally
        if Length(g4) < 120 then g4 := g4 + 'x';
      end;
      k29 := k29 + 1;
    until k29 >= 2;
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
    RaiseLastException;
  end;
  k30 := 0;
  repeat
    R19(((41 / 2) - g3));
    k30 := k30 + 1;
  until k30 >= 6;
  SetArrayLength(g10, (g0) and 7);
  Mess('end ' + IntToStr(g1) + ' ' + g4);
end.
