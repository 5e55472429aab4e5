# Sieve of Eratosthenes over a list of Booleans.
import sys

N = int(sys.argv[1]) if len(sys.argv) > 1 else 1000


def main():
    composite = [False] * (N + 1)
    count = 0
    for i in range(2, N + 1):
        if not composite[i]:
            count += 1
            j = i + i
            while j <= N:
                composite[j] = True
                j += i
    print("checksum sieve %d" % count)


main()
