{ A one-dimensional cellular automaton (rule 30) on a ring of cells in a
  dynamic array of bytes: each generation looks up every cell's new state
  from its three-cell neighbourhood. }
const
  N = 10;
  Width = 2000;
  Rule = 30;

var
  cells, next: array of Byte;
  i, gen, left, right, pattern, ones, sum: Integer;

begin
  SetArrayLength(cells, Width);
  SetArrayLength(next, Width);
  cells[Width div 2] := 1;
  cells[Width div 3] := 1;
  sum := 0;
  for gen := 1 to N do
  begin
    for i := 0 to Width - 1 do
    begin
      left := i - 1;
      if left < 0 then
        left := Width - 1;
      right := i + 1;
      if right = Width then
        right := 0;
      pattern := cells[left] * 4 + cells[i] * 2 + cells[right];
      next[i] := (Rule shr pattern) and 1;
    end;
    ones := 0;
    for i := 0 to Width - 1 do
    begin
      cells[i] := next[i];
      ones := ones + cells[i];
    end;
    sum := (sum * 7 + ones) mod 1000003;
  end;
  Mess('checksum automaton ' + IntToStr(ones) + ' ' + IntToStr(sum));
end.
