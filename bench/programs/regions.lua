-- Connected regions of a level's playfield: cells belong together when
-- their element numbers agree modulo 5 and they touch side by side. Every
-- pass labels all regions with a flood fill that keeps its work in an
-- explicit stack of cell positions. The playfield comes from the level
-- file's BODY chunk (row by row, two big-endian bytes per cell).
local N = tonumber(arg[1]) or 2
local Classes = 5

local function readField(path)
  local f = assert(io.open(path, "rb"))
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
  for x = 0, 127 do field[x] = {} end
  for y = 0, 127 do
    for x = 0, 127 do
      local hi, lo = data:byte(body + 2 * (y * 128 + x), body + 2 * (y * 128 + x) + 1)
      field[x][y] = hi * 256 + lo
    end
  end
  return field, 128, 128
end

local field, fieldx, fieldy = readField(arg[2])
local mark, stack = {}, {}
for x = 0, 127 do
  mark[x] = {}
  for y = 0, 127 do mark[x][y] = 0 end
end

-- Fills the region that holds (x0, y0) with the label; returns its size.
local function fill(x0, y0, lab)
  local kind = field[x0][y0] % Classes
  local top = 0
  stack[0] = x0 * 128 + y0
  mark[x0][y0] = lab
  local size = 0
  while top >= 0 do
    local cell = stack[top]
    top = top - 1
    size = size + 1
    local x, y = cell // 128, cell % 128
    if x > 0 and mark[x - 1][y] ~= lab and field[x - 1][y] % Classes == kind then
      mark[x - 1][y] = lab
      top = top + 1
      stack[top] = cell - 128
    end
    if x < fieldx - 1 and mark[x + 1][y] ~= lab and field[x + 1][y] % Classes == kind then
      mark[x + 1][y] = lab
      top = top + 1
      stack[top] = cell + 128
    end
    if y > 0 and mark[x][y - 1] ~= lab and field[x][y - 1] % Classes == kind then
      mark[x][y - 1] = lab
      top = top + 1
      stack[top] = cell - 1
    end
    if y < fieldy - 1 and mark[x][y + 1] ~= lab and field[x][y + 1] % Classes == kind then
      mark[x][y + 1] = lab
      top = top + 1
      stack[top] = cell + 1
    end
  end
  return size
end

local lab, regions, largest = 0, 0, 0
for pass = 1, N do
  regions, largest = 0, 0
  for x = 0, fieldx - 1 do
    for y = 0, fieldy - 1 do
      if mark[x][y] <= lab then
        regions = regions + 1
        local size = fill(x, y, lab + regions)
        if size > largest then
          largest = size
        end
      end
    end
  end
  lab = lab + regions
end
print("checksum regions " .. regions .. " " .. largest .. " " .. lab)
