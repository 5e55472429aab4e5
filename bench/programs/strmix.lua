-- String routines on generated words: each word is built from random
-- letters, upper-cased, compared with the greatest word so far, searched
-- with find, changed by inserting and deleting characters, and cut with
-- sub.
local N = tonumber(arg[1]) or 1000

local seed = 2024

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
  local len = 3 + nextRandom(8)
  local word = ""
  for _ = 1, len do
    word = word .. string.char(string.byte("a") + nextRandom(26))
  end
  return word
end

local best, shortest = "", "ZZZZZZZZZZZZ"
local found, total = 0, 0
for i = 1, N do
  local w = randomWord()
  local u = string.upper(w)
  if u > best then
    best = u
  end
  if #u < #shortest or (#u == #shortest and u < shortest) then
    shortest = u
  end
  local p = string.find(u, "E", 1, true)
  if p then
    found = found + 1
    u = string.sub(u, 1, p - 1) .. "-" .. string.sub(u, p)
    u = string.sub(u, 2)
  end
  u = string.sub(u, 2, #u - 1) .. tostring(i % 10)
  total = (total * 31 + #u + string.byte(u, 1)) % 1000003
end
print("checksum strmix " .. best .. " " .. shortest .. " " .. found .. " " .. total)
