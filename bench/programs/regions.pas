{ Connected regions of the loaded level's playfield: cells belong together
  when their element numbers agree modulo 5 and they touch side by side.
  Every pass labels all regions with a flood fill that keeps its work in
  an explicit stack of cell positions. }
const
  N = 2;
  Classes = 5;

var
  mark: array[0..127] of array[0..127] of Integer;
  stack: array[0..16383] of Integer;

{ Fills the region that holds (x0, y0) with the label; returns its size. }
function Fill(x0, y0, lab: Integer): Integer;
var
  top, cell, x, y, kind: Integer;
begin
  kind := level.field[x0][y0] mod Classes;
  top := 0;
  stack[0] := x0 * 128 + y0;
  mark[x0][y0] := lab;
  Result := 0;
  while top >= 0 do
  begin
    cell := stack[top];
    top := top - 1;
    Result := Result + 1;
    x := cell div 128;
    y := cell mod 128;
    if (x > 0) and (mark[x - 1][y] <> lab) and (level.field[x - 1][y] mod Classes = kind) then
    begin
      mark[x - 1][y] := lab;
      top := top + 1;
      stack[top] := cell - 128;
    end;
    if (x < level.fieldx - 1) and (mark[x + 1][y] <> lab) and (level.field[x + 1][y] mod Classes = kind) then
    begin
      mark[x + 1][y] := lab;
      top := top + 1;
      stack[top] := cell + 128;
    end;
    if (y > 0) and (mark[x][y - 1] <> lab) and (level.field[x][y - 1] mod Classes = kind) then
    begin
      mark[x][y - 1] := lab;
      top := top + 1;
      stack[top] := cell - 1;
    end;
    if (y < level.fieldy - 1) and (mark[x][y + 1] <> lab) and (level.field[x][y + 1] mod Classes = kind) then
    begin
      mark[x][y + 1] := lab;
      top := top + 1;
      stack[top] := cell + 1;
    end;
  end;
end;

var
  x, y, pass, lab, regions, largest, size: Integer;

begin
  lab := 0;
  for pass := 1 to N do
  begin
    regions := 0;
    largest := 0;
    for x := 0 to level.fieldx - 1 do
      for y := 0 to level.fieldy - 1 do
        if mark[x][y] <= lab then
        begin
          regions := regions + 1;
          size := Fill(x, y, lab + regions);
          if size > largest then
            largest := size;
        end;
    lab := lab + regions;
  end;
  Mess('checksum regions ' + IntToStr(regions) + ' ' + IntToStr(largest) + ' ' + IntToStr(lab));
end.
