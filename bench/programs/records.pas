{ Record-array updates: points moving by their velocity, step after step. }
const
  N = 10;
  Count = 1000;

type
  TPoint = record
    x, vx: Integer;
  end;

var
  a: array of TPoint;
  i, step, sum: Integer;

begin
  SetArrayLength(a, Count);
  for i := 0 to Count - 1 do
  begin
    a[i].x := i;
    a[i].vx := i mod 7 - 3;
  end;
  for step := 1 to N do
    for i := 0 to Count - 1 do
      a[i].x := a[i].x + a[i].vx;
  sum := 0;
  for i := 0 to Count - 1 do
    sum := sum + a[i].x;
  Mess('checksum records ' + IntToStr(sum));
end.
