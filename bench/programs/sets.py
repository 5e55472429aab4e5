# Sets of twelve colours as bit masks: random pairs of colour palettes are
# joined, intersected and subtracted, compared, and their members counted
# one test at a time.
import sys

N = int(sys.argv[1]) if len(sys.argv) > 1 else 1000
COLOR_COUNT = 12
PALETTE_COUNT = 8

BLACK, WHITE, RED, GREEN, BLUE, CYAN, MAGENTA, YELLOW, ORANGE, PURPLE, BROWN, GREY = range(12)

seed = 11


def colours(*members):
    s = 0
    for c in members:
        s = s | (1 << c)
    return s


def next_random(limit):
    """Park and Miller's minimal standard generator (Schrage's method)."""
    global seed
    hi = seed // 127773
    lo = seed % 127773
    seed = 16807 * lo - 2836 * hi
    if seed <= 0:
        seed = seed + 2147483647
    return seed % limit


def count_of(s):
    count = 0
    for c in range(COLOR_COUNT):
        if s & (1 << c):
            count = count + 1
    return count


def main():
    palettes = [
        colours(BLACK, WHITE),
        colours(RED, GREEN, BLUE),
        colours(CYAN, MAGENTA, YELLOW, BLACK),
        colours(RED, ORANGE, YELLOW, BROWN),
        colours(BLUE, PURPLE, GREY, WHITE),
        colours(),
        colours(GREEN, BROWN, GREY, ORANGE, RED),
        colours(BLACK, WHITE, RED, GREEN, BLUE, CYAN, MAGENTA, YELLOW, ORANGE, PURPLE, BROWN, GREY),
    ]
    red_set, red_grey = colours(RED), colours(RED, GREY)
    equal, subsets, total = 0, 0, 0
    for _ in range(N):
        a = palettes[next_random(PALETTE_COUNT)]
        b = palettes[next_random(PALETTE_COUNT)]
        if next_random(2) == 0:
            a = a & ~red_set
        else:
            b = b | red_grey
        both = a & b
        either = a | b
        only_a = a & ~b
        if either == a:
            subsets = subsets + 1
        if a == b:
            equal = equal + 1
        total = (total * 3 + count_of(both) * 100 + count_of(either) * 10 + count_of(only_a)) % 1000003
    print("checksum sets %d %d %d" % (equal, subsets, total))


main()
