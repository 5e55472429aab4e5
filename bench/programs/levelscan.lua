-- Scans a level's playfield: every pass adds up all cells and counts one
-- element. The playfield comes from the level file's BODY chunk (row by
-- row, two big-endian bytes per cell); the benchmark level is 128 x 128.
local N = tonumber(arg[1]) or 10
local Target = 12
local Size = 128

local f = assert(io.open(arg[2], "rb"))
local data = f:read("*a")
f:close()
assert(data:sub(1, 4) == "QRX1" and data:sub(9, 12) == "CAVE", "not a level file")
local pos, body = 13, nil
while pos + 8 <= #data + 1 do
  local b1, b2, b3, b4 = data:byte(pos + 4, pos + 7)
  if data:sub(pos, pos + 3) == "BODY" then body = pos + 8 end
  pos = pos + 8 + ((b1 * 256 + b2) * 256 + b3) * 256 + b4
end
assert(body, "no BODY chunk")

local field = {}
for x = 0, Size - 1 do field[x] = {} end
for y = 0, Size - 1 do
  for x = 0, Size - 1 do
    local hi, lo = data:byte(body + 2 * (y * Size + x), body + 2 * (y * Size + x) + 1)
    field[x][y] = hi * 256 + lo
  end
end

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
