# A sorted linked list in an array pool of records: random values from a
# window that rises step by step are inserted in order by walking the
# list, the smallest is taken off the front whenever the list is full, and
# freed nodes are reused from a free list.
import sys

N = int(sys.argv[1]) if len(sys.argv) > 1 else 1000
POOL_SIZE = 256
NO_NODE = -1

seed = 31


class Node:
    __slots__ = ("value", "next")

    def __init__(self, value, next_):
        self.value = value
        self.next = next_


class SortedList:
    def __init__(self):
        self.pool = [Node(0, i + 1) for i in range(POOL_SIZE)]
        self.pool[POOL_SIZE - 1].next = NO_NODE
        self.head = NO_NODE
        self.free = 0
        self.size = 0

    def insert(self, value):
        pool = self.pool
        node = self.free
        self.free = pool[node].next
        pool[node].value = value
        prev, cur = NO_NODE, self.head
        while cur != NO_NODE and pool[cur].value < value:
            prev = cur
            cur = pool[cur].next
        pool[node].next = cur
        if prev == NO_NODE:
            self.head = node
        else:
            pool[prev].next = node
        self.size = self.size + 1

    def take_first(self):
        pool = self.pool
        node = self.head
        value = pool[node].value
        self.head = pool[node].next
        pool[node].next = self.free
        self.free = node
        self.size = self.size - 1
        return value


def next_random(limit):
    """Park and Miller's minimal standard generator (Schrage's method)."""
    global seed
    hi = seed // 127773
    lo = seed % 127773
    seed = 16807 * lo - 2836 * hi
    if seed <= 0:
        seed = seed + 2147483647
    return seed % limit


def main():
    lst = SortedList()
    total = 0
    for i in range(1, N + 1):
        if lst.size == POOL_SIZE:
            total = (total * 3 + lst.take_first()) % 1000003
        lst.insert(i + next_random(100))
    cur = lst.head
    while cur != NO_NODE:
        total = (total + lst.pool[cur].value) % 1000003
        cur = lst.pool[cur].next
    print("checksum linkedlist %d %d" % (lst.size, total))


main()
