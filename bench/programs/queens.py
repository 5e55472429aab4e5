# The n queens problem: all solutions counted by recursive placement, row
# after row, with Boolean arrays marking the taken columns and diagonals.
import sys

N = int(sys.argv[1]) if len(sys.argv) > 1 else 6
MAX_SIZE = 16

column = [False] * MAX_SIZE
rising = [False] * (2 * MAX_SIZE)
falling = [False] * (2 * MAX_SIZE)
placed = [0] * MAX_SIZE
first_solution = ""


def solve(row, size):
    global first_solution
    if row == size:
        if first_solution == "":
            for i in range(size):
                first_solution = first_solution + str(placed[i] + 1)
        return 1
    count = 0
    for col in range(size):
        if not column[col] and not rising[row + col] and not falling[row - col + size]:
            column[col] = True
            rising[row + col] = True
            falling[row - col + size] = True
            placed[row] = col
            count = count + solve(row + 1, size)
            column[col] = False
            rising[row + col] = False
            falling[row - col + size] = False
    return count


count = solve(0, N)
print("checksum queens %d %s" % (count, first_solution))
