-- Functions as values: a table of functions is called by index in a loop,
-- and a fold function takes the function to apply as a parameter.
local N = tonumber(arg[1]) or 1000

local function addMod(a, b)
  return (a + b) % 1000003
end

local function mulMod(a, b)
  return (a % 1000) * (b % 1000) % 1000003
end

local function maxOf(a, b)
  if a > b then
    return a
  else
    return b
  end
end

local function mix(a, b)
  return (a * 31 + b) % 65521
end

local function fold(op, start, count)
  local result = start
  for i = 1, count do
    result = op(result, i)
  end
  return result
end

local ops = {[0] = addMod, mulMod, maxOf, mix}
local acc = 1
for i = 1, N do
  acc = ops[i % 4](acc, i)
end
local folded = 0
for i = 0, 3 do
  folded = (folded * 7 + fold(ops[i], i + 1, N // 4)) % 1000003
end
print("checksum procvars " .. acc .. " " .. folded)
