-- The spectral norm of the infinite matrix A(i, j) = 1 / ((i + j)(i + j + 1)
-- / 2 + i + 1), truncated to N x N: ten rounds of the power method.
local N = tonumber(arg[1]) or 20

local function A(i, j)
  return 1.0 / (((i + j) * (i + j + 1)) // 2 + i + 1)
end

local function multiplyAv(v, av)
  for i = 0, N - 1 do
    local sum = 0.0
    for j = 0, N - 1 do
      sum = sum + A(i, j) * v[j]
    end
    av[i] = sum
  end
end

local function multiplyAtv(v, atv)
  for i = 0, N - 1 do
    local sum = 0.0
    for j = 0, N - 1 do
      sum = sum + A(j, i) * v[j]
    end
    atv[i] = sum
  end
end

local function multiplyAtAv(v, w, atav)
  multiplyAv(v, w)
  multiplyAtv(w, atav)
end

local u, v, w = {}, {}, {}
for i = 0, N - 1 do
  u[i], v[i], w[i] = 1.0, 0.0, 0.0
end
for _ = 1, 10 do
  multiplyAtAv(u, w, v)
  multiplyAtAv(v, w, u)
end
local vBv, vv = 0.0, 0.0
for i = 0, N - 1 do
  vBv = vBv + u[i] * v[i]
  vv = vv + v[i] * v[i]
end
print(string.format("checksum spectral %d", math.floor(math.sqrt(vBv / vv) * 1000000000 + 0.5)))
