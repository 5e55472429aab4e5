# The Mandelbrot set: the escape iterations of every point of an N x N
# grid over the plane from -1.5 - i to 0.5 + i, at most 50 each.
import sys

N = int(sys.argv[1]) if len(sys.argv) > 1 else 50
MAX_ITER = 50


def iterations(cr, ci):
    zr, zi = 0.0, 0.0
    n = 0
    escaped = False
    while not escaped and n < MAX_ITER:
        t = zr * zr - zi * zi + cr
        zi = 2 * zr * zi + ci
        zr = t
        if zr * zr + zi * zi > 4.0:
            escaped = True
        n = n + 1
    return n


def main():
    inside, total = 0, 0
    for y in range(N):
        ci = 2.0 * y / N - 1.0
        for x in range(N):
            cr = 2.0 * x / N - 1.5
            it = iterations(cr, ci)
            if it == MAX_ITER:
                inside = inside + 1
            total = total + it
    print("checksum mandel %d %d" % (inside, total))


main()
