-- A list of generated words: added one by one, sorted, then searched by
-- bisection for as many other generated words.
local N = tonumber(arg[1]) or 1000

local seed = 7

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

local function randomWord()
  local word = ""
  for _ = 1, 4 do
    word = word .. string.char(string.byte("A") + nextRandom(12))
  end
  return word
end

-- Whether the sorted list holds the word (bisection).
local function find(list, word)
  local lo, hi = 1, #list
  while lo <= hi do
    local mid = (lo + hi) // 2
    if list[mid] < word then
      lo = mid + 1
    elseif list[mid] > word then
      hi = mid - 1
    else
      return true
    end
  end
  return false
end

local list = {}
for _ = 1, N do
  list[#list + 1] = randomWord()
end
table.sort(list)
local found = 0
for _ = 1, N do
  if find(list, randomWord()) then
    found = found + 1
  end
end
local sum = 0
for i = 0, #list - 1 do
  if i % 97 == 0 then
    local w = list[i + 1]
    sum = (sum * 31 + string.byte(w, 1) * 7 + string.byte(w, 4)) % 1000003
  end
end
print("checksum stringlist " .. #list .. " " .. found .. " " .. list[1] .. " " .. list[#list] .. " " .. sum)
