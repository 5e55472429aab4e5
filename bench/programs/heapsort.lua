-- Heap sort of an array of random numbers passed to its functions;
-- elements are exchanged by multiple assignment.
local N = tonumber(arg[1]) or 1000

local seed = 3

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

-- Moves a[root] down until both its children are smaller.
local function siftDown(a, root, last)
  local done = false
  while root * 2 + 1 <= last and not done do
    local child = root * 2 + 1
    if child < last and a[child] < a[child + 1] then
      child = child + 1
    end
    if a[root] < a[child] then
      a[root], a[child] = a[child], a[root]
      root = child
    else
      done = true
    end
  end
end

local function heapSort(a, count)
  for i = (count - 2) // 2, 0, -1 do
    siftDown(a, i, count - 1)
  end
  for i = count - 1, 1, -1 do
    a[0], a[i] = a[i], a[0]
    siftDown(a, 0, i - 1)
  end
end

local data = {}
for i = 0, N - 1 do
  data[i] = nextRandom(1000000)
end
heapSort(data, N)
local sorted, sum = true, 0
for i = 0, N - 1 do
  if i > 0 and data[i - 1] > data[i] then
    sorted = false
  end
  sum = (sum + data[i] % 1000 * (i % 7)) % 1000003
end
if sorted then
  print("checksum heapsort sorted " .. data[N // 2] .. " " .. sum)
else
  print("checksum heapsort unsorted")
end
