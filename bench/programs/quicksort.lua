-- Recursive quicksort of an array of random numbers; elements are
-- exchanged by multiple assignment.
local N = tonumber(arg[1]) or 1000

local data = {}
local seed = 1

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

local function quickSort(lo, hi)
  local i, j = lo, hi
  local pivot = data[(lo + hi) // 2]
  repeat
    while data[i] < pivot do
      i = i + 1
    end
    while data[j] > pivot do
      j = j - 1
    end
    if i <= j then
      data[i], data[j] = data[j], data[i]
      i = i + 1
      j = j - 1
    end
  until i > j
  if lo < j then
    quickSort(lo, j)
  end
  if i < hi then
    quickSort(i, hi)
  end
end

for i = 0, N - 1 do
  data[i] = nextRandom(1000000)
end
quickSort(0, N - 1)
local sorted, sum = true, 0
for i = 0, N - 1 do
  if i > 0 and data[i - 1] > data[i] then
    sorted = false
  end
  sum = (sum + data[i] % 1000 * (i % 7)) % 1000003
end
if sorted then
  print("checksum quicksort sorted " .. data[N // 2] .. " " .. sum)
else
  print("checksum quicksort unsorted")
end
