-- Recursive calls: the naive Fibonacci function.
local N = tonumber(arg[1]) or 20

local function fib(n)
  if n < 2 then return n end
  return fib(n - 1) + fib(n - 2)
end

print("checksum fib " .. fib(N))
