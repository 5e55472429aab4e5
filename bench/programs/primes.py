# An array grown one element at a time: the primes below the limit, found
# by trial division by the primes already in the list and appended; then
# the list is summed.
import sys

N = int(sys.argv[1]) if len(sys.argv) > 1 else 1000


def main():
    primes = []
    for candidate in range(2, N + 1):
        is_prime = True
        k = 0
        while k < len(primes) and is_prime and primes[k] * primes[k] <= candidate:
            if candidate % primes[k] == 0:
                is_prime = False
            k = k + 1
        if is_prime:
            primes.append(candidate)
    total = 0
    for i in range(len(primes)):
        total = (total + primes[i]) % 1000003
    print("checksum primes %d %d %d" % (len(primes), primes[-1], total))


main()
