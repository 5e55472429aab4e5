-- An interpreter loop: a register machine whose program is an array of
-- opcodes with three operands each, run by an if-chain on the opcode. The
-- program sums j * j % 7 + (1000 - j) // 7 over j = i % 1000 for i
-- below the limit.
local N = tonumber(arg[1]) or 1000

local OpLoad = 0      -- r[a] = b
local OpAdd = 1       -- r[a] = r[b] + r[c]
local OpSub = 2       -- r[a] = r[b] - r[c]
local OpMul = 3       -- r[a] = r[b] * r[c]
local OpDiv = 4       -- r[a] = r[b] // r[c]
local OpMod = 5       -- r[a] = r[b] % r[c]
local OpAddI = 6      -- r[a] = r[b] + c
local OpJumpLess = 7  -- if r[a] < r[b] then pc = c
local OpHalt = 8

local code = {}
local r = {[0] = 0, 0, 0, 0, 0, 0, 0, 0}
local count = 0

local function emit(op, a, b, c)
  code[count * 4] = op
  code[count * 4 + 1] = a
  code[count * 4 + 2] = b
  code[count * 4 + 3] = c
  count = count + 1
end

local function run()
  local pc, steps = 0, 0
  local running = true
  while running do
    local op = code[pc * 4]
    local a = code[pc * 4 + 1]
    local b = code[pc * 4 + 2]
    local c = code[pc * 4 + 3]
    pc = pc + 1
    steps = steps + 1
    if op == OpLoad then
      r[a] = b
    elseif op == OpAdd then
      r[a] = r[b] + r[c]
    elseif op == OpSub then
      r[a] = r[b] - r[c]
    elseif op == OpMul then
      r[a] = r[b] * r[c]
    elseif op == OpDiv then
      r[a] = r[b] // r[c]
    elseif op == OpMod then
      r[a] = r[b] % r[c]
    elseif op == OpAddI then
      r[a] = r[b] + c
    elseif op == OpJumpLess then
      if r[a] < r[b] then
        pc = c
      end
    elseif op == OpHalt then
      running = false
    end
  end
  return steps
end

emit(OpLoad, 0, 0, 0)         -- sum
emit(OpLoad, 1, 0, 0)         -- i
emit(OpLoad, 2, N, 0)         -- limit
emit(OpLoad, 3, 1000, 0)
emit(OpLoad, 4, 7, 0)
emit(OpLoad, 7, 1000003, 0)
emit(OpMod, 5, 1, 3)          -- loop: j = i % 1000
emit(OpMul, 6, 5, 5)
emit(OpMod, 6, 6, 4)
emit(OpAdd, 0, 0, 6)          -- sum = sum + j * j % 7
emit(OpSub, 6, 3, 5)
emit(OpDiv, 6, 6, 4)
emit(OpAdd, 0, 0, 6)          -- sum = sum + (1000 - j) // 7
emit(OpMod, 0, 0, 7)
emit(OpAddI, 1, 1, 1)
emit(OpJumpLess, 1, 2, 6)
emit(OpHalt, 0, 0, 0)
local steps = run()
print("checksum regvm " .. steps .. " " .. r[0] .. " " .. r[6])
