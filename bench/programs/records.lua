-- Record-array updates: points moving by their velocity, step after step.
local N = tonumber(arg[1]) or 10
local Count = 1000

local a = {}
for i = 0, Count - 1 do
  a[i] = {x = i, vx = i % 7 - 3}
end
for step = 1, N do
  for i = 0, Count - 1 do
    a[i].x = a[i].x + a[i].vx
  end
end
local sum = 0
for i = 0, Count - 1 do
  sum = sum + a[i].x
end
print("checksum records " .. sum)
