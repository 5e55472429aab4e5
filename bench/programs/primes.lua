-- An array grown one element at a time: the primes below the limit, found
-- by trial division by the primes already in the array and appended; then
-- the array is summed.
local N = tonumber(arg[1]) or 1000

local primes = {}
for candidate = 2, N do
  local isPrime = true
  local k = 1
  while k <= #primes and isPrime and primes[k] * primes[k] <= candidate do
    if candidate % primes[k] == 0 then
      isPrime = false
    end
    k = k + 1
  end
  if isPrime then
    primes[#primes + 1] = candidate
  end
end
local sum = 0
for i = 1, #primes do
  sum = (sum + primes[i]) % 1000003
end
print("checksum primes " .. #primes .. " " .. primes[#primes] .. " " .. sum)
