# Dynamically typed values: a list holding integers, floats and strings is
# updated in place by the kind each one holds, then summed by kind.
import sys

N = int(sys.argv[1]) if len(sys.argv) > 1 else 10
COUNT = 1000


def main():
    values = []
    for i in range(COUNT):
        kind = i % 3
        if kind == 0:
            values.append(i)
        elif kind == 1:
            values.append(i + 0.5)
        else:
            values.append("v" + str(i % 10))
    for pass_ in range(1, N + 1):
        for i in range(COUNT):
            v = values[i]
            if isinstance(v, int):
                values[i] = (v * 3 + pass_) % 10007
            elif isinstance(v, float):
                values[i] = v / 2 + pass_
            elif isinstance(v, str):
                if len(v) < 8:
                    values[i] = v + "x"
                else:
                    values[i] = "v" + str(pass_ % 10)
    ints, floats, str_len = 0, 0.0, 0
    for v in values:
        if isinstance(v, int):
            ints = ints + v
        elif isinstance(v, float):
            floats = floats + v
        elif isinstance(v, str):
            str_len = str_len + len(v)
    print("checksum variants %d %d %d" % (ints, int(floats * 10), str_len))


main()
