{ A ball simulation: balls in a dynamic array of records move and bounce
  off the walls of a box, each step through Bounce(var b: TBall). }
const
  N = 10;
  Count = 1000;
  Width = 100000;
  Height = 80000;

type
  TBall = record
    x, y, vx, vy: Integer;
  end;

var
  balls: array of TBall;
  seed, bounces: Integer;

{ Park and Miller's minimal standard generator (Schrage's method: no
  product leaves 32 bits). }
function NextRandom(limit: Integer): Integer;
var
  hi, lo: Integer;
begin
  hi := seed div 127773;
  lo := seed mod 127773;
  seed := 16807 * lo - 2836 * hi;
  if seed <= 0 then
    seed := seed + 2147483647;
  Result := seed mod limit;
end;

procedure Bounce(var b: TBall);
begin
  b.x := b.x + b.vx;
  b.y := b.y + b.vy;
  if b.x < 0 then
  begin
    b.x := -b.x;
    b.vx := -b.vx;
    bounces := bounces + 1;
  end
  else if b.x >= Width then
  begin
    b.x := 2 * (Width - 1) - b.x;
    b.vx := -b.vx;
    bounces := bounces + 1;
  end;
  if b.y < 0 then
  begin
    b.y := -b.y;
    b.vy := -b.vy;
    bounces := bounces + 1;
  end
  else if b.y >= Height then
  begin
    b.y := 2 * (Height - 1) - b.y;
    b.vy := -b.vy;
    bounces := bounces + 1;
  end;
end;

var
  i, step, sum: Integer;

begin
  seed := 42;
  bounces := 0;
  SetArrayLength(balls, Count);
  for i := 0 to Count - 1 do
  begin
    balls[i].x := NextRandom(Width);
    balls[i].y := NextRandom(Height);
    balls[i].vx := NextRandom(201) - 100;
    balls[i].vy := NextRandom(201) - 100;
  end;
  for step := 1 to N do
    for i := 0 to Count - 1 do
      Bounce(balls[i]);
  sum := 0;
  for i := 0 to Count - 1 do
    sum := (sum + balls[i].x * 3 + balls[i].y) mod 1000003;
  Mess('checksum balls ' + IntToStr(bounces) + ' ' + IntToStr(sum));
end.
