-- A 2-D grid: every pass scans all cells, counts those holding the pass's
-- value and moves them on to the next value.
local N = tonumber(arg[1]) or 10
local Size = 128

local g = {}
for x = 0, Size - 1 do
  g[x] = {}
  for y = 0, Size - 1 do
    g[x][y] = (x * 7 + y * 13) % 16
  end
end
local hits = 0
for pass = 1, N do
  local v = pass % 16
  for x = 0, Size - 1 do
    for y = 0, Size - 1 do
      if g[x][y] == v then
        g[x][y] = (v + 5) % 16
        hits = hits + 1
      end
    end
  end
end
local sum = 0
for x = 0, Size - 1 do
  for y = 0, Size - 1 do
    sum = sum + g[x][y] * (x + y)
  end
end
print("checksum grid " .. hits .. " " .. sum)
