{ A 2-D static grid: every pass scans all cells, counts those holding the
  pass's value and moves them on to the next value. }
const
  N = 10;
  Size = 128;

var
  g: array[0..Size - 1] of array[0..Size - 1] of Integer;
  x, y, pass, v, hits, sum: Integer;

begin
  for x := 0 to Size - 1 do
    for y := 0 to Size - 1 do
      g[x][y] := (x * 7 + y * 13) mod 16;
  hits := 0;
  for pass := 1 to N do
  begin
    v := pass mod 16;
    for x := 0 to Size - 1 do
      for y := 0 to Size - 1 do
        if g[x][y] = v then
        begin
          g[x][y] := (v + 5) mod 16;
          hits := hits + 1;
        end;
  end;
  sum := 0;
  for x := 0 to Size - 1 do
    for y := 0 to Size - 1 do
      sum := sum + g[x][y] * (x + y);
  Mess('checksum grid ' + IntToStr(hits) + ' ' + IntToStr(sum));
end.
