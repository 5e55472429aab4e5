-- A sorted linked list in an array pool of records: random values from a
-- window that rises step by step are inserted in order by walking the
-- list, the smallest is taken off the front whenever the list is full, and
-- freed nodes are reused from a free list.
local N = tonumber(arg[1]) or 1000
local PoolSize = 256
local NoNode = -1

local pool = {}
local head, free, size = NoNode, 0, 0
local seed = 31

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

local function insert(value)
  local node = free
  free = pool[node].next
  pool[node].value = value
  local prev, cur = NoNode, head
  while cur ~= NoNode and pool[cur].value < value do
    prev = cur
    cur = pool[cur].next
  end
  pool[node].next = cur
  if prev == NoNode then
    head = node
  else
    pool[prev].next = node
  end
  size = size + 1
end

local function takeFirst()
  local node = head
  local value = pool[node].value
  head = pool[node].next
  pool[node].next = free
  free = node
  size = size - 1
  return value
end

for i = 0, PoolSize - 1 do
  pool[i] = {value = 0, next = i + 1}
end
pool[PoolSize - 1].next = NoNode
local sum = 0
for i = 1, N do
  if size == PoolSize then
    sum = (sum * 3 + takeFirst()) % 1000003
  end
  insert(i + nextRandom(100))
end
local cur = head
while cur ~= NoNode do
  sum = (sum + pool[cur].value) % 1000003
  cur = pool[cur].next
end
print("checksum linkedlist " .. size .. " " .. sum)
