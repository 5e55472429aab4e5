{ Heap sort of a dynamic array of random numbers, passed to its routines
  as a var parameter; elements are exchanged with Swap(var a, b: Integer). }
const
  N = 1000;

type
  TIntArray = array of Integer;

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

procedure Swap(var a, b: Integer);
var
  t: Integer;
begin
  t := a;
  a := b;
  b := t;
end;

{ Moves a[root] down until both its children are smaller. }
procedure SiftDown(var a: TIntArray; root, last: Integer);
var
  child: Integer;
  done: Boolean;
begin
  done := False;
  while (root * 2 + 1 <= last) and not done do
  begin
    child := root * 2 + 1;
    if (child < last) and (a[child] < a[child + 1]) then
      child := child + 1;
    if a[root] < a[child] then
    begin
      Swap(a[root], a[child]);
      root := child;
    end
    else
      done := True;
  end;
end;

procedure HeapSort(var a: TIntArray; count: Integer);
var
  i: Integer;
begin
  for i := (count - 2) div 2 downto 0 do
    SiftDown(a, i, count - 1);
  for i := count - 1 downto 1 do
  begin
    Swap(a[0], a[i]);
    SiftDown(a, 0, i - 1);
  end;
end;

var
  data: TIntArray;
  i, sum: Integer;
  sorted: Boolean;

begin
  seed := 3;
  SetArrayLength(data, N);
  for i := 0 to N - 1 do
    data[i] := NextRandom(1000000);
  HeapSort(data, N);
  sorted := True;
  sum := 0;
  for i := 0 to N - 1 do
  begin
    if (i > 0) and (data[i - 1] > data[i]) then
      sorted := False;
    sum := (sum + data[i] mod 1000 * (i mod 7)) mod 1000003;
  end;
  if sorted then
    Mess('checksum heapsort sorted ' + IntToStr(data[N div 2]) + ' ' + IntToStr(sum))
  else
    Mess('checksum heapsort unsorted');
end.
