{ With statements, element records and change pages. }
var
  i: Integer;
begin
  with level do
  begin
    fieldx := 10;
    fieldy := 10;
  end;
  with element_info[CE(3)] do
  begin
    description := 'with';
    for i := 0 to 2 do
      change_page[i].delay_fixed := i;
  end;
  Mess(element_info[CE(3)].description);
end.
