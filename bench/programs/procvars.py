# Functions as values: a list of functions is called by index in a loop,
# and a fold function takes the function to apply as a parameter.
import sys

N = int(sys.argv[1]) if len(sys.argv) > 1 else 1000


def add_mod(a, b):
    return (a + b) % 1000003


def mul_mod(a, b):
    return (a % 1000) * (b % 1000) % 1000003


def max_of(a, b):
    if a > b:
        return a
    else:
        return b


def mix(a, b):
    return (a * 31 + b) % 65521


def fold(op, start, count):
    result = start
    for i in range(1, count + 1):
        result = op(result, i)
    return result


def main():
    ops = [add_mod, mul_mod, max_of, mix]
    acc = 1
    for i in range(1, N + 1):
        acc = ops[i % 4](acc, i)
    folded = 0
    for i in range(4):
        folded = (folded * 7 + fold(ops[i], i + 1, N // 4)) % 1000003
    print("checksum procvars %d %d" % (acc, folded))


main()
