# A binary search tree in an array pool of records: random keys are
# inserted by walking down from the root, looked up again, and the tree's
# depth and key sum are taken recursively.
import sys

N = int(sys.argv[1]) if len(sys.argv) > 1 else 1000
NO_NODE = -1

seed = 17


class TreeNode:
    __slots__ = ("key", "left", "right")

    def __init__(self, key):
        self.key = key
        self.left = NO_NODE
        self.right = NO_NODE


def next_random(limit):
    """Park and Miller's minimal standard generator (Schrage's method)."""
    global seed
    hi = seed // 127773
    lo = seed % 127773
    seed = 16807 * lo - 2836 * hi
    if seed <= 0:
        seed = seed + 2147483647
    return seed % limit


class Tree:
    def __init__(self):
        self.nodes = []
        self.root = NO_NODE

    def new_node(self, key):
        self.nodes.append(TreeNode(key))
        return len(self.nodes) - 1

    def insert(self, key):
        """Inserts the key unless the tree has it; true when it was added."""
        nodes = self.nodes
        if self.root == NO_NODE:
            self.root = self.new_node(key)
            return True
        node = self.root
        while nodes[node].key != key:
            if key < nodes[node].key:
                if nodes[node].left == NO_NODE:
                    nodes[node].left = self.new_node(key)
                    return True
                node = nodes[node].left
            else:
                if nodes[node].right == NO_NODE:
                    nodes[node].right = self.new_node(key)
                    return True
                node = nodes[node].right
        return False

    def contains(self, key):
        nodes = self.nodes
        node = self.root
        while node != NO_NODE and nodes[node].key != key:
            if key < nodes[node].key:
                node = nodes[node].left
            else:
                node = nodes[node].right
        return node != NO_NODE

    def depth(self, node):
        if node == NO_NODE:
            return 0
        l, r = self.depth(self.nodes[node].left), self.depth(self.nodes[node].right)
        if l > r:
            return l + 1
        return r + 1

    def key_sum(self, node, level):
        if node == NO_NODE:
            return 0
        n = self.nodes[node]
        return (n.key % 1000 * level + self.key_sum(n.left, level + 1) + self.key_sum(n.right, level + 1)) % 1000003


def main():
    tree = Tree()
    added, hits = 0, 0
    for _ in range(N):
        if tree.insert(next_random(1000000)):
            added = added + 1
    for _ in range(N):
        if tree.contains(next_random(1000000)):
            hits = hits + 1
    print("checksum bst %d %d %d %d" % (added, hits, tree.depth(tree.root), tree.key_sum(tree.root, 1)))


main()
