-- The Game of Life on a level's playfield: walls are the living cells.
-- Every generation counts each cell's eight neighbours and writes the next
-- generation back. The playfield comes from the level file
-- (level_field.lua).
local N = tonumber(arg[1]) or 2
local Wall, Empty = 1, 0

local readField = dofile((arg[0]:match("^(.*/)") or "") .. "level_field.lua")
local field, fieldx, fieldy = readField(arg[2])
local nextGen = {}
for x = 0, fieldx - 1 do nextGen[x] = {} end

-- The starting pattern: walls where the level's cell number is a multiple
-- of three.
for x = 0, fieldx - 1 do
  for y = 0, fieldy - 1 do
    if field[x][y] % 3 == 0 then
      field[x][y] = Wall
    else
      field[x][y] = Empty
    end
  end
end
for gen = 1, N do
  for x = 0, fieldx - 1 do
    for y = 0, fieldy - 1 do
      local count = 0
      for dx = -1, 1 do
        for dy = -1, 1 do
          if dx ~= 0 or dy ~= 0 then
            local nx, ny = x + dx, y + dy
            if nx >= 0 and nx < fieldx and ny >= 0 and ny < fieldy then
              if field[nx][ny] == Wall then
                count = count + 1
              end
            end
          end
        end
      end
      if field[x][y] == Wall then
        nextGen[x][y] = count == 2 or count == 3
      else
        nextGen[x][y] = count == 3
      end
    end
  end
  for x = 0, fieldx - 1 do
    for y = 0, fieldy - 1 do
      if nextGen[x][y] then
        field[x][y] = Wall
      else
        field[x][y] = Empty
      end
    end
  end
end
local alive, sum = 0, 0
for x = 0, fieldx - 1 do
  for y = 0, fieldy - 1 do
    if field[x][y] == Wall then
      alive = alive + 1
      sum = (sum + x * 128 + y) % 1000003
    end
  end
end
print("checksum life " .. alive .. " " .. sum)
