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
  k25: Integer;
  k27: Integer;
  k28: Integer;
  k29: Integer;
  k30: Integer;

function R15(depth: Integer; p16: Integer): Integer;
var
  l17: Integer;
begin
  Result := GetArrayLength(g10);
  if depth > 0 then
  begin
    Result := Result xor R15(depth - 1, Ord(g7));
  end;
  g14 := ((Length(IntToStr(-32768)) shr 27) - 96);
end;

function R18(depth: Integer): Integer;
var
  l19: Integer;
  l20: Word;
  l21: ShortInt;
  l22: Cardinal;
  l23: ShortInt;
begin
  Result := Length((IntToStr(depth) + g5));
  if depth > 0 then
  begin
    Result := Result - R18(depth - 1);
  end;
  try
    g7 := cBlue;
  finally
    l20 := (l21 div ((l23) or 1));
  end;
  g1 := R15(0, StrToIntDef(Copy(g4, 1, 3), 55));
  if Length(g4) > 1 then g4[2] := 'Y';
  with TStringList.Create do
  try
    Add(Int64ToStr((StrToInt64(IntToStr((25 * 88))) - -18563352570)));
    Add(g4);
    Sorted := True;
    SaveToFile('f24.txt');
    LoadFromFile('f24.txt');
    g4 := Copy(CommaText + IntToStr(Count), 1, 120);
  finally
    Free;
  end;
end;

begin
  g8 := g8 - [cBlue];
  if g6 then
  begin
    k25 := 0;
    while k25 < 0 do
    begin
      g1 := Trunc(g3);
      k25 := k25 + 1;
    end;
    g0 := StrToIntDef(g5, 238427);
    Mess('x y z');
  end;
  with TFileStream.Create('d26.bin', fmCreate) do
  try
    Write(g4, Length(g4));
  finally
    Free;
  end;
  with TFileStream.Create('d26.bin', fmOpenRead) do
  try
    g1 := Size;
    g4 := StringOfChar('-', Size);
    ReadBuffer(g4, Size);
  finally
    Free;
  end;
  g0 := g0 + 1;
  if not (g3 < Int(g11.d)) then
  begin
    k28 := 0;
    while k28 < 1 do
    begin
      g4 := Copy(IntToStr(R18(3)), 1, 120);
      k28 := k28 + 1;
    end;
    Delete(g5, Pos(g4, Copy(Trim(g4), 1, 3)), 3);
  end
  else
  begin
    k27 := 0;
    while k27 < 0 do
    begin
      g5 := Copy(g5, 1, 120);
      g11.b := 65535;
      Delete(g4, g9[((Trunc(g3)) and 3) + 1], 0);
      k27 := k27 + 1;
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
        for k29 := 2 to 6 do
        begin
          g5 := Copy(Int64ToStr(g2), 1, 120);
          try
            g0 := g1;
            g13 := g13;
            RaiseException(erCustomError, 'boom');
          except
            g4 := ExceptionToString(ExceptionType, ExceptionParam);
            RaiseLastException;
          end;
        end;
        g0 := g1;
      end;
      0:
      begin
        case (StrToIntDef(Copy(g4, 1, 3), 64)) and 7 of
          2:
          begin
            for k30 := 1 to 1 do
            begin
              g14 := 88;
              g3 := g3;
              g9[((k30) and 3) + 1] := g14;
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
            if Length(g5) < 120 then Insert(Copy(IntToStr(g1), 1, 8), g5, GetArrayLength(g10));
          end;
        end;
      end;
      4:
      begin
        g12[((95) and 1)] := g11;
        Mess(IntToStr(g12[((g13) and 1)].b));
      end;
      else
      begin
        try
          g0 := R15(0, (Round(g3) shr 2));
          g1 := g1 + 1;
          if (not g6 xor ((StrToInt64(IntToStr(g1)) div ((-128 * -3) or 1)) > (g2 mod (Round(g3) or 1)))) then
          begin
            g13 := 63;
          end
          else
          begin
            g14 := -2147483647;
            g1 := 69;
          end;
        except
          g5 := ExceptionToString(ExceptionType, ExceptionParam);
        end;
        g5[Length(g5)] := 'q';
        g1 := R15(0, Ord(g7));
      end;
    end;
  except
    g4 := ExceptionToString(ExceptionType, ExceptionParam);
    g9[(((g9[(14)] + GetArrayLength(g10))) and 3) + 1] := Trunc(41.68);
  end;
  Mess('end ' + IntToStr(g1) + ' ' + g5);
end.
