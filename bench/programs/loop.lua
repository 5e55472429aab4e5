-- An integer loop adding to a global accumulator (32-bit, wrapping).
local N = tonumber(arg[1]) or 1000

acc = 0
for i = 1, N do
  acc = acc + i
end
-- The script's Integer wraps at 32 bits; the sum only adds, so wrapping
-- once at the end gives the same value.
acc = (acc + 2147483648) % 4294967296 - 2147483648
print("checksum loop " .. acc)
