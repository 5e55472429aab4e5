# The eight queens problem, solved again and again: all solutions counted
# by recursive placement, row after row, with Boolean arrays marking the
# taken columns and diagonals.
import sys

N = int(sys.argv[1]) if len(sys.argv) > 1 else 2
SIZE = 8

column = [False] * SIZE
rising = [False] * (2 * SIZE + 1)
falling = [False] * (2 * SIZE + 1)
placed = [0] * SIZE
first_solution = ""


def solve(row):
    global first_solution
    if row == SIZE:
        if first_solution == "":
            for i in range(SIZE):
                first_solution = first_solution + str(placed[i] + 1)
        return 1
    count = 0
    for col in range(SIZE):
        if not column[col] and not rising[row + col] and not falling[row - col + SIZE]:
            column[col] = True
            rising[row + col] = True
            falling[row - col + SIZE] = True
            placed[row] = col
            count = count + solve(row + 1)
            column[col] = False
            rising[row + col] = False
            falling[row - col + SIZE] = False
    return count


def main():
    total = 0
    for _ in range(N):
        total = total + solve(0)
    print("checksum queens %d %s" % (total, first_solution))


main()
