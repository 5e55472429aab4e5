{ A firing table: shells fired at N speeds and 40 angles each, stepped in
  small time steps under gravity and an air drag that grows with the
  square of the speed, until they come down; for every speed the angle
  that carries furthest. Prints the steps taken, the sum of the best
  angles and the sum of the ranges in centimetres. }
const
  N = 2;
  Gravity = 9.81;
  Drag = 0.0004;
  Dt = 0.002;
  Angles = 40;

var
  steps: Integer;

function Flight(speed, angle: Double): Double;
var
  x, y, vx, vy, v: Double;
begin
  vx := speed * Cos(angle);
  vy := speed * Sin(angle);
  x := 0;
  y := 0;
  repeat
    v := Sqrt(vx * vx + vy * vy);
    vx := vx - Drag * v * vx * Dt;
    vy := vy - (Gravity + Drag * v * vy) * Dt;
    x := x + vx * Dt;
    y := y + vy * Dt;
    steps := steps + 1;
  until y < 0;
  Result := x;
end;

var
  s, a, bestAngle, angleSum: Integer;
  speed, range, best, total: Double;

begin
  angleSum := 0;
  total := 0;
  for s := 1 to N do
  begin
    speed := 50.0 + 250.0 * s / N;
    best := 0;
    bestAngle := 0;
    for a := 1 to Angles do
    begin
      range := Flight(speed, a * 2.0 * Pi / 180.0);
      if range > best then
      begin
        best := range;
        bestAngle := a;
      end;
    end;
    angleSum := angleSum + bestAngle;
    total := total + best;
  end;
  Mess('checksum ballistics ' + IntToStr(steps) + ' ' + IntToStr(angleSum) + ' ' + IntToStr(Round(total * 100)));
end.
