-- The Mandelbrot set: the escape iterations of every point of an N x N
-- grid over the plane from -1.5 - i to 0.5 + i, at most 50 each.
local N = tonumber(arg[1]) or 50
local MaxIter = 50

local function iterations(cr, ci)
  local zr, zi = 0.0, 0.0
  local n = 0
  local escaped = false
  while not escaped and n < MaxIter do
    local t = zr * zr - zi * zi + cr
    zi = 2 * zr * zi + ci
    zr = t
    if zr * zr + zi * zi > 4.0 then
      escaped = true
    end
    n = n + 1
  end
  return n
end

local inside, total = 0, 0
for y = 0, N - 1 do
  local ci = 2.0 * y / N - 1.0
  for x = 0, N - 1 do
    local cr = 2.0 * x / N - 1.5
    local it = iterations(cr, ci)
    if it == MaxIter then
      inside = inside + 1
    end
    total = total + it
  end
end
print("checksum mandel " .. inside .. " " .. total)
