-- Sets of twelve colours as bit masks: random pairs of colour palettes are
-- joined, intersected and subtracted, compared, and their members counted
-- one test at a time.
local N = tonumber(arg[1]) or 1000
local ColorCount = 12
local PaletteCount = 8

local Black, White, Red, Green, Blue, Cyan, Magenta, Yellow, Orange, Purple, Brown, Grey =
  0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11

local function set(...)
  local s = 0
  for _, c in ipairs({...}) do
    s = s | (1 << c)
  end
  return s
end

local seed = 11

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

local function countOf(s)
  local count = 0
  for c = 0, ColorCount - 1 do
    if s & (1 << c) ~= 0 then
      count = count + 1
    end
  end
  return count
end

local palettes = {
  [0] = set(Black, White),
  set(Red, Green, Blue),
  set(Cyan, Magenta, Yellow, Black),
  set(Red, Orange, Yellow, Brown),
  set(Blue, Purple, Grey, White),
  set(),
  set(Green, Brown, Grey, Orange, Red),
  set(Black, White, Red, Green, Blue, Cyan, Magenta, Yellow, Orange, Purple, Brown, Grey),
}
local redSet, redGrey = set(Red), set(Red, Grey)

local equal, subsets, sum = 0, 0, 0
for _ = 1, N do
  local a = palettes[nextRandom(PaletteCount)]
  local b = palettes[nextRandom(PaletteCount)]
  if nextRandom(2) == 0 then
    a = a & ~redSet
  else
    b = b | redGrey
  end
  local both = a & b
  local either = a | b
  local onlyA = a & ~b
  if either == a then
    subsets = subsets + 1
  end
  if a == b then
    equal = equal + 1
  end
  sum = (sum * 3 + countOf(both) * 100 + countOf(either) * 10 + countOf(onlyA)) % 1000003
end
print("checksum sets " .. equal .. " " .. subsets .. " " .. sum)
