{ Scans the loaded level's playfield: every pass adds up all cells and
  counts one element. }
const
  N = 10;
  Target = 12;

var
  x, y, pass, e, hits, sum: Integer;

begin
  hits := 0;
  sum := 0;
  for pass := 1 to N do
    for x := 0 to level.fieldx - 1 do
      for y := 0 to level.fieldy - 1 do
      begin
        e := level.field[x][y];
        if e = Target then
          hits := hits + 1;
        sum := sum + e;
      end;
  Mess('checksum levelscan ' + IntToStr(hits) + ' ' + IntToStr(sum));
end.
