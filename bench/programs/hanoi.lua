-- The towers of Hanoi, recursively with four parameters: every move is
-- counted and folded into a checksum of its pegs.
local N = tonumber(arg[1]) or 10

local moves, check = 0, 0

local function hanoi(discs, source, target, spare)
  if discs > 0 then
    hanoi(discs - 1, source, spare, target)
    moves = moves + 1
    check = (check * 3 + source * 4 + target + discs) % 1000003
    hanoi(discs - 1, spare, target, source)
  end
end

hanoi(N, 1, 3, 2)
print("checksum hanoi " .. moves .. " " .. check)
