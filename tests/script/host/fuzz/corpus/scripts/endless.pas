{ A loop that never ends and a recursion without a bottom: the run budget
  or the stack limit ends them. }
procedure Down(n: Integer);
begin
  Down(n + 1);
end;

begin
  if level.time > 1000000 then Down(0);
  while True do
    level.time := level.time + 1;
end.
