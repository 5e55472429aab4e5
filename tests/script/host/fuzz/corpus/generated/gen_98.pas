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
  k42: Integer;
  k43: Integer;

procedure R14;
var
  l15: Integer;
  l16: Word;
  l17: Word;
  l18: string;
  k19: Integer;
  k20: Integer;
  k22: Integer;
  k23: Integer;
begin
  case ((g11.a + -7)) and 7 of
    6:
    begin
      g8 := g8 + [cGray];
      try
        l16 := ((74 shr 27) - 96);
      except
        g4 := ExceptionToString(ExceptionType, ExceptionParam);
      end;
    end;
    2:
    begin
      case (Ord(cRed)) and 7 of
        3:
        begin
          for k19 := -1 to 0 do
          begin
            l16 := (l15 - l15);
            g6 := g6;
          end;
        end;
        5:
        begin
          g1 := g1;
          g9[(45)] := g0;
          k20 := 0;
          repeat
            with TFileStream.Create('d21.bin', fmCreate) do
            try
              Write(g5, Length(g5));
            finally
              Free;
            end;
            with TFileStream.Create('d21.bin', fmOpenRead) do
            try
              g0 := Size;
              g5 := StringOfChar('-', Size);
              ReadBuffer(g5, Size);
            finally
              Free;
            end;
            if GetArrayLength(g10) > 0 then g10[((StrToIntDef(g5, 606614)) and 255) mod GetArrayLength(g10)] := Ord(cGray);
            case (Round(g3)) and 7 of
              7:
              begin
                g1 := k20;
                l17 := g0;
                g0 := 48;
              end;
              5:
              begin
                g3 := g3;
              end;
            end;
            k20 := k20 + 1;
          until k20 >= 1;
        end;
        else
        begin
          if GetArrayLength(g10) > 0 then g10[((Trunc((g3 + g3))) and 255) mod GetArrayLength(g10)] := (Trunc(g3) mod ((StrToIntDef(g5, 238427)) or 1));
          g1 := g1 + 1;
        end;
      end;
      l16 := l16 + 1;
      if (StrToInt64(IntToStr(Ord(cGreen))) > (StrToInt64(IntToStr(-920406)) div (StrToIntDef(Int64ToStr(g2), 79) or 1))) then
      begin
        k23 := 0;
        while k23 < 1 do
        begin
          l18 := Copy(IntToStr(l15), 1, 120);
          k23 := k23 + 1;
        end;
        try
          g8 := g8 + [cRed];
        finally
          if Length(g4) > 1 then g4[2] := 'P';
        end;
      end
      else
      begin
        k22 := 0;
        while k22 < 0 do
        begin
          g5 := Copy(l18, 1, 120);
          g11.b := 65535;
          Delete(l18, g9[((l17) and 3) + 1], 0);
          k22 := k22 + 1;
        end;
      end;
    end;
    1:
    begin
      g7 := cRed;
    end;
    5:
    begin
      g2 := StrToInt64(IntToStr(35));
      g7 := cWhite;
      g8 := g8 - [cWhite];
    end;
  end;
end;

function R24(depth: Integer; var p25: string; p26: Double): Integer;
var
  l27: Integer;
begin
  Result := depth;
  if depth > 0 then
  begin
    Result := Result xor R24(depth - 1, g4, g11.d);
  end;
  if Length(p25) < 120 then p25 := p25 + IntToStr(Trunc(g12[((Length(StringOfChar('j', (-312238) and 7))) and 1)].d));
  g13 := (g9[((StrToIntDef(Copy(p25, 1, 3), 64)) and 3) + 1] div (((StrToIntDef(g4, -583030) div ((Trunc((-12 / 3))) or 1))) or 1));
  g0 := g1;
  g8 := g8 + [cWhite];
end;

function R28(p29: Int64; var p30: TRec; var p31: string): Integer;
var
  l32: Integer;
  l33: SmallInt;
  l34: Cardinal;
begin
  Result := (4 + ((73 and -13) - l34));
  Mess(IntToStr(R24(1, g4, g3)));
end;

function R35(p36: Integer; var p37: string): Integer;
var
  l38: Integer;
  l39: ShortInt;
  l40: Cardinal;
  l41: string;
begin
  Result := 95;
  R14;
  p37[g11.b] := 'q';
end;

begin
  g13 := R24(2, g4, (95 / 3));
  g0 := g0 + 1;
  if (StrToIntDef((IntToStr(86) + Copy(g5, 90, 2)), -8) = Length(g5)) then
  begin
    g8 := g8 - [cGray];
    k42 := 0;
    repeat
      Delete(g4, (g12[((g0) and 1)].b - Length(g5)), 3);
      g8 := ((g8 + [cGray]) * [cGray, cGreen, cWhite]);
      try
        Mess(g4);
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
        for k43 := 3 to 7 do
        begin
          g13 := k42;
          g3 := g3;
          g9[((-13) and 3) + 1] := 56;
        end;
      end;
      k42 := k42 + 1;
    until k42 >= 1;
  end
  else
  begin
    g1 := R35(Ord(g7), g5);
    g5[(((g13 shr 21) * Length(g5)) + ((25 xor 85) - -128))] := 'q';
  end;
  try
    g2 := Int64((g13 - Ord(cGray)));
    Mess(Copy(Copy(g4, g11.a, 5), 1, 3));
  finally
    g13 := g9[((g13) and 3) + 1];
  end;
  g8 := g8 - [cWhite];
  Mess('end ' + IntToStr(g0) + ' ' + g5);
end.
