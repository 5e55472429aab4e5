-- A binary search tree in an array pool of records: random keys are
-- inserted by walking down from the root, looked up again, and the tree's
-- depth and key sum are taken recursively.
local N = tonumber(arg[1]) or 1000
local NoNode = -1

local tree = {}
local count, root = 0, NoNode
local seed = 17

-- Park and Miller's minimal standard generator (Schrage's method).
local function nextRandom(limit)
  local hi = seed // 127773
  local lo = seed % 127773
  seed = 16807 * lo - 2836 * hi
  if seed <= 0 then
    seed = seed + 2147483647
  end
  return seed % limit
end

local function newNode(key)
  tree[count] = {key = key, left = NoNode, right = NoNode}
  count = count + 1
  return count - 1
end

-- Inserts the key unless the tree has it; true when it was added.
local function insert(key)
  if root == NoNode then
    root = newNode(key)
    return true
  end
  local node = root
  while tree[node].key ~= key do
    if key < tree[node].key then
      if tree[node].left == NoNode then
        tree[node].left = newNode(key)
        return true
      end
      node = tree[node].left
    else
      if tree[node].right == NoNode then
        tree[node].right = newNode(key)
        return true
      end
      node = tree[node].right
    end
  end
  return false
end

local function contains(key)
  local node = root
  while node ~= NoNode and tree[node].key ~= key do
    if key < tree[node].key then
      node = tree[node].left
    else
      node = tree[node].right
    end
  end
  return node ~= NoNode
end

local function depth(node)
  if node == NoNode then
    return 0
  end
  local l, r = depth(tree[node].left), depth(tree[node].right)
  if l > r then
    return l + 1
  else
    return r + 1
  end
end

local function keySum(node, level)
  if node == NoNode then
    return 0
  end
  return (tree[node].key % 1000 * level + keySum(tree[node].left, level + 1) +
          keySum(tree[node].right, level + 1)) % 1000003
end

local added, hits = 0, 0
for _ = 1, N do
  if insert(nextRandom(1000000)) then
    added = added + 1
  end
end
for _ = 1, N do
  if contains(nextRandom(1000000)) then
    hits = hits + 1
  end
end
print("checksum bst " .. added .. " " .. hits .. " " .. depth(root) .. " " .. keySum(root, 1))
