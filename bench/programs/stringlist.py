# A list of generated words: added one by one, sorted, then searched by
# bisection for as many other generated words.
import bisect
import sys

N = int(sys.argv[1]) if len(sys.argv) > 1 else 1000

seed = 7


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
    word = ""
    for _ in range(4):
        word = word + chr(ord("A") + next_random(12))
    return word


def main():
    words = []
    for _ in range(N):
        words.append(random_word())
    words.sort()
    found = 0
    for _ in range(N):
        w = random_word()
        k = bisect.bisect_left(words, w)
        if k < len(words) and words[k] == w:
            found = found + 1
    total = 0
    for i in range(len(words)):
        if i % 97 == 0:
            total = (total * 31 + ord(words[i][0]) * 7 + ord(words[i][3])) % 1000003
    print("checksum stringlist %d %d %s %s %d" % (len(words), found, words[0], words[-1], total))


main()
