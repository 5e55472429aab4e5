-- Integer expressions of several shapes in a function's loop: sums and
-- products with remainders, a hash with bit operations, a quotient of a
-- product, a remainder chain and a branch on two running values.
local N = tonumber(arg[1]) or 1000

local function mix(n)
  local s, t, u, v, w = 0, 1, 0, 7, 0
  for i = 1, n do
    local j = i % 1000
    s = (s + i * 3 + i % 7) % 1000003
    t = (t * 31 + (j ~ (j >> 3))) & 65535
    u = u + (j + v) * (j + 2 * v) // 13 - u // 5
    v = (v * 5 + j) % 997 + 1
    if s > t then
      w = (w + s - t) % 65521
    else
      w = (w + t - s) % 65521
    end
  end
  return (s + t + u + v + w) % 1000003
end

print("checksum arith " .. mix(N))
