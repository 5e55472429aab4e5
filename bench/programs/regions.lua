-- Connected regions of a level's playfield: cells belong together when
-- their element numbers agree modulo 5 and they touch side by side. Every
-- pass labels all regions with a flood fill that keeps its work in an
-- explicit stack of cell positions. The playfield comes from the level
-- file (level_field.lua).
local N = tonumber(arg[1]) or 2
local Classes = 5

local readField = dofile((arg[0]:match("^(.*/)") or "") .. "level_field.lua")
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
