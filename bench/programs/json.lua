-- A small JSON-like parser: a text of nested arrays and objects with
-- numbers and strings is built once, then parsed again and again by
-- recursive descent over its characters; the parse yields a checksum of
-- the values and the number of keys.
local N = tonumber(arg[1]) or 10
local Items = 200

local text, pos, keys = "", 1, 0

local function skipBlanks()
  while pos <= #text and text:sub(pos, pos) == " " do
    pos = pos + 1
  end
end

local function parseNumber()
  local start = pos
  while pos <= #text and text:sub(pos, pos) >= "0" and text:sub(pos, pos) <= "9" do
    pos = pos + 1
  end
  return tonumber(text:sub(start, pos - 1))
end

local function parseString()
  pos = pos + 1  -- the opening quote
  local start = pos
  while text:sub(pos, pos) ~= '"' do
    pos = pos + 1
  end
  local s = text:sub(start, pos - 1)
  pos = pos + 1
  return s
end

local function parseValue()
  skipBlanks()
  local c = text:sub(pos, pos)
  local result
  if c == "[" then
    result = 1
    pos = pos + 1
    skipBlanks()
    if text:sub(pos, pos) == "]" then
      pos = pos + 1
    else
      repeat
        result = (result * 3 + parseValue()) % 1000003
        skipBlanks()
        pos = pos + 1  -- the comma or the closing bracket
      until text:sub(pos - 1, pos - 1) == "]"
    end
  elseif c == "{" then
    result = 2
    pos = pos + 1
    skipBlanks()
    if text:sub(pos, pos) == "}" then
      pos = pos + 1
    else
      repeat
        skipBlanks()
        local name = parseString()
        keys = keys + 1
        skipBlanks()
        pos = pos + 1  -- the colon
        result = (result * 5 + #name + parseValue()) % 1000003
        skipBlanks()
        pos = pos + 1  -- the comma or the closing brace
      until text:sub(pos - 1, pos - 1) == "}"
    end
  elseif c == '"' then
    result = #parseString()
  else
    result = parseNumber()
  end
  return result
end

local function item(i)
  return '{"id": ' .. i .. ', "name": "item' .. i % 17 .. '", "tags": ["a", "bc", "def"], ' ..
         '"size": {"w": ' .. i % 23 .. ', "h": ' .. i % 31 .. '}, "list": [1, 22, 333, ' ..
         i * 7 % 1000 .. '], "empty": []}'
end

text = "["
for i = 1, Items do
  if i > 1 then
    text = text .. ", "
  end
  text = text .. item(i)
end
text = text .. "]"
local sum = 0
for pass = 1, N do
  pos = 1
  keys = 0
  sum = (sum + parseValue() + pass) % 1000003
end
print("checksum json " .. #text .. " " .. keys .. " " .. sum)
