# The Game of Life on a level's playfield: walls are the living cells.
# Every generation counts each cell's eight neighbours and writes the next
# generation back. The playfield comes from the level file's BODY chunk
# (row by row, two big-endian bytes per cell).
import struct
import sys

N = int(sys.argv[1]) if len(sys.argv) > 1 else 2
WALL = 1
EMPTY = 0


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


def main():
    field, fieldx, fieldy = read_field(sys.argv[2])
    next_gen = [[False] * fieldy for _ in range(fieldx)]
    # The starting pattern: walls where the level's cell number is a
    # multiple of three.
    for x in range(fieldx):
        for y in range(fieldy):
            if field[x][y] % 3 == 0:
                field[x][y] = WALL
            else:
                field[x][y] = EMPTY
    for gen in range(N):
        for x in range(fieldx):
            for y in range(fieldy):
                count = 0
                for dx in range(-1, 2):
                    for dy in range(-1, 2):
                        if dx != 0 or dy != 0:
                            nx, ny = x + dx, y + dy
                            if nx >= 0 and nx < fieldx and ny >= 0 and ny < fieldy:
                                if field[nx][ny] == WALL:
                                    count = count + 1
                if field[x][y] == WALL:
                    next_gen[x][y] = count == 2 or count == 3
                else:
                    next_gen[x][y] = count == 3
        for x in range(fieldx):
            for y in range(fieldy):
                if next_gen[x][y]:
                    field[x][y] = WALL
                else:
                    field[x][y] = EMPTY
    alive, total = 0, 0
    for x in range(fieldx):
        for y in range(fieldy):
            if field[x][y] == WALL:
                alive = alive + 1
                total = (total + x * 128 + y) % 1000003
    print("checksum life %d %d" % (alive, total))


main()
