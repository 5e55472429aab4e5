{ String routines on generated words: each word is built from random
  letters with Chr, upper-cased, compared with the greatest word so far,
  searched with Pos, changed with Insert and Delete, and cut with Copy. }
const
  N = 1000;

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

function RandomWord: string;
var
  i, len: Integer;
begin
  len := 3 + NextRandom(8);
  Result := '';
  for i := 1 to len do
    Result := Result + Chr(Ord('a') + NextRandom(26));
end;

var
  w, u, best, shortest: string;
  i, found, total, p: Integer;

begin
  seed := 2024;
  best := '';
  shortest := 'ZZZZZZZZZZZZ';
  found := 0;
  total := 0;
  for i := 1 to N do
  begin
    w := RandomWord;
    u := UpperCase(w);
    if u > best then
      best := u;
    if (Length(u) < Length(shortest)) or ((Length(u) = Length(shortest)) and (u < shortest)) then
      shortest := u;
    p := Pos('E', u);
    if p > 0 then
    begin
      found := found + 1;
      Insert('-', u, p);
      Delete(u, 1, 1);
    end;
    u := Copy(u, 2, Length(u) - 2) + IntToStr(i mod 10);
    total := (total * 31 + Length(u) + Ord(u[1])) mod 1000003;
  end;
  Mess('checksum strmix ' + best + ' ' + shortest + ' ' + IntToStr(found) + ' ' + IntToStr(total));
end.
