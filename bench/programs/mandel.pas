{ The Mandelbrot set in Doubles: the escape iterations of every point of
  an N x N grid over the plane from -1.5 - i to 0.5 + i, at most 50 each. }
const
  N = 50;
  MaxIter = 50;

function Iterations(cr, ci: Double): Integer;
var
  zr, zi, t: Double;
  escaped: Boolean;
begin
  zr := 0;
  zi := 0;
  Result := 0;
  escaped := False;
  while not escaped and (Result < MaxIter) do
  begin
    t := zr * zr - zi * zi + cr;
    zi := 2 * zr * zi + ci;
    zr := t;
    if zr * zr + zi * zi > 4.0 then
      escaped := True;
    Result := Result + 1;
  end;
end;

var
  x, y, it, inside, total: Integer;
  cr, ci: Double;

begin
  inside := 0;
  total := 0;
  for y := 0 to N - 1 do
  begin
    ci := 2.0 * y / N - 1.0;
    for x := 0 to N - 1 do
    begin
      cr := 2.0 * x / N - 1.5;
      it := Iterations(cr, ci);
      if it = MaxIter then
        inside := inside + 1;
      total := total + it;
    end;
  end;
  Mess('checksum mandel ' + IntToStr(inside) + ' ' + IntToStr(total));
end.
