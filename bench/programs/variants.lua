-- Dynamically typed values: an array holding integers, floats and strings
-- is updated in place by the kind each one holds, then summed by kind.
local N = tonumber(arg[1]) or 10
local Count = 1000

local values = {}
for i = 0, Count - 1 do
  local kind = i % 3
  if kind == 0 then
    values[i] = i
  elseif kind == 1 then
    values[i] = i + 0.5
  else
    values[i] = "v" .. tostring(i % 10)
  end
end
for pass = 1, N do
  for i = 0, Count - 1 do
    local v = values[i]
    local kind = math.type(v) or type(v)
    if kind == "integer" then
      values[i] = (v * 3 + pass) % 10007
    elseif kind == "float" then
      values[i] = v / 2 + pass
    elseif kind == "string" then
      if #v < 8 then
        values[i] = v .. "x"
      else
        values[i] = "v" .. tostring(pass % 10)
      end
    end
  end
end
local ints, floats, strLen = 0, 0.0, 0
for i = 0, Count - 1 do
  local v = values[i]
  local kind = math.type(v) or type(v)
  if kind == "integer" then
    ints = ints + v
  elseif kind == "float" then
    floats = floats + v
  elseif kind == "string" then
    strLen = strLen + #v
  end
end
print(string.format("checksum variants %d %d %d", ints, math.floor(floats * 10), strLen))
