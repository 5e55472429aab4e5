-- String building: one character appended at a time (the Lua idiom: a
-- table of pieces joined once).
local N = tonumber(arg[1]) or 1000

local parts = {}
for i = 1, N do
  parts[#parts + 1] = string.char(97 + i % 26)
end
local s = table.concat(parts)
local sum = 0
for i = 1, N // 1000 do
  sum = sum + string.byte(s, i * 1000)
end
print("checksum strbuild " .. #s .. " " .. sum)
