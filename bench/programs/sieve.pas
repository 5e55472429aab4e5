{ Sieve of Eratosthenes over a dynamic array of Booleans. }
const
  N = 1000;

var
  composite: array of Boolean;
  i, j, count: Integer;

begin
  SetArrayLength(composite, N + 1);
  count := 0;
  for i := 2 to N do
    if not composite[i] then
    begin
      count := count + 1;
      j := i + i;
      while j <= N do
      begin
        composite[j] := True;
        j := j + i;
      end;
    end;
  Mess('checksum sieve ' + IntToStr(count));
end.
