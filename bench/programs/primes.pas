{ An array grown one element at a time: the primes below the limit, found
  by trial division by the primes already in the array and appended with
  SetArrayLength; then the array is summed. }
const
  N = 1000;

var
  primes: array of Integer;
  count, candidate, k, sum, i: Integer;
  isPrime: Boolean;

begin
  count := 0;
  for candidate := 2 to N do
  begin
    isPrime := True;
    k := 0;
    while (k < count) and isPrime and (primes[k] * primes[k] <= candidate) do
    begin
      if candidate mod primes[k] = 0 then
        isPrime := False;
      k := k + 1;
    end;
    if isPrime then
    begin
      SetArrayLength(primes, count + 1);
      primes[count] := candidate;
      count := count + 1;
    end;
  end;
  sum := 0;
  for i := 0 to GetArrayLength(primes) - 1 do
    sum := (sum + primes[i]) mod 1000003;
  Mess('checksum primes ' + IntToStr(GetArrayLength(primes)) + ' ' + IntToStr(primes[count - 1]) + ' ' +
       IntToStr(sum));
end.
