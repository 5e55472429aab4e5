{ Integer expressions of several shapes in a function's loop: sums and
  products with remainders, a hash with bit operations, a quotient of a
  product, a remainder chain and a branch on two running values. }
const
  N = 1000;

function Mix(n: Integer): Integer;
var
  i, j, s, t, u, v, w: Integer;
begin
  s := 0;
  t := 1;
  u := 0;
  v := 7;
  w := 0;
  for i := 1 to n do
  begin
    j := i mod 1000;
    s := (s + i * 3 + i mod 7) mod 1000003;
    t := (t * 31 + (j xor (j shr 3))) and 65535;
    u := u + (j + v) * (j + 2 * v) div 13 - u div 5;
    v := (v * 5 + j) mod 997 + 1;
    if s > t then
      w := (w + s - t) mod 65521
    else
      w := (w + t - s) mod 65521;
  end;
  Result := (s + t + u + v + w) mod 1000003;
end;

begin
  Mess('checksum arith ' + IntToStr(Mix(N)));
end.
