-- The n queens problem: all solutions counted by recursive placement, row
-- after row, with Boolean arrays marking the taken columns and diagonals.
local N = tonumber(arg[1]) or 6
local MaxSize = 16

local column, rising, falling, placed = {}, {}, {}, {}
for i = 0, 2 * MaxSize - 1 do
  column[i], rising[i], falling[i], placed[i] = false, false, false, 0
end
local firstSolution = ""

local function solve(row, size)
  if row == size then
    if firstSolution == "" then
      for i = 0, size - 1 do
        firstSolution = firstSolution .. tostring(placed[i] + 1)
      end
    end
    return 1
  end
  local count = 0
  for col = 0, size - 1 do
    if not column[col] and not rising[row + col] and not falling[row - col + size] then
      column[col] = true
      rising[row + col] = true
      falling[row - col + size] = true
      placed[row] = col
      count = count + solve(row + 1, size)
      column[col] = false
      rising[row + col] = false
      falling[row - col + size] = false
    end
  end
  return count
end

local count = solve(0, N)
print("checksum queens " .. count .. " " .. firstSolution)
