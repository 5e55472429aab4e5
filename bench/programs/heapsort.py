# Heap sort of a list of random numbers passed to its functions; elements
# are exchanged by tuple assignment.
import sys

N = int(sys.argv[1]) if len(sys.argv) > 1 else 1000

seed = 3


def next_random(limit):
    """Park and Miller's minimal standard generator (Schrage's method)."""
    global seed
    hi = seed // 127773
    lo = seed % 127773
    seed = 16807 * lo - 2836 * hi
    if seed <= 0:
        seed = seed + 2147483647
    return seed % limit


def sift_down(a, root, last):
    """Moves a[root] down until both its children are smaller."""
    done = False
    while root * 2 + 1 <= last and not done:
        child = root * 2 + 1
        if child < last and a[child] < a[child + 1]:
            child = child + 1
        if a[root] < a[child]:
            a[root], a[child] = a[child], a[root]
            root = child
        else:
            done = True


def heap_sort(a, count):
    for i in range((count - 2) // 2, -1, -1):
        sift_down(a, i, count - 1)
    for i in range(count - 1, 0, -1):
        a[0], a[i] = a[i], a[0]
        sift_down(a, 0, i - 1)


def main():
    data = [next_random(1000000) for _ in range(N)]
    heap_sort(data, N)
    is_sorted, total = True, 0
    for i in range(N):
        if i > 0 and data[i - 1] > data[i]:
            is_sorted = False
        total = (total + data[i] % 1000 * (i % 7)) % 1000003
    if is_sorted:
        print("checksum heapsort sorted %d %d" % (data[N // 2], total))
    else:
        print("checksum heapsort unsorted")


main()
