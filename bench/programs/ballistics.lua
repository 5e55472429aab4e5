-- A firing table: shells fired at N speeds and 40 angles each, stepped in
-- small time steps under gravity and an air drag that grows with the
-- square of the speed, until they come down; for every speed the angle
-- that carries furthest. Prints the steps taken, the sum of the best
-- angles and the sum of the ranges in centimetres.
local N = tonumber(arg[1]) or 10
local Gravity = 9.81
local Drag = 0.0004
local Dt = 0.002
local Angles = 40

local steps = 0

local function flight(speed, angle)
  local vx = speed * math.cos(angle)
  local vy = speed * math.sin(angle)
  local x, y = 0.0, 0.0
  repeat
    local v = math.sqrt(vx * vx + vy * vy)
    vx = vx - Drag * v * vx * Dt
    vy = vy - (Gravity + Drag * v * vy) * Dt
    x = x + vx * Dt
    y = y + vy * Dt
    steps = steps + 1
  until y < 0.0
  return x
end

local angleSum, total = 0, 0.0
for s = 1, N do
  local speed = 50.0 + 250.0 * s / N
  local best, bestAngle = 0.0, 0
  for a = 1, Angles do
    local range = flight(speed, a * 2.0 * math.pi / 180.0)
    if range > best then
      best = range
      bestAngle = a
    end
  end
  angleSum = angleSum + bestAngle
  total = total + best
end
print("checksum ballistics " .. steps .. " " .. angleSum .. " " .. math.floor(total * 100 + 0.5))
