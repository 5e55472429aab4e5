-- A one-dimensional cellular automaton (rule 30) on a ring of cells: each
-- generation looks up every cell's new state from its three-cell
-- neighbourhood.
local N = tonumber(arg[1]) or 10
local Width = 2000
local Rule = 30

local cells, nextGen = {}, {}
for i = 0, Width - 1 do
  cells[i] = 0
  nextGen[i] = 0
end
cells[Width // 2] = 1
cells[Width // 3] = 1
local sum, ones = 0, 0
for gen = 1, N do
  for i = 0, Width - 1 do
    local left = i - 1
    if left < 0 then
      left = Width - 1
    end
    local right = i + 1
    if right == Width then
      right = 0
    end
    local pattern = cells[left] * 4 + cells[i] * 2 + cells[right]
    nextGen[i] = (Rule >> pattern) & 1
  end
  ones = 0
  for i = 0, Width - 1 do
    cells[i] = nextGen[i]
    ones = ones + cells[i]
  end
  sum = (sum * 7 + ones) % 1000003
end
print("checksum automaton " .. ones .. " " .. sum)
