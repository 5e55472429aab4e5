{ Collatz chains in 64-bit integers: the longest chain of the starts below
  the limit, each chain walked by a while loop with a compound condition. }
const
  N = 1000;
  MaxSteps = 10000;

var
  start, steps, best, bestStart: Integer;
  x, peak, total: Int64;

begin
  best := 0;
  bestStart := 0;
  total := 0;
  peak := 0;
  for start := 1 to N do
  begin
    x := start;
    steps := 0;
    while (x <> 1) and (steps < MaxSteps) do
    begin
      if x mod 2 = 0 then
        x := x div 2
      else
        x := 3 * x + 1;
      if x > peak then
        peak := x;
      steps := steps + 1;
    end;
    total := total + steps;
    if steps > best then
    begin
      best := steps;
      bestStart := start;
    end;
  end;
  Mess('checksum collatz ' + IntToStr(bestStart) + ' ' + IntToStr(best) + ' ' + Int64ToStr(total) + ' ' +
       Int64ToStr(peak));
end.
