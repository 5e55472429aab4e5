# Recursive calls: the naive Fibonacci function.
import sys

N = int(sys.argv[1]) if len(sys.argv) > 1 else 20


def fib(n):
    if n < 2:
        return n
    return fib(n - 1) + fib(n - 2)


print("checksum fib %d" % fib(N))
