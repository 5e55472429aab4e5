-- Takeuchi's function: deep recursion with three parameters, called for a
-- range of first arguments.
local N = tonumber(arg[1]) or 2

local function tak(x, y, z)
  if y < x then
    return tak(tak(x - 1, y, z), tak(y - 1, z, x), tak(z - 1, x, y))
  else
    return z
  end
end

local sum = 0
for i = 1, N do
  sum = (sum * 7 + tak(12 + i % 7, 8 + i % 5, 4)) % 1000003
end
print("checksum tak " .. sum)
