{ A TStringList of generated words: added one by one, sorted, then
  searched with Find for as many other generated words. }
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
  i: Integer;
begin
  Result := '';
  for i := 1 to 4 do
    Result := Result + Chr(Ord('A') + NextRandom(12));
end;

var
  list: TStringList;
  w: string;
  i, index, found, sum: Integer;

begin
  seed := 7;
  list := TStringList.Create;
  for i := 1 to N do
    list.Add(RandomWord);
  list.Sort;
  found := 0;
  for i := 1 to N do
    if list.Find(RandomWord, index) then
      found := found + 1;
  sum := 0;
  for i := 0 to list.Count - 1 do
    if i mod 97 = 0 then
    begin
      w := list[i];
      sum := (sum * 31 + Ord(w[1]) * 7 + Ord(w[4])) mod 1000003;
    end;
  Mess('checksum stringlist ' + IntToStr(list.Count) + ' ' + IntToStr(found) + ' ' + list[0] + ' ' +
       list[list.Count - 1] + ' ' + IntToStr(sum));
  list.Free;
end.
