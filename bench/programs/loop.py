# An integer loop adding to a global accumulator (32-bit, wrapping).
import sys

N = int(sys.argv[1]) if len(sys.argv) > 1 else 1000

acc = 0


def main():
    global acc
    for i in range(1, N + 1):
        acc = acc + i


main()
# The script's Integer wraps at 32 bits; the sum only adds, so wrapping
# once at the end gives the same value.
acc = (acc + 2147483648) % 4294967296 - 2147483648
print("checksum loop %d" % acc)
