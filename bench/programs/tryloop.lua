-- Errors caught inside a loop: generated tokens, some of them malformed,
-- are read with tonumber (a malformed one raises an error); values out of
-- range raise an error of their own. Both kinds are caught with pcall and
-- counted in the loop.
local N = tonumber(arg[1]) or 1000
local Limit = 90000

local seed = 99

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

local TooLarge = {}

local function readValue(token)
  local value = tonumber(token)
  if not value then
    error("not a number: " .. token)
  end
  if value > Limit then
    error(TooLarge)
  end
  return value
end

local sum, malformed, tooLarge = 0, 0, 0
for _ = 1, N do
  local token = tostring(nextRandom(100000))
  if nextRandom(8) == 0 then
    token = token .. "k"
  end
  local ok, result = pcall(readValue, token)
  if ok then
    sum = (sum + result) % 1000003
  elseif result == TooLarge then
    tooLarge = tooLarge + 1
  else
    malformed = malformed + 1
  end
end
print("checksum tryloop " .. sum .. " " .. malformed .. " " .. tooLarge)
