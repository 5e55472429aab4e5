# The Game of Life on a level's playfield: walls are the living cells.
# Every generation counts each cell's eight neighbours and writes the next
# generation back. The playfield comes from the level file
# (level_field.py).
import sys

from level_field import read_field

N = int(sys.argv[1]) if len(sys.argv) > 1 else 2
WALL = 1
EMPTY = 0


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
