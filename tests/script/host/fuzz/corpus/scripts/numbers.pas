{ Integer, Int64, floating point and conversions. }
var
  i: Integer;
  b: Byte;
  w: Int64;
  d: Double;
  e: Extended;
  s: Single;
begin
  i := 2147483647;
  i := i + 1;
  b := 250;
  b := b + 10;
  w := Int64(i) * 3 shl 4;
  d := 1.5 / 3;
  e := IntPower(2.0, 10);
  s := d * 2;
  i := Round(d * 100) + Trunc(e) + StrToIntDef('12x', 7) + StrToInt('42');
  Mess(IntToStr(i) + ' ' + Int64ToStr(w) + ' ' + FloatToStr(s) + ' ' + IntToStr(b));
end.
