-- Money in fixed point (ten-thousandths, as a 64-bit integer): a hundred
-- accounts get a random deposit or withdrawal every day and a daily
-- interest, rounded to the four decimals; the turnover is summed in cents.
local N = tonumber(arg[1]) or 10
local Accounts = 100
local Unit = 10000  -- one currency unit in ten-thousandths

local seed = 5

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

-- m / d for m >= 0, rounded to the nearest integer, ties to even.
local function roundDiv(m, d)
  local q, r = m // d, m % d
  if 2 * r > d or (2 * r == d and q % 2 == 1) then
    q = q + 1
  end
  return q
end

local rate = 1  -- 0.0001
local balance = {}
for i = 0, Accounts - 1 do
  balance[i] = (1000 + i) * Unit
end
local refused, turnover = 0, 0
for day = 1, N do
  for i = 0, Accounts - 1 do
    local amount = (nextRandom(10000) * Unit) // 100
    if nextRandom(2) == 0 then
      balance[i] = balance[i] + amount
    elseif balance[i] >= amount then
      balance[i] = balance[i] - amount
    else
      refused = refused + 1
    end
    balance[i] = balance[i] + roundDiv(balance[i] * rate, Unit)
    turnover = turnover + amount // 100
  end
end
local total, richest = 0, 0
for i = 0, Accounts - 1 do
  total = total + balance[i]
  if balance[i] > richest then
    richest = balance[i]
  end
end
print("checksum currency " .. refused .. " " .. turnover .. " " .. roundDiv(total, Unit) .. " " ..
      roundDiv(richest, 100))
