# Scans a level's playfield: every pass adds up all cells and counts one
# element. The playfield comes from the level file (level_field.py).
import sys

from level_field import read_field

N = int(sys.argv[1]) if len(sys.argv) > 1 else 10
TARGET = 12
SIZE = 128


def main():
    field, _, _ = read_field(sys.argv[2])
    hits = 0
    total = 0
    for pass_ in range(N):
        for x in range(SIZE):
            for y in range(SIZE):
                e = field[x][y]
                if e == TARGET:
                    hits = hits + 1
                total = total + e
    # The script's Integer wraps at 32 bits; the sum only adds.
    total = (total + 2147483648) % 4294967296 - 2147483648
    print("checksum levelscan %d %d" % (hits, total))


main()
