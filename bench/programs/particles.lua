-- Particles in an array of tables with nested tables: every step reads
-- fields of the particle and of its neighbour in expressions and writes
-- the results back (positions wrap around a square).
local N = tonumber(arg[1]) or 10
local Count = 500
local Side = 65536

local p = {}

local function init()
  for i = 0, Count - 1 do
    p[i] = {
      pos = {x = (i * 7919) % Side, y = (i * 104729) % Side},
      vel = {x = i % 13, y = i % 17},
      mass = 1 + i % 5,
      energy = 0,
    }
  end
end

local function advance()
  for i = 0, Count - 1 do
    local k = (i + 1) % Count
    p[i].vel.x = (p[i].vel.x * p[i].mass + p[k].vel.y + 1) % 64
    p[i].vel.y = (p[i].vel.y + p[k].mass * 3 + p[i].pos.x % 7) % 64
    p[i].pos.x = (p[i].pos.x + p[i].vel.x) % Side
    p[i].pos.y = (p[i].pos.y + p[i].vel.y) % Side
    p[i].energy = (p[i].energy + p[i].mass * (p[i].vel.x * p[i].vel.x + p[i].vel.y * p[i].vel.y)) % 1000003
  end
end

init()
for _ = 1, N do
  advance()
end
local sum = 0
for i = 0, Count - 1 do
  sum = (sum + p[i].pos.x + p[i].pos.y * 3 + p[i].energy) % 1000003
end
print("checksum particles " .. sum)
