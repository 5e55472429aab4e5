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
  g13: Integer;
  g14: Integer;
  g15: Integer;
  k48: Integer;

procedure R16(p17: Double; p18: Int64);
var
  l19: Integer;
  k20: Integer;
  k21: Integer;
begin
  case ((g11.a + -7)) and 7 of
    6:
    begin
      g8 := g8 + [cGray];
      try
        g15 := ((74 shr 27) - 96);
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
      end;
    end;
    2:
    begin
      case (Ord(cRed)) and 7 of
        3:
        begin
          for k20 := -1 to 0 do
          begin
            g15 := (g14 - g14);
            g6 := g6;
          end;
        end;
        5:
        begin
          g1 := g1;
          g9[(45)] := g0;
          k21 := 0;
          repeat
            with TFileStream.Create('d22.bin', fmCreate) do
            try
              Write(g5, Length(g5));
            finally
              Free;
            end;
            with TFileStream.Create('d22.bin', fmOpenRead) do
            try
              g0 := Size;
              g5 := StringOfChar('-', Size);
              ReadBuffer(g5, Size);
            finally
              Free;
            end;
            if GetArrayLength(g10) > 0 then g10[((StrToIntDef(g4, 606614)) and 255) mod GetArrayLength(g10)] := Ord(cGray);
            case (Round(p17)) and 7 of
              0:
              begin
                g7 := cBlue;
                l19 := g0;
              end;
              5:
              begin
                g4 := Copy(g5, 1, 120);
              end;
              1:
              begin
                g3 := p17;
              end;
              7:
              begin
                if GetArrayLength(g10) > 0 then g10[((g13) and 255) mod GetArrayLength(g10)] := 2147483647;
              end;
              else
              begin
                g8 := [];
                g3 := p17;
                g15 := 0;
              end;
            end;
            k21 := k21 + 1;
          until k21 >= 1;
        end;
      end;
      with TFileStream.Create('d23.bin', fmCreate) do
      try
        Write(g4, Length(g4));
      finally
        Free;
      end;
      with TFileStream.Create('d23.bin', fmOpenRead) do
      try
        g1 := Size;
        g4 := StringOfChar('-', Size);
        ReadBuffer(g4, Size);
      finally
        Free;
      end;
      g8 := g8;
    end;
    4:
    begin
      g0 := g1;
      g12[((g9[((Round(g3)) and 3) + 1]) and 1)] := g11;
    end;
    3:
    begin
      if (p17 < Int(g11.d)) then
      begin
        g9[(((13 - 19)) and 3) + 1] := Pos(IntToStr(22), (g5 + g5));
      end;
      Mess(IntToStr(Ord(cGreen)));
    end;
    else
    begin
      g7 := cRed;
    end;
  end;
end;

function R24(depth: Integer; p25: Double): Integer;
var
  l26: Integer;
  l27: SmallInt;
  l28: Integer;
  l29: SmallInt;
begin
  Result := StrToIntDef(IntToStr(Round(p25)), -942801);
  if depth > 0 then
  begin
    Result := Result + R24(depth - 1, p25);
    Result := Result xor R24(depth - 1, ((69 or 91) / 0.5));
  end;
  g8 := g8 + [cBlue];
  if Length(g5) < 120 then Insert(Copy(IntToStr(StrToIntDef(g5, 88)), 1, 8), g5, 60);
  R16(g12[((Round(p25)) and 1)].d, g2);
end;

function R30: Integer;
var
  l31: Integer;
  l32: ShortInt;
  l33: Word;
  l34: Byte;
  l35: string;
  k36: Integer;
  k37: Integer;
  k39: Integer;
begin
  Result := (g0 div ((17) or 1));
  for k36 := 1 to 1 do
  begin
    if Length(g5) < 120 then g5 := g5 + IntToStr(k36);
    case (g12[((g15) and 1)].a) and 7 of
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
            g13 := R24(2, Abs(Cos(g3)));
          end;
          7:
          begin
            g6 := g6;
            g4[g11.b] := 'q';
            try
              g0 := g15;
              g5 := Copy(g5, 1, 120);
              g11.s := Copy(g4, 1, 120);
            except
              g5 := ExceptionToString(ExceptionType, ExceptionParam);
            end;
          end;
          else
          begin
            if Length(g5) > 1 then g5[2] := 'G';
            k37 := 0;
            while k37 < 0 do
            begin
              g6 := g6;
              k37 := k37 + 1;
            end;
            g14 := R24(1, (R24(3, g3) / 0.5));
          end;
        end;
      end;
      2:
      begin
        with TFileStream.Create('d38.bin', fmCreate) do
        try
          Write(l35, Length(l35));
        finally
          Free;
        end;
        with TFileStream.Create('d38.bin', fmOpenRead) do
        try
          Result := Size;
          l35 := StringOfChar('-', Size);
          ReadBuffer(l35, Size);
        finally
          Free;
        end;
        g8 := g8 + [cWhite];
      end;
      5:
      begin
        g12[((g9[((6) and 3) + 1]) and 1)] := g11;
      end;
      else
      begin
        Delete(l35, (g12[((g13) and 1)].b - Length(g5)), 3);
        g8 := ((g8 + [cGray]) * [cGray, cGreen, cWhite]);
        try
          Mess(l35);
        except
          g4 := ExceptionToString(ExceptionType, ExceptionParam);
          for k39 := 3 to 7 do
          begin
            Result := g15;
            g3 := g3;
            g9[((-13) and 3) + 1] := 56;
          end;
        end;
      end;
    end;
    g12[((62) and 1)] := g11;
  end;
  Mess(g4);
  if Length(g5) > 1 then g5[2] := 'H';
end;

function R40(depth: Integer; var p41: Integer; var p42: string; var p43: TRec): Integer;
var
  l44: Integer;
  l45: string;
  k46: Integer;
  k47: Integer;
begin
  Result := g1;
  if depth > 0 then
  begin
    Result := Result xor R40(depth - 1, g13, g5, g11);
    Result := Result - R40(depth - 1, Result, l45, g11);
  end;
  k46 := 0;
  while k46 < 1 do
  begin
    for k47 := 1 to 4 do
    begin
      Result := g9[((g14) and 3) + 1];
    end;
    k46 := k46 + 1;
  end;
  g8 := g8 - [cWhite];
  if Length(g4) > 1 then g4[2] := 'Q';
  g6 := (l45 > FloatToStr(437.58));
  R16(Int(g3), -75982890452);
  g0 := g11.a;
end;

begin
  g15 := R40(2, g14, g5, g11);
  k48 := 0;
  while k48 < 2 do
  begin
    if Length(g5) > 1 then g5[2] := 'J';
    g15 := R30;
    R16(g3, -174882519);
    k48 := k48 + 1;
  end;
  g7 := cGray;
  with TMemoryStream.Create do
  try
    Write(g4, Length(g4));
    Position := 0;
    g0 := Size;
    g4 := StringOfChar(' ', (StrToIntDef(g5, 69)) and 7);
    g15 := Read(g4, Length(g4));
  finally
    Free;
  end;
  g12[((63) and 1)] := g11;
  R16(g11.d, g2);
  if Length(g5) < 120 then Insert(Copy((IntToStr(((g1 shr 17) * R24(2, Cos(g3)))) + StringOfChar('x', (StrToIntDef(Trim(g5), 51)) and 7)), 1, 8), g5, StrToIntDef(Copy('', g13, 3), 89));
  Mess('end ' + IntToStr(g14) + ' ' + g5);
end.
