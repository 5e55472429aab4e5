-- Scans a level's playfield: every pass adds up all cells and counts one
-- element. The playfield comes from the level file (level_field.lua).
local N = tonumber(arg[1]) or 10
local Target = 12
local Size = 128

local readField = dofile((arg[0]:match("^(.*/)") or "") .. "level_field.lua")
local field = readField(arg[2])

local hits, sum = 0, 0
for pass = 1, N do
  for x = 0, Size - 1 do
    for y = 0, Size - 1 do
      local e = field[x][y]
      if e == Target then hits = hits + 1 end
      sum = sum + e
    end
  end
end
-- The script's Integer wraps at 32 bits; the sum only adds.
sum = (sum + 2147483648) % 4294967296 - 2147483648
print("checksum levelscan " .. hits .. " " .. sum)
