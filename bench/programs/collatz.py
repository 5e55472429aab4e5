# Collatz chains in 64-bit integers: the longest chain of the starts below
# the limit, each chain walked by a while loop with a compound condition.
import sys

N = int(sys.argv[1]) if len(sys.argv) > 1 else 1000
MAX_STEPS = 10000


def main():
    best, best_start, total, peak = 0, 0, 0, 0
    for start in range(1, N + 1):
        x = start
        steps = 0
        while x != 1 and steps < MAX_STEPS:
            if x % 2 == 0:
                x = x // 2
            else:
                x = 3 * x + 1
            if x > peak:
                peak = x
            steps = steps + 1
        total = total + steps
        if steps > best:
            best = steps
            best_start = start
    print("checksum collatz %d %d %d %d" % (best_start, best, total, peak))


main()
