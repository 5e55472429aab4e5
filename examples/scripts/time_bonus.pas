{ Adds ten seconds to the time limit of a level (levels without a time
  limit are left alone) and reports the level's size and the three most
  frequent elements of its playfield. }
var
  counts: ElementCountArray;
  i, shown: Integer;
begin
  Mess('Level ' + IntToStr(LEVELNUMBER) + ': "' + level.name + '" by ' + level.author + ', '
    + IntToStr(level.fieldx) + ' x ' + IntToStr(level.fieldy));
  if level.time > 0 then
  begin
    level.time := level.time + 10;
    Mess('  time limit is now ' + IntToStr(level.time));
  end;
  CountElements(counts, level, True, True);
  shown := Min(3, GetArrayLength(counts));
  for i := 0 to shown - 1 do
    Mess('  element ' + IntToStr(counts[i].element) + ': ' + IntToStr(counts[i].count) + ' cells');
end.
