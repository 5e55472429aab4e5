# A 2-D grid: every pass scans all cells, counts those holding the pass's
# value and moves them on to the next value.
import sys

N = int(sys.argv[1]) if len(sys.argv) > 1 else 10
SIZE = 128


def main():
    g = [[(x * 7 + y * 13) % 16 for y in range(SIZE)] for x in range(SIZE)]
    hits = 0
    for pass_ in range(1, N + 1):
        v = pass_ % 16
        for x in range(SIZE):
            for y in range(SIZE):
                if g[x][y] == v:
                    g[x][y] = (v + 5) % 16
                    hits = hits + 1
    total = 0
    for x in range(SIZE):
        for y in range(SIZE):
            total = total + g[x][y] * (x + y)
    print("checksum grid %d %d" % (hits, total))


main()
