{ String building: one character appended at a time. }
const
  N = 1000;

var
  s: string;
  i, sum: Integer;

begin
  s := '';
  for i := 1 to N do
    s := s + Chr(97 + i mod 26);
  sum := 0;
  for i := 1 to N div 1000 do
    sum := sum + Ord(s[i * 1000]);
  Mess('checksum strbuild ' + IntToStr(Length(s)) + ' ' + IntToStr(sum));
end.
