# Scans a level's playfield: every pass adds up all cells and counts one
# element. The playfield comes from the level file's BODY chunk (row by
# row, two big-endian bytes per cell); the benchmark level is 128 x 128.
import struct
import sys

N = int(sys.argv[1]) if len(sys.argv) > 1 else 10
TARGET = 12
SIZE = 128


def read_field(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[0:4] != b"QRX1" or data[8:12] != b"CAVE":
        raise SystemExit("not a level file")
    pos, body = 12, None
    while pos + 8 <= len(data):
        name = data[pos:pos + 4]
        (size,) = struct.unpack(">I", data[pos + 4:pos + 8])
        if name == b"BODY":
            body = pos + 8
        pos += 8 + size
    if body is None:
        raise SystemExit("no BODY chunk")
    field = [[0] * SIZE for _ in range(SIZE)]
    for y in range(SIZE):
        for x in range(SIZE):
            (field[x][y],) = struct.unpack(">H", data[body + 2 * (y * SIZE + x):body + 2 * (y * SIZE + x) + 2])
    return field


def main():
    field = read_field(sys.argv[2])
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
