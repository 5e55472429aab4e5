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
  k46: Integer;

procedure R14(p15: Double; p16: Int64);
var
  l17: Integer;
  k18: Integer;
  k19: Integer;
begin
  case ((g11.a + -7)) and 7 of
    6:
    begin
      g8 := g8 + [cGray];
      try
        g0 := ((74 shr 27) - 96);
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
      end;
    end;
    2:
    begin
      case (Ord(cRed)) and 7 of
        3:
        begin
          for k18 := -1 to 0 do
          begin
            g0 := (g13 - g0);
            g6 := g6;
          end;
        end;
        5:
        begin
          g1 := l17;
          g9[(45)] := g13;
          k19 := 0;
          repeat
            with TFileStream.Create('d20.bin', fmCreate) do
            try
              Write(g5, Length(g5));
            finally
              Free;
            end;
            with TFileStream.Create('d20.bin', fmOpenRead) do
            try
              g0 := Size;
              g5 := StringOfChar('-', Size);
              ReadBuffer(g5, Size);
            finally
              Free;
            end;
            if GetArrayLength(g10) > 0 then g10[((StrToIntDef(g4, 606614)) and 255) mod GetArrayLength(g10)] := Ord(cGray);
            case (Round(p15)) and 7 of
              0:
              begin
                g7 := cBlue;
                g1 := k19;
              end;
              5:
              begin
                g4 := Copy(g5, 1, 120);
              end;
              1:
              begin
                g3 := p15;
              end;
              7:
              begin
                if GetArrayLength(g10) > 0 then g10[((g13) and 255) mod GetArrayLength(g10)] := 2147483647;
              end;
              else
              begin
                g8 := [];
                g3 := p15;
                g0 := 0;
              end;
            end;
            k19 := k19 + 1;
          until k19 >= 1;
        end;
      end;
      with TFileStream.Create('d21.bin', fmCreate) do
      try
        Write(g4, Length(g4));
      finally
        Free;
      end;
      with TFileStream.Create('d21.bin', fmOpenRead) do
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
      g0 := l17;
      g12[((g9[((Round(g3)) and 3) + 1]) and 1)] := g11;
    end;
    3:
    begin
      if (p15 < Int(g11.d)) then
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

function R22(depth: Integer; p23: Double): Integer;
var
  l24: Integer;
  l25: SmallInt;
  l26: Integer;
  l27: SmallInt;
begin
  Result := StrToIntDef(IntToStr(Round(p23)), -942801);
  if depth > 0 then
  begin
    Result := Result + R22(depth - 1, p23);
    Result := Result xor R22(depth - 1, ((69 or 91) / 0.5));
  end;
  g8 := g8 + [cBlue];
  if Length(g5) < 120 then Insert(Copy(IntToStr(StrToIntDef(g5, 88)), 1, 8), g5, 60);
  R14(g12[((Round(p23)) and 1)].d, g2);
end;

function R28: Integer;
var
  l29: Integer;
  l30: ShortInt;
  l31: Word;
  l32: Byte;
  l33: string;
  k34: Integer;
  k35: Integer;
  k37: Integer;
begin
  Result := (g13 div ((17) or 1));
  for k34 := 1 to 1 do
  begin
    if Length(g5) < 120 then g5 := g5 + IntToStr(g13);
    case (g12[((g13) and 1)].a) and 7 of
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
            l31 := R22(2, Abs(Cos(g3)));
          end;
          7:
          begin
            g6 := g6;
            g4[g11.b] := 'q';
            try
              g13 := k34;
              g5 := Copy(g5, 1, 120);
              g11.s := Copy(g4, 1, 120);
            except
              g5 := ExceptionToString(ExceptionType, ExceptionParam);
            end;
          end;
          else
          begin
            if Length(g5) > 1 then g5[2] := 'G';
            k35 := 0;
            while k35 < 0 do
            begin
              g6 := g6;
              k35 := k35 + 1;
            end;
            l32 := R22(1, (R22(3, g3) / 0.5));
          end;
        end;
      end;
      2:
      begin
        with TFileStream.Create('d36.bin', fmCreate) do
        try
          Write(l33, Length(l33));
        finally
          Free;
        end;
        with TFileStream.Create('d36.bin', fmOpenRead) do
        try
          g1 := Size;
          l33 := StringOfChar('-', Size);
          ReadBuffer(l33, Size);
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
        Delete(l33, (g12[((l32) and 1)].b - Length(g5)), 3);
        g8 := ((g8 + [cGray]) * [cGray, cGreen, cWhite]);
        try
          Mess(l33);
        except
          g4 := ExceptionToString(ExceptionType, ExceptionParam);
          for k37 := 3 to 7 do
          begin
            Result := k34;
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

function R38(depth: Integer; var p39: Integer; var p40: string; var p41: TRec): Integer;
var
  l42: Integer;
  l43: string;
  k44: Integer;
  k45: Integer;
begin
  Result := g1;
  if depth > 0 then
  begin
    Result := Result xor R38(depth - 1, g13, g5, g11);
    Result := Result - R38(depth - 1, g13, l43, g11);
  end;
  k44 := 0;
  while k44 < 1 do
  begin
    for k45 := 1 to 4 do
    begin
      g13 := g9[((k45) and 3) + 1];
    end;
    k44 := k44 + 1;
  end;
  g8 := g8 - [cWhite];
  if Length(g4) > 1 then g4[2] := 'Q';
  g6 := (l43 > FloatToStr(437.58));
  R14(Int(g3), -75982890452);
  g13 := g11.a;
end;

begin
  g0 := R38(2, g13, g5, g11);
  k46 := 0;
  while k46 < 2 do
  begin
    if Length(g5) > 1 then g5[2] := 'J';
    g13 := R28;
    R14(g3, -174882519);
    k46 := k46 + 1;
  end;
  g7 := cGray;
  with TMemoryStream.Create do
  try
    Write(g4, Length(g4));
    Position := 0;
    g1 := Size;
    g4 := StringOfChar(' ', (StrToIntDef(g5, 69)) and 7);
    g1 := Read(g4, Length(g4));
  finally
    Free;
  end;
  g12[((63) and 1)] := g11;
  R14(g11.d, g2);
  if Length(g5) < 120 then Insert(Copy((IntToStr(((g13 shr 17) * R22(2, Cos(g3)))) + StringOfChar('x', (StrToIntDef(Trim(g5), 51)) and 7)), 1, 8), g5, StrToIntDef(Copy('', g0, 3), 89));
  Mess('end ' + IntToStr(g13) + ' ' + g5);
end.
