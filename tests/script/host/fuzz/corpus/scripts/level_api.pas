{ The program's level through the script API: the field, elements,
  counts and custom elements. }
var
  counts: ElementCountArray;
  x, y, e: Integer;
begin
  level.name := 'Fuzzed';
  level.time := level.time + 10;
  for x := 0 to level.fieldx - 1 do
    for y := 0 to level.fieldy - 1 do
      if (x + y) mod 5 = 0 then
        level.field[x][y] := CE(x mod 16);
  CountElements(counts, level, True, False);
  e := FindCE('custom element 1');
  element_info[CE(1)].description := 'changed';
  SetElement(CE(2), '0101');
  ClearElement(element_info, GE(1));
  Mess(IntToStr(GetArrayLength(counts)) + ' ' + IntToStr(e) + ' ' + IntToStr(Max(EnsureRange(e, 0, 10), Random(1, 3))));
  if not LoadLevel(LEVELNUMBER + 1, level, element_info) then
    Mess('no next level');
end.
