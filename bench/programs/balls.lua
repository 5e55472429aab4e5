-- A ball simulation: balls in an array of tables move and bounce off the
-- walls of a box, each step through bounce(b).
local N = tonumber(arg[1]) or 10
local Count = 1000
local Width = 100000
local Height = 80000

local seed, bounces = 42, 0

-- Park and Miller's minimal standard generator (Schrage's method).
local function nextRandom(limit)
  local hi = seed // 127773
  local lo = seed % 127773
  seed = 16807 * lo - 2836 * hi
  if seed <= 0 then
    seed = seed + 2147483647
  end
  return seed % limit
end

local function bounce(b)
  b.x = b.x + b.vx
  b.y = b.y + b.vy
  if b.x < 0 then
    b.x = -b.x
    b.vx = -b.vx
    bounces = bounces + 1
  elseif b.x >= Width then
    b.x = 2 * (Width - 1) - b.x
    b.vx = -b.vx
    bounces = bounces + 1
  end
  if b.y < 0 then
    b.y = -b.y
    b.vy = -b.vy
    bounces = bounces + 1
  elseif b.y >= Height then
    b.y = 2 * (Height - 1) - b.y
    b.vy = -b.vy
    bounces = bounces + 1
  end
end

local balls = {}
for i = 0, Count - 1 do
  local b = {}
  b.x = nextRandom(Width)
  b.y = nextRandom(Height)
  b.vx = nextRandom(201) - 100
  b.vy = nextRandom(201) - 100
  balls[i] = b
end
for step = 1, N do
  for i = 0, Count - 1 do
    bounce(balls[i])
  end
end
local sum = 0
for i = 0, Count - 1 do
  sum = (sum + balls[i].x * 3 + balls[i].y) % 1000003
end
print("checksum balls " .. bounces .. " " .. sum)
