{ The classes library: string lists and objects. }
var
  list: TStringList;
  i: Integer;
begin
  list := TStringList.Create;
  try
    list.Add('b');
    list.Add('a');
    list.Sorted := True;
    for i := 0 to list.Count - 1 do
      Mess(list[i]);
    list.CommaText := 'x,y,z';
    Mess(list.Text);
  finally
    list.Free;
  end;
end.
