# The towers of Hanoi, recursively with four parameters: every move is
# counted and folded into a checksum of its pegs.
import sys

N = int(sys.argv[1]) if len(sys.argv) > 1 else 10

moves = 0
check = 0


def hanoi(discs, source, target, spare):
    global moves, check
    if discs > 0:
        hanoi(discs - 1, source, spare, target)
        moves = moves + 1
        check = (check * 3 + source * 4 + target + discs) % 1000003
        hanoi(discs - 1, spare, target, source)


hanoi(N, 1, 3, 2)
print("checksum hanoi %d %d" % (moves, check))
