-- Splitting a text: a long line of comma-separated numbers is built, then
-- taken apart again and again with find and sub (the rest of the text cut
-- off each time), each piece read back with tonumber.
local N = tonumber(arg[1]) or 10
local Count = 2000

local function sumOfList(text)
  local sum = 0
  local p = string.find(text, ",", 1, true)
  while p do
    sum = (sum + tonumber(string.sub(text, 1, p - 1))) % 1000003
    text = string.sub(text, p + 1)
    p = string.find(text, ",", 1, true)
  end
  if text ~= "" then
    sum = (sum + tonumber(text)) % 1000003
  end
  return sum
end

local text = ""
for i = 1, Count do
  if i > 1 then
    text = text .. ","
  end
  text = text .. tostring(i * i % 99991)
end
local sum = 0
for pass = 1, N do
  sum = (sum + sumOfList(text) + pass) % 1000003
end
print("checksum strsplit " .. #text .. " " .. sum)
