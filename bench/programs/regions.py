# Connected regions of a level's playfield: cells belong together when
# their element numbers agree modulo 5 and they touch side by side. Every
# pass labels all regions with a flood fill that keeps its work in an
# explicit stack of cell positions. The playfield comes from the level
# file (level_field.py).
import sys

from level_field import read_field

N = int(sys.argv[1]) if len(sys.argv) > 1 else 2
CLASSES = 5

field, fieldx, fieldy = read_field(sys.argv[2])
mark = [[0] * 128 for _ in range(128)]
stack = [0] * 16384


def fill(x0, y0, lab):
    """Fills the region that holds (x0, y0) with the label; returns its size."""
    kind = field[x0][y0] % CLASSES
    top = 0
    stack[0] = x0 * 128 + y0
    mark[x0][y0] = lab
    size = 0
    while top >= 0:
        cell = stack[top]
        top = top - 1
        size = size + 1
        x, y = cell // 128, cell % 128
        if x > 0 and mark[x - 1][y] != lab and field[x - 1][y] % CLASSES == kind:
            mark[x - 1][y] = lab
            top = top + 1
            stack[top] = cell - 128
        if x < fieldx - 1 and mark[x + 1][y] != lab and field[x + 1][y] % CLASSES == kind:
            mark[x + 1][y] = lab
            top = top + 1
            stack[top] = cell + 128
        if y > 0 and mark[x][y - 1] != lab and field[x][y - 1] % CLASSES == kind:
            mark[x][y - 1] = lab
            top = top + 1
            stack[top] = cell - 1
        if y < fieldy - 1 and mark[x][y + 1] != lab and field[x][y + 1] % CLASSES == kind:
            mark[x][y + 1] = lab
            top = top + 1
            stack[top] = cell + 1
    return size


def main():
    lab, regions, largest = 0, 0, 0
    for pass_ in range(N):
        regions, largest = 0, 0
        for x in range(fieldx):
            for y in range(fieldy):
                if mark[x][y] <= lab:
                    regions = regions + 1
                    size = fill(x, y, lab + regions)
                    if size > largest:
                        largest = size
        lab = lab + regions
    print("checksum regions %d %d %d" % (regions, largest, lab))


main()
