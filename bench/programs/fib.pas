{ Recursive calls: the naive Fibonacci function. }
const
  N = 20;

function Fib(n: Integer): Integer;
begin
  if n < 2 then
    Result := n
  else
    Result := Fib(n - 1) + Fib(n - 2);
end;

begin
  Mess('checksum fib ' + IntToStr(Fib(N)));
end.
