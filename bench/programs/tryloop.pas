{ try/except inside a loop: generated tokens, some of them malformed, are
  read with StrToInt; values out of range raise an exception of the
  script's own. Both kinds are caught and counted in the loop. }
const
  N = 1000;
  Limit = 90000;

var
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

function ReadValue(token: string): Integer;
begin
  Result := StrToInt(token);
  if Result > Limit then
    RaiseException(erCustomError, 'too large: ' + token);
end;

var
  token: string;
  i, sum, malformed, tooLarge: Integer;

begin
  seed := 99;
  sum := 0;
  malformed := 0;
  tooLarge := 0;
  for i := 1 to N do
  begin
    token := IntToStr(NextRandom(100000));
    if NextRandom(8) = 0 then
      token := token + 'k';
    try
      sum := (sum + ReadValue(token)) mod 1000003;
    except
      if ExceptionType = erCustomError then
        tooLarge := tooLarge + 1
      else
        malformed := malformed + 1;
    end;
  end;
  Mess('checksum tryloop ' + IntToStr(sum) + ' ' + IntToStr(malformed) + ' ' + IntToStr(tooLarge));
end.
