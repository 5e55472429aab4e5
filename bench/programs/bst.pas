{ A binary search tree in an array pool of records: random keys are
  inserted by walking down from the root, looked up again, and the tree's
  depth and key sum are taken recursively. }
const
  N = 1000;
  NoNode = -1;

type
  TTreeNode = record
    key, left, right: Integer;
  end;

var
  tree: array of TTreeNode;
  count, root, seed: Integer;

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

function NewNode(key: Integer): Integer;
begin
  tree[count].key := key;
  tree[count].left := NoNode;
  tree[count].right := NoNode;
  Result := count;
  count := count + 1;
end;

{ Inserts the key unless the tree has it; true when it was added. }
function Insert(key: Integer): Boolean;
var
  node: Integer;
begin
  Result := False;
  if root = NoNode then
  begin
    root := NewNode(key);
    Result := True;
    Exit;
  end;
  node := root;
  while not Result and (tree[node].key <> key) do
    if key < tree[node].key then
    begin
      if tree[node].left = NoNode then
      begin
        tree[node].left := NewNode(key);
        Result := True;
      end
      else
        node := tree[node].left;
    end
    else
    begin
      if tree[node].right = NoNode then
      begin
        tree[node].right := NewNode(key);
        Result := True;
      end
      else
        node := tree[node].right;
    end;
end;

function Contains(key: Integer): Boolean;
var
  node: Integer;
begin
  node := root;
  while (node <> NoNode) and (tree[node].key <> key) do
    if key < tree[node].key then
      node := tree[node].left
    else
      node := tree[node].right;
  Result := node <> NoNode;
end;

function Depth(node: Integer): Integer;
var
  l, r: Integer;
begin
  if node = NoNode then
    Result := 0
  else
  begin
    l := Depth(tree[node].left);
    r := Depth(tree[node].right);
    if l > r then
      Result := l + 1
    else
      Result := r + 1;
  end;
end;

function KeySum(node, level: Integer): Integer;
begin
  if node = NoNode then
    Result := 0
  else
    Result := (tree[node].key mod 1000 * level + KeySum(tree[node].left, level + 1) +
               KeySum(tree[node].right, level + 1)) mod 1000003;
end;

var
  i, added, hits: Integer;

begin
  seed := 17;
  SetArrayLength(tree, N);
  count := 0;
  root := NoNode;
  added := 0;
  for i := 1 to N do
    if Insert(NextRandom(1000000)) then
      added := added + 1;
  hits := 0;
  for i := 1 to N do
    if Contains(NextRandom(1000000)) then
      hits := hits + 1;
  Mess('checksum bst ' + IntToStr(added) + ' ' + IntToStr(hits) + ' ' + IntToStr(Depth(root)) + ' ' +
       IntToStr(KeySum(root, 1)));
end.
