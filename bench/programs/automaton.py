# A one-dimensional cellular automaton (rule 30) on a ring of cells: each
# generation looks up every cell's new state from its three-cell
# neighbourhood.
import sys

N = int(sys.argv[1]) if len(sys.argv) > 1 else 10
WIDTH = 2000
RULE = 30


def main():
    cells = [0] * WIDTH
    next_gen = [0] * WIDTH
    cells[WIDTH // 2] = 1
    cells[WIDTH // 3] = 1
    total, ones = 0, 0
    for gen in range(N):
        for i in range(WIDTH):
            left = i - 1
            if left < 0:
                left = WIDTH - 1
            right = i + 1
            if right == WIDTH:
                right = 0
            pattern = cells[left] * 4 + cells[i] * 2 + cells[right]
            next_gen[i] = (RULE >> pattern) & 1
        ones = 0
        for i in range(WIDTH):
            cells[i] = next_gen[i]
            ones = ones + cells[i]
        total = (total * 7 + ones) % 1000003
    print("checksum automaton %d %d" % (ones, total))


main()
