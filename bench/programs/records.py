# Record-array updates: points moving by their velocity, step after step.
import sys

N = int(sys.argv[1]) if len(sys.argv) > 1 else 10
COUNT = 1000


class Point:
    __slots__ = ("x", "vx")

    def __init__(self, x, vx):
        self.x = x
        self.vx = vx


def main():
    a = [Point(i, i % 7 - 3) for i in range(COUNT)]
    for step in range(N):
        for i in range(COUNT):
            a[i].x = a[i].x + a[i].vx
    total = 0
    for i in range(COUNT):
        total = total + a[i].x
    print("checksum records %d" % total)


main()
