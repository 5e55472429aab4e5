# Integer expressions of several shapes in a function's loop: sums and
# products with remainders, a hash with bit operations, a quotient of a
# product, a remainder chain and a branch on two running values.
import sys

N = int(sys.argv[1]) if len(sys.argv) > 1 else 1000


def mix(n):
    s, t, u, v, w = 0, 1, 0, 7, 0
    for i in range(1, n + 1):
        j = i % 1000
        s = (s + i * 3 + i % 7) % 1000003
        t = (t * 31 + (j ^ (j >> 3))) & 65535
        u = u + (j + v) * (j + 2 * v) // 13 - u // 5
        v = (v * 5 + j) % 997 + 1
        if s > t:
            w = (w + s - t) % 65521
        else:
            w = (w + t - s) % 65521
    return (s + t + u + v + w) % 1000003


print("checksum arith %d" % mix(N))
