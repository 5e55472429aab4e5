# try/except inside a loop: generated tokens, some of them malformed, are
# read with int; values out of range raise an exception of the program's
# own. Both kinds are caught and counted in the loop.
import sys

N = int(sys.argv[1]) if len(sys.argv) > 1 else 1000
LIMIT = 90000

seed = 99


class TooLarge(Exception):
    pass


def next_random(limit):
    """Park and Miller's minimal standard generator (Schrage's method)."""
    global seed
    hi = seed // 127773
    lo = seed % 127773
    seed = 16807 * lo - 2836 * hi
    if seed <= 0:
        seed = seed + 2147483647
    return seed % limit


def read_value(token):
    value = int(token)
    if value > LIMIT:
        raise TooLarge("too large: " + token)
    return value


def main():
    total, malformed, too_large = 0, 0, 0
    for _ in range(N):
        token = str(next_random(100000))
        if next_random(8) == 0:
            token = token + "k"
        try:
            total = (total + read_value(token)) % 1000003
        except TooLarge:
            too_large = too_large + 1
        except ValueError:
            malformed = malformed + 1
    print("checksum tryloop %d %d %d" % (total, malformed, too_large))


main()
