-- Heat spreading over a 2-D grid: every step each inner cell becomes a
-- weighted mean of itself and its four neighbours; one cell is held hot
-- and the border stays cold.
local N = tonumber(arg[1]) or 10
local Size = 64

local g, h = {}, {}
for x = 0, Size - 1 do
  g[x], h[x] = {}, {}
  for y = 0, Size - 1 do
    g[x][y], h[x][y] = 0, 0
  end
end
for step = 1, N do
  g[Size // 2][Size // 3] = 1000000
  for x = 1, Size - 2 do
    for y = 1, Size - 2 do
      h[x][y] = (g[x - 1][y] + g[x + 1][y] + g[x][y - 1] + g[x][y + 1] + 4 * g[x][y]) // 8
    end
  end
  for x = 1, Size - 2 do
    for y = 1, Size - 2 do
      g[x][y] = h[x][y]
    end
  end
end
local sum = 0
for x = 0, Size - 1 do
  for y = 0, Size - 1 do
    sum = (sum + g[x][y] * (x + 1)) % 1000003
  end
end
print("checksum heat " .. g[Size // 2][Size // 2] .. " " .. sum)
