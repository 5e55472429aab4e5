{ Recursive quicksort of a dynamic array of random numbers; elements are
  exchanged with Swap(var a, b: Integer). }
const
  N = 1000;

type
  TIntArray = array of Integer;

var
  data: TIntArray;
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

procedure Swap(var a, b: Integer);
var
  t: Integer;
begin
  t := a;
  a := b;
  b := t;
end;

procedure QuickSort(lo, hi: Integer);
var
  i, j, pivot: Integer;
begin
  i := lo;
  j := hi;
  pivot := data[(lo + hi) div 2];
  repeat
    while data[i] < pivot do
      i := i + 1;
    while data[j] > pivot do
      j := j - 1;
    if i <= j then
    begin
      Swap(data[i], data[j]);
      i := i + 1;
      j := j - 1;
    end;
  until i > j;
  if lo < j then
    QuickSort(lo, j);
  if i < hi then
    QuickSort(i, hi);
end;

var
  i, sum: Integer;
  sorted: Boolean;

begin
  seed := 1;
  SetArrayLength(data, N);
  for i := 0 to N - 1 do
    data[i] := NextRandom(1000000);
  QuickSort(0, N - 1);
  sorted := True;
  sum := 0;
  for i := 0 to N - 1 do
  begin
    if (i > 0) and (data[i - 1] > data[i]) then
      sorted := False;
    sum := (sum + data[i] mod 1000 * (i mod 7)) mod 1000003;
  end;
  if sorted then
    Mess('checksum quicksort sorted ' + IntToStr(data[N div 2]) + ' ' + IntToStr(sum))
  else
    Mess('checksum quicksort unsorted');
end.
