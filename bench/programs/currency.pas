{ Money in Currency: a hundred accounts get a random deposit or withdrawal
  every day and a daily interest, rounded to the four decimals of the
  type; the turnover in cents is summed in an Int64. }
const
  N = 10;
  Accounts = 100;

var
  balance: array[0..Accounts - 1] of Currency;
  seed: Integer;

{ Park and Miller's minimal standard generator (Schrage's method: no
  product leaves 32 bits). }
function NextRandom(limit: Integer): Integer;
var
  hi, lo: Integer;
begin
  hi := seed div 127773;
  lo := seed mod 127773;
  seed := 16807 * lo - 2836 * hi;
  if seed <= 0 then
    seed := seed + 2147483647;
  Result := seed mod limit;
end;

var
  rate, amount, total, richest: Currency;
  turnover: Int64;
  day, i, refused: Integer;

begin
  seed := 5;
  rate := 0.0001;
  refused := 0;
  turnover := 0;
  for i := 0 to Accounts - 1 do
    balance[i] := 1000 + i;
  for day := 1 to N do
    for i := 0 to Accounts - 1 do
    begin
      amount := NextRandom(10000);
      amount := amount / 100;
      if NextRandom(2) = 0 then
        balance[i] := balance[i] + amount
      else if balance[i] >= amount then
        balance[i] := balance[i] - amount
      else
        refused := refused + 1;
      balance[i] := balance[i] + balance[i] * rate;
      turnover := turnover + Round(amount * 100);
    end;
  total := 0;
  richest := 0;
  for i := 0 to Accounts - 1 do
  begin
    total := total + balance[i];
    if balance[i] > richest then
      richest := balance[i];
  end;
  Mess('checksum currency ' + IntToStr(refused) + ' ' + Int64ToStr(turnover) + ' ' + IntToStr(Round(total)) +
       ' ' + IntToStr(Round(richest * 100)));
end.
