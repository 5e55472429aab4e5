# Recursive quicksort of a list of random numbers; elements are exchanged
# by tuple assignment.
import sys

N = int(sys.argv[1]) if len(sys.argv) > 1 else 1000

seed = 1


def next_random(limit):
    """Park and Miller's minimal standard generator (Schrage's method)."""
    global seed
    hi = seed // 127773
    lo = seed % 127773
    seed = 16807 * lo - 2836 * hi
    if seed <= 0:
        seed = seed + 2147483647
    return seed % limit


def quick_sort(data, lo, hi):
    i, j = lo, hi
    pivot = data[(lo + hi) // 2]
    while True:
        while data[i] < pivot:
            i = i + 1
        while data[j] > pivot:
            j = j - 1
        if i <= j:
            data[i], data[j] = data[j], data[i]
            i = i + 1
            j = j - 1
        if i > j:
            break
    if lo < j:
        quick_sort(data, lo, j)
    if i < hi:
        quick_sort(data, i, hi)


def main():
    data = [next_random(1000000) for _ in range(N)]
    quick_sort(data, 0, N - 1)
    is_sorted, total = True, 0
    for i in range(N):
        if i > 0 and data[i - 1] > data[i]:
            is_sorted = False
        total = (total + data[i] % 1000 * (i % 7)) % 1000003
    if is_sorted:
        print("checksum quicksort sorted %d %d" % (data[N // 2], total))
    else:
        print("checksum quicksort unsorted")


main()
