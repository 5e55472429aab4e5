-- The eight queens problem, solved again and again: all solutions counted
-- by recursive placement, row after row, with Boolean arrays marking the
-- taken columns and diagonals.
local N = tonumber(arg[1]) or 2
local Size = 8

local column, rising, falling, placed = {}, {}, {}, {}
for i = 0, 2 * Size do
  column[i], rising[i], falling[i], placed[i] = false, false, false, 0
end
local firstSolution = ""

local function solve(row)
  if row == Size then
    if firstSolution == "" then
      for i = 0, Size - 1 do
        firstSolution = firstSolution .. tostring(placed[i] + 1)
      end
    end
    return 1
  end
  local count = 0
  for col = 0, Size - 1 do
    if not column[col] and not rising[row + col] and not falling[row - col + Size] then
      column[col] = true
      rising[row + col] = true
      falling[row - col + Size] = true
      placed[row] = col
      count = count + solve(row + 1)
      column[col] = false
      rising[row + col] = false
      falling[row - col + Size] = false
    end
  end
  return count
end

local total = 0
for _ = 1, N do
  total = total + solve(0)
end
print("checksum queens " .. total .. " " .. firstSolution)
