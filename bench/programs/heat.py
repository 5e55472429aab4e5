# Heat spreading over a 2-D grid: every step each inner cell becomes a
# weighted mean of itself and its four neighbours; one cell is held hot
# and the border stays cold.
import sys

N = int(sys.argv[1]) if len(sys.argv) > 1 else 10
SIZE = 64


def main():
    g = [[0] * SIZE for _ in range(SIZE)]
    h = [[0] * SIZE for _ in range(SIZE)]
    for step in range(N):
        g[SIZE // 2][SIZE // 3] = 1000000
        for x in range(1, SIZE - 1):
            for y in range(1, SIZE - 1):
                h[x][y] = (g[x - 1][y] + g[x + 1][y] + g[x][y - 1] + g[x][y + 1] + 4 * g[x][y]) // 8
        for x in range(1, SIZE - 1):
            for y in range(1, SIZE - 1):
                g[x][y] = h[x][y]
    total = 0
    for x in range(SIZE):
        for y in range(SIZE):
            total = (total + g[x][y] * (x + 1)) % 1000003
    print("checksum heat %d %d" % (g[SIZE // 2][SIZE // 2], total))


main()
