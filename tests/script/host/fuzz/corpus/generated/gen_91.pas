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
  g14: SmallInt;
  g15: SmallInt;
  g16: Byte;
  k38: Integer;
  k40: Integer;
  k41: Integer;
  k42: Integer;
  k43: Integer;
  k44: Integer;
  k45: Integer;

procedure R17(p18: Integer; p19: Int64);
var
  l20: Integer;
  l21: ShortInt;
begin
  l20 := l20 + 1;
end;

procedure R22(depth: Integer);
var
  l23: Integer;
  l24: Word;
  l25: SmallInt;
  l26: string;
  l27: string;
begin
  if depth > 0 then
  begin
    R22(depth - 1);
    R22(depth - 1);
  end;
  l24 := l24 + 1;
  g8 := g8 + [cGray];
  try
    g1 := ((Length(g5) shr 27) - 96);
  except
    l27 := ExceptionToString(ExceptionType, ExceptionParam);
  end;
  l24 := Ord(cRed);
end;

function R28(depth: Integer): Integer;
var
  l29: Integer;
  l30: SmallInt;
  l31: Word;
begin
  Result := (StrToIntDef(FloatToStr(g3), 14) div ((2147483647) or 1));
  if depth > 0 then
  begin
    Result := Result + R28(depth - 1);
    Result := Result + R28(depth - 1);
  end;
  R22(1);
  with TMemoryStream.Create do
  try
    Write(g5, Length(g5));
    Position := 0;
    depth := Size;
    g5 := StringOfChar(' ', (Result) and 7);
    depth := Read(g5, Length(g5));
  finally
    Free;
  end;
  R17(82, Int64(40));
end;

function R33: Integer;
var
  l34: Integer;
  l35: Word;
  l36: string;
  l37: Byte;
begin
  Result := R28(1);
  g13 := R28(3);
  g7 := cBlue;
end;

begin
  g8 := g8 - [cBlue];
  if g6 then
  begin
    k38 := 0;
    while k38 < 0 do
    begin
      g14 := Trunc(g3);
      k38 := k38 + 1;
    end;
    g15 := StrToIntDef(g5, 238427);
    Mess('x y z');
  end;
  with TFileStream.Create('d39.bin', fmCreate) do
  try
    Write(g4, Length(g4));
  finally
    Free;
  end;
  with TFileStream.Create('d39.bin', fmOpenRead) do
  try
    g1 := Size;
    g4 := StringOfChar('-', Size);
    ReadBuffer(g4, Size);
  finally
    Free;
  end;
  g15 := g15 + 1;
  if not (g3 < Int(g11.d)) then
  begin
    k41 := 0;
    while k41 < 1 do
    begin
      g4 := Copy(IntToStr(R33), 1, 120);
      k41 := k41 + 1;
    end;
    Delete(g5, Pos(g4, Copy(Trim(g4), 1, 3)), 3);
  end
  else
  begin
    k40 := 0;
    while k40 < 0 do
    begin
      g5 := Copy(g5, 1, 120);
      g11.b := 65535;
      Delete(g4, g9[((Trunc(g3)) and 3) + 1], 0);
      k40 := k40 + 1;
    end;
  end;
  Mess(StringOfChar('c', (Pos(StringOfChar('o', ((g14 mod g14)) and 7), g12[((StrToIntDef(g4, 976311)) and 1)].s)) and 7));
  try
    case ((g14 mod (((Ord(g7) - Round(g3))) or 1))) and 7 of
      5:
      begin
        Mess(g12[((StrToIntDef(g4, 81)) and 1)].s);
      end;
      7:
      begin
        for k42 := 2 to 6 do
        begin
          g5 := Copy(Int64ToStr(g2), 1, 120);
          try
            g13 := k42;
            g15 := g15;
            RaiseException(erCustomError, 'boom');
          except
            g4 := ExceptionToString(ExceptionType, ExceptionParam);
            RaiseLastException;
          end;
        end;
        g0 := g14;
      end;
      0:
      begin
        case (StrToIntDef(Copy(g4, 1, 3), 64)) and 7 of
          2:
          begin
            for k43 := 1 to 1 do
            begin
              g1 := 88;
              g3 := g3;
              g9[((g0) and 3) + 1] := g16;
            end;
            g8 := g8 - [cGreen];
            if Length(g4) < 120 then g4 := g4 + 'x';
          end;
          else
          begin
            try
              g7 := cWhite;
            except
              g5 := ExceptionToString(ExceptionType, ExceptionParam);
            end;
            if Length(g5) < 120 then Insert(Copy(IntToStr(g14), 1, 8), g5, GetArrayLength(g10));
          end;
        end;
      end;
      4:
      begin
        g12[((95) and 1)] := g11;
        Mess(IntToStr(g12[((g0) and 1)].b));
      end;
      else
      begin
        try
          g13 := R28(0);
          g8 := g8 - [cGray];
          case (g13) and 7 of
            2:
            begin
              g1 := g15;
            end;
            5:
            begin
              g1 := 69;
            end;
            else
            begin
              g6 := g6;
            end;
          end;
        finally
          g8 := g8 - [cBlue];
        end;
        if Length(g5) < 120 then Insert(Copy(g4, 1, 8), g5, (Length(g5) xor -18));
        g16 := R33;
      end;
    end;
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
    k44 := 0;
    repeat
      Delete(g4, (g12[((g15) and 1)].b - Length(g5)), 3);
      g8 := ((g8 + [cGray]) * [cGray, cGreen, cWhite]);
      try
        Mess(g4);
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
        for k45 := 3 to 7 do
        begin
          g16 := g0;
          g3 := g3;
          g9[((-13) and 3) + 1] := 56;
        end;
      end;
      k44 := k44 + 1;
    until k44 >= 1;
    RaiseLastException;
  end;
  Mess('end ' + IntToStr(g1) + ' ' + g5);
end.
