# Connected regions of a level's playfield: cells belong together when
# their element numbers agree modulo 5 and they touch side by side. Every
# pass labels all regions with a flood fill that keeps its work in an
# explicit stack of cell positions. The playfield comes from the level
# file's BODY chunk (row by row, two big-endian bytes per cell).
import struct
import sys

N = int(sys.argv[1]) if len(sys.argv) > 1 else 2
CLASSES = 5


def read_field(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[0:4] != b"QRX1" or data[8:12] != b"CAVE":
        raise SystemExit("not a level file")
    pos, body = 12, None
    while pos + 8 <= len(data):
        (size,) = struct.unpack(">I", data[pos + 4:pos + 8])
        if data[pos:pos + 4] == b"BODY":
            body = pos + 8
        pos += 8 + size
    if body is None:
        raise SystemExit("no BODY chunk")
    field = [[0] * 128 for _ in range(128)]
    for y in range(128):
        for x in range(128):
            (field[x][y],) = struct.unpack(">H", data[body + 2 * (y * 128 + x):body + 2 * (y * 128 + x) + 2])
    return field, 128, 128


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
