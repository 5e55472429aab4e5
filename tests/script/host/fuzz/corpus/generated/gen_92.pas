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
  k30: Integer;
  k31: Integer;
  k32: Integer;
  k33: Integer;
  k34: Integer;

function R15: Integer;
var
  l16: Integer;
  l17: Integer;
  l18: Byte;
  l19: Byte;
  l20: ShortInt;
  k21: Integer;
  k22: Integer;
  k24: Integer;
  k25: Integer;
begin
  Result := Ord(g7);
  case ((g11.a + -7)) and 7 of
    6:
    begin
      g8 := g8 + [cGray];
      try
        Result := ((74 shr 27) - 96);
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
      end;
    end;
    2:
    begin
      case (Ord(cRed)) and 7 of
        3:
        begin
          for k21 := -1 to 0 do
          begin
            g0 := (l20 - Result);
            g6 := g6;
          end;
        end;
        5:
        begin
          l16 := l20;
          g9[(45)] := g0;
          k22 := 0;
          repeat
            with TFileStream.Create('d23.bin', fmCreate) do
            try
              Write(g5, Length(g5));
            finally
              Free;
            end;
            with TFileStream.Create('d23.bin', fmOpenRead) do
            try
              g0 := Size;
              g5 := StringOfChar('-', Size);
              ReadBuffer(g5, Size);
            finally
              Free;
            end;
            if GetArrayLength(g10) > 0 then g10[((StrToIntDef(g4, 606614)) and 255) mod GetArrayLength(g10)] := Ord(cGray);
            case (Round(g3)) and 7 of
              7:
              begin
                l20 := g1;
                l18 := l16;
                l19 := 48;
              end;
              5:
              begin
                g3 := g3;
              end;
            end;
            k22 := k22 + 1;
          until k22 >= 1;
        end;
        else
        begin
          if GetArrayLength(g10) > 0 then g10[((Trunc((g3 + g3))) and 255) mod GetArrayLength(g10)] := (Trunc(g3) mod ((StrToIntDef(g5, 238427)) or 1));
          l18 := l18 + 1;
        end;
      end;
      l19 := l19 + 1;
      if (StrToInt64(IntToStr(Ord(cGreen))) > (StrToInt64(IntToStr(-920406)) div (StrToIntDef(Int64ToStr(g2), 79) or 1))) then
      begin
        k25 := 0;
        while k25 < 1 do
        begin
          g4 := Copy(IntToStr(g14), 1, 120);
          k25 := k25 + 1;
        end;
        try
          g8 := g8 + [cRed];
        finally
          if Length(g4) > 1 then g4[2] := 'P';
        end;
      end
      else
      begin
        k24 := 0;
        while k24 < 0 do
        begin
          g5 := Copy(g5, 1, 120);
          g11.b := 65535;
          Delete(g4, g9[((l19) and 3) + 1], 0);
          k24 := k24 + 1;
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

function R26(depth: Integer; var p27: string; p28: Double): Integer;
var
  l29: Integer;
begin
  Result := g1;
  if depth > 0 then
  begin
    Result := Result xor R26(depth - 1, g4, g11.d);
  end;
  if Length(p27) < 120 then p27 := p27 + IntToStr(Trunc(g12[((Length(StringOfChar('j', (-312238) and 7))) and 1)].d));
  g13 := (g9[((StrToIntDef(Copy(p27, 1, 3), 64)) and 3) + 1] div (((StrToIntDef(g4, -583030) div ((Trunc((-12 / 3))) or 1))) or 1));
  g13 := g1;
  g8 := g8 + [cWhite];
end;

begin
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
          g13 := R26(2, g5, Abs(g3));
        end;
        7:
        begin
          g6 := (g6 and g6);
          if Length(g4) > 1 then g4[2] := 'P';
          try
            g13 := R15;
            g8 := g8 - [cGray];
            case (g13) and 7 of
              2:
              begin
                g1 := g13;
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
        end;
        else
        begin
          g12[((g0) and 1)] := g11;
          for k30 := 3 to 4 do
          begin
            g1 := R26(0, g5, g3);
            g1 := g1 + 1;
            k31 := 0;
            repeat
              g13 := g1;
              g1 := 828848;
              g1 := k30;
              k31 := k31 + 1;
            until k31 >= 1;
          end;
        end;
      end;
    end;
    6:
    begin
      g8 := ((g8 + [cGray]) * [cGray, cGreen, cWhite]);
      try
        Mess(g4);
      except
        g5 := ExceptionToString(ExceptionType, ExceptionParam);
        for k32 := 3 to 7 do
        begin
          g14 := g14 + 1;
          g0 := g0 + 1;
          g9[((g1) and 3) + 1] := (g14 shl 13);
        end;
        RaiseLastException;
      end;
    end;
    1:
    begin
      g2 := -7414367092;
      g8 := g8 + [cRed];
    end;
  end;
  k33 := 0;
  repeat
    SetArrayLength(g10, (R15) and 7);
    g2 := Int64((g1 - Ord(cGray)));
    k33 := k33 + 1;
  until k33 >= 4;
  Mess(Copy(Copy(g4, g11.a, 5), 1, 3));
  Mess((Copy(Copy(StringOfChar('q', (g1) and 7), 1, 3), 1, 3) + ((g11.s + g5) + g4)));
  g6 := (g5 > FloatToStr(437.58));
  g14 := R15;
  for k34 := 1 to 3 do
  begin
    g13 := R15;
  end;
  Delete(g4, 58, 3);
  if Length(g4) < 120 then g4 := g4 + Copy(g5, 1, 8);
  Mess('end ' + IntToStr(g1) + ' ' + g5);
end.
