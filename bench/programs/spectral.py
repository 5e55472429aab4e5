# The spectral norm of the infinite matrix A(i, j) = 1 / ((i + j)(i + j + 1)
# / 2 + i + 1), truncated to N x N: ten rounds of the power method.
import math
import sys

N = int(sys.argv[1]) if len(sys.argv) > 1 else 20


def a(i, j):
    return 1.0 / ((i + j) * (i + j + 1) // 2 + i + 1)


def multiply_av(v, av):
    for i in range(N):
        total = 0.0
        for j in range(N):
            total = total + a(i, j) * v[j]
        av[i] = total


def multiply_atv(v, atv):
    for i in range(N):
        total = 0.0
        for j in range(N):
            total = total + a(j, i) * v[j]
        atv[i] = total


def multiply_atav(v, w, atav):
    multiply_av(v, w)
    multiply_atv(w, atav)


def main():
    u = [1.0] * N
    v = [0.0] * N
    w = [0.0] * N
    for _ in range(10):
        multiply_atav(u, w, v)
        multiply_atav(v, w, u)
    vbv, vv = 0.0, 0.0
    for i in range(N):
        vbv = vbv + u[i] * v[i]
        vv = vv + v[i] * v[i]
    print("checksum spectral %d" % math.floor(math.sqrt(vbv / vv) * 1000000000 + 0.5))


main()
