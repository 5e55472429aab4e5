{ Procedures, functions, recursion, var and const parameters, forward
  declarations and exits. }
var
  total: Integer;

function Fib(n: Integer): Integer; forward;

function Fib(n: Integer): Integer;
begin
  if n < 2 then
  begin
    Result := n;
    Exit;
  end;
  Result := Fib(n - 1) + Fib(n - 2);
end;

procedure AddTo(var sum: Integer; const n: Integer);
begin
  sum := sum + n;
end;

begin
  total := 0;
  AddTo(total, Fib(10));
  Mess(IntToStr(total));
end.
