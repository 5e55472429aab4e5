{ Heat spreading over a 2-D static grid: every step each inner cell
  becomes a weighted mean of itself and its four neighbours; one cell is
  held hot and the border stays cold. }
const
  N = 10;
  Size = 64;

var
  g, h: array[0..Size - 1] of array[0..Size - 1] of Integer;
  x, y, step, sum: Integer;

begin
  for step := 1 to N do
  begin
    g[Size div 2][Size div 3] := 1000000;
    for x := 1 to Size - 2 do
      for y := 1 to Size - 2 do
        h[x][y] := (g[x - 1][y] + g[x + 1][y] + g[x][y - 1] + g[x][y + 1] + 4 * g[x][y]) div 8;
    for x := 1 to Size - 2 do
      for y := 1 to Size - 2 do
        g[x][y] := h[x][y];
  end;
  sum := 0;
  for x := 0 to Size - 1 do
    for y := 0 to Size - 1 do
      sum := (sum + g[x][y] * (x + 1)) mod 1000003;
  Mess('checksum heat ' + IntToStr(g[Size div 2][Size div 2]) + ' ' + IntToStr(sum));
end.
