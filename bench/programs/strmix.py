# String routines on generated words: each word is built from random
# letters, upper-cased, compared with the greatest word so far, searched
# with find, changed by inserting and deleting characters, and cut with
# slices.
import sys

N = int(sys.argv[1]) if len(sys.argv) > 1 else 1000

seed = 2024


def next_random(limit):
    """Park and Miller's minimal standard generator (Schrage's method)."""
    global seed
    hi = seed // 127773
    lo = seed % 127773
    seed = 16807 * lo - 2836 * hi
    if seed <= 0:
        seed = seed + 2147483647
    return seed % limit


def random_word():
    length = 3 + next_random(8)
    word = ""
    for _ in range(length):
        word = word + chr(ord("a") + next_random(26))
    return word


def main():
    best, shortest = "", "ZZZZZZZZZZZZ"
    found, total = 0, 0
    for i in range(1, N + 1):
        w = random_word()
        u = w.upper()
        if u > best:
            best = u
        if len(u) < len(shortest) or (len(u) == len(shortest) and u < shortest):
            shortest = u
        p = u.find("E")
        if p >= 0:
            found = found + 1
            u = u[:p] + "-" + u[p:]
            u = u[1:]
        u = u[1:len(u) - 1] + str(i % 10)
        total = (total * 31 + len(u) + ord(u[0])) % 1000003
    print("checksum strmix %s %s %d %d" % (best, shortest, found, total))


main()
