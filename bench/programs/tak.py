# Takeuchi's function: deep recursion with three parameters, called for a
# range of first arguments.
import sys

N = int(sys.argv[1]) if len(sys.argv) > 1 else 2


def tak(x, y, z):
    if y < x:
        return tak(tak(x - 1, y, z), tak(y - 1, z, x), tak(z - 1, x, y))
    else:
        return z


def main():
    total = 0
    for i in range(1, N + 1):
        total = (total * 7 + tak(12 + i % 7, 8 + i % 5, 4)) % 1000003
    print("checksum tak %d" % total)


main()
