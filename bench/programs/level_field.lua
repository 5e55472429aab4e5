-- The playfield of a level file, for the twins of the programs that read
-- level.field: the level's BODY chunk holds the cells row by row, two
-- big-endian bytes each. Returns field[x][y] (from 0) and the two sizes;
-- the benchmark level is 128 x 128.
return function(path)
  local f = assert(io.open(path, "rb"))
  local data = f:read("*a")
  f:close()
  assert(data:sub(1, 4) == "QRX1" and data:sub(9, 12) == "CAVE", "not a level file")
  local pos, body = 13, nil
  while pos + 8 <= #data + 1 do
    local b1, b2, b3, b4 = data:byte(pos + 4, pos + 7)
    if data:sub(pos, pos + 3) == "BODY" then body = pos + 8 end
    pos = pos + 8 + ((b1 * 256 + b2) * 256 + b3) * 256 + b4
  end
  assert(body, "no BODY chunk")
  local field = {}
  for x = 0, 127 do field[x] = {} end
  for y = 0, 127 do
    for x = 0, 127 do
      local hi, lo = data:byte(body + 2 * (y * 128 + x), body + 2 * (y * 128 + x) + 1)
      field[x][y] = hi * 256 + lo
    end
  end
  return field, 128, 128
end
