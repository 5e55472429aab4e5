-- Collatz chains in 64-bit integers: the longest chain of the starts below
-- the limit, each chain walked by a while loop with a compound condition.
local N = tonumber(arg[1]) or 1000
local MaxSteps = 10000

local best, bestStart, total, peak = 0, 0, 0, 0
for start = 1, N do
  local x = start
  local steps = 0
  while x ~= 1 and steps < MaxSteps do
    if x % 2 == 0 then
      x = x // 2
    else
      x = 3 * x + 1
    end
    if x > peak then
      peak = x
    end
    steps = steps + 1
  end
  total = total + steps
  if steps > best then
    best = steps
    bestStart = start
  end
end
print("checksum collatz " .. bestStart .. " " .. best .. " " .. total .. " " .. peak)
