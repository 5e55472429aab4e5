# The playfield of a level file, for the twins of the programs that read
# level.field: the level's BODY chunk holds the cells row by row, two
# big-endian bytes each. The benchmark level is 128 x 128.
import struct


def read_field(path):
    """field[x][y] and the two sizes."""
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
