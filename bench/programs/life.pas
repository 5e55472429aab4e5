{ The Game of Life on the loaded level's playfield: walls are the living
  cells. Every generation counts each cell's eight neighbours through
  level.field and writes the next generation back into it. }
const
  N = 2;
  Wall = 1;
  Empty = 0;

var
  next: array[0..127] of array[0..127] of Boolean;
  x, y, dx, dy, nx, ny, gen, count, alive, sum: Integer;

begin
  { The starting pattern: walls where the level's cell number is a
    multiple of three. }
  for x := 0 to level.fieldx - 1 do
    for y := 0 to level.fieldy - 1 do
      if level.field[x][y] mod 3 = 0 then
        level.field[x][y] := Wall
      else
        level.field[x][y] := Empty;
  for gen := 1 to N do
  begin
    for x := 0 to level.fieldx - 1 do
      for y := 0 to level.fieldy - 1 do
      begin
        count := 0;
        for dx := -1 to 1 do
          for dy := -1 to 1 do
            if (dx <> 0) or (dy <> 0) then
            begin
              nx := x + dx;
              ny := y + dy;
              if (nx >= 0) and (nx < level.fieldx) and (ny >= 0) and (ny < level.fieldy) then
                if level.field[nx][ny] = Wall then
                  count := count + 1;
            end;
        if level.field[x][y] = Wall then
          next[x][y] := (count = 2) or (count = 3)
        else
          next[x][y] := count = 3;
      end;
    for x := 0 to level.fieldx - 1 do
      for y := 0 to level.fieldy - 1 do
        if next[x][y] then
          level.field[x][y] := Wall
        else
          level.field[x][y] := Empty;
  end;
  alive := 0;
  sum := 0;
  for x := 0 to level.fieldx - 1 do
    for y := 0 to level.fieldy - 1 do
      if level.field[x][y] = Wall then
      begin
        alive := alive + 1;
        sum := (sum + x * 128 + y) mod 1000003;
      end;
  Mess('checksum life ' + IntToStr(alive) + ' ' + IntToStr(sum));
end.
