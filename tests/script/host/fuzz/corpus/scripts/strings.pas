{ String handling: concatenation, copies, positions, case and lengths. }
var
  s, t: string;
  i: Integer;
  c: Char;
begin
  s := 'Hello, ' + level.name;
  t := Copy(s, 2, 4);
  i := Pos('lo', s);
  Delete(s, 1, 2);
  Insert('xy', s, 3);
  s := UpperCase(s) + LowerCase(t);
  c := s[1];
  SetLength(t, 10);
  t[10] := c;
  Mess(s + ' ' + IntToStr(i) + ' ' + IntToStr(Length(t)) + ' ' + Trim('  a  '));
end.
