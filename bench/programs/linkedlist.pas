{ A sorted linked list in an array pool of records: random values from a
  window that rises step by step are inserted in order by walking the
  list, the smallest is taken off the front whenever the list is full, and
  freed nodes are reused from a free list. }
const
  N = 1000;
  PoolSize = 256;
  NoNode = -1;

type
  TNode = record
    value, next: Integer;
  end;

var
  pool: array[0..PoolSize - 1] of TNode;
  head, free, size, seed: Integer;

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

procedure Insert(value: Integer);
var
  node, prev, cur: Integer;
begin
  node := free;
  free := pool[node].next;
  pool[node].value := value;
  prev := NoNode;
  cur := head;
  while (cur <> NoNode) and (pool[cur].value < value) do
  begin
    prev := cur;
    cur := pool[cur].next;
  end;
  pool[node].next := cur;
  if prev = NoNode then
    head := node
  else
    pool[prev].next := node;
  size := size + 1;
end;

function TakeFirst: Integer;
var
  node: Integer;
begin
  node := head;
  Result := pool[node].value;
  head := pool[node].next;
  pool[node].next := free;
  free := node;
  size := size - 1;
end;

var
  i, sum, cur: Integer;

begin
  seed := 31;
  for i := 0 to PoolSize - 2 do
    pool[i].next := i + 1;
  pool[PoolSize - 1].next := NoNode;
  free := 0;
  head := NoNode;
  size := 0;
  sum := 0;
  for i := 1 to N do
  begin
    if size = PoolSize then
      sum := (sum * 3 + TakeFirst) mod 1000003;
    Insert(i + NextRandom(100));
  end;
  cur := head;
  while cur <> NoNode do
  begin
    sum := (sum + pool[cur].value) mod 1000003;
    cur := pool[cur].next;
  end;
  Mess('checksum linkedlist ' + IntToStr(size) + ' ' + IntToStr(sum));
end.
