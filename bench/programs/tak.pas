{ Takeuchi's function: deep recursion with three parameters, called for a
  range of first arguments. }
const
  N = 2;

function Tak(x, y, z: Integer): Integer;
begin
  if y < x then
    Result := Tak(Tak(x - 1, y, z), Tak(y - 1, z, x), Tak(z - 1, x, y))
  else
    Result := z;
end;

var
  i, sum: Integer;

begin
  sum := 0;
  for i := 1 to N do
    sum := (sum * 7 + Tak(12 + i mod 7, 8 + i mod 5, 4)) mod 1000003;
  Mess('checksum tak ' + IntToStr(sum));
end.
