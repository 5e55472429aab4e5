-- A task scheduler: tasks of three kinds wait in a table of records; every
-- tick the ready task of the highest priority runs for its kind's time
-- slice, the others age, and each finished task is replaced by a new one.
local N = tonumber(arg[1]) or 1000
local TaskCount = 32
local Compute, Input, Output = 0, 1, 2

local tasks = {}
local seed, nextId = 123, 0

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

local function newTask(t)
  t.id = nextId
  nextId = nextId + 1
  t.priority = nextRandom(10)
  t.remaining = 1 + nextRandom(50)
  t.waited = 0
  t.kind = nextRandom(3)  -- Compute, Input or Output
end

local function pickTask()
  local best = 0
  for i = 1, TaskCount - 1 do
    if tasks[i].priority > tasks[best].priority or
       (tasks[i].priority == tasks[best].priority and tasks[i].waited > tasks[best].waited) then
      best = i
    end
  end
  return best
end

for i = 0, TaskCount - 1 do
  tasks[i] = {}
  newTask(tasks[i])
end
local finished, totalWait, order = 0, 0, 0
for _ = 1, N do
  local current = pickTask()
  local task = tasks[current]
  local slice
  if task.kind == Compute then
    slice = 8
  elseif task.kind == Input then
    slice = 2
  elseif task.kind == Output then
    slice = 4
  end
  if slice > task.remaining then
    slice = task.remaining
  end
  task.remaining = task.remaining - slice
  task.waited = 0
  if task.priority > 0 then
    task.priority = task.priority - 1
  end
  for i = 0, TaskCount - 1 do
    if i ~= current then
      tasks[i].waited = tasks[i].waited + slice
      if tasks[i].waited % 16 == 0 then
        tasks[i].priority = tasks[i].priority + 1
      end
    end
  end
  if task.remaining == 0 then
    finished = finished + 1
    totalWait = (totalWait + task.id % 100 * slice) % 1000003
    order = (order * 31 + task.id) % 1000003
    newTask(task)
  end
end
print("checksum scheduler " .. finished .. " " .. nextId .. " " .. totalWait .. " " .. order)
