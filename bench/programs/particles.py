# Particles in a list of objects with nested objects: every step reads
# fields of the particle and of its neighbour in expressions and writes
# the results back (positions wrap around a square).
import sys

N = int(sys.argv[1]) if len(sys.argv) > 1 else 10
COUNT = 500
SIDE = 65536


class Vec:
    __slots__ = ("x", "y")

    def __init__(self, x, y):
        self.x = x
        self.y = y


class Particle:
    __slots__ = ("pos", "vel", "mass", "energy")

    def __init__(self, i):
        self.pos = Vec((i * 7919) % SIDE, (i * 104729) % SIDE)
        self.vel = Vec(i % 13, i % 17)
        self.mass = 1 + i % 5
        self.energy = 0


def advance(p):
    for i in range(COUNT):
        k = (i + 1) % COUNT
        p[i].vel.x = (p[i].vel.x * p[i].mass + p[k].vel.y + 1) % 64
        p[i].vel.y = (p[i].vel.y + p[k].mass * 3 + p[i].pos.x % 7) % 64
        p[i].pos.x = (p[i].pos.x + p[i].vel.x) % SIDE
        p[i].pos.y = (p[i].pos.y + p[i].vel.y) % SIDE
        p[i].energy = (p[i].energy + p[i].mass * (p[i].vel.x * p[i].vel.x + p[i].vel.y * p[i].vel.y)) % 1000003


def main():
    p = [Particle(i) for i in range(COUNT)]
    for _ in range(N):
        advance(p)
    total = 0
    for i in range(COUNT):
        total = (total + p[i].pos.x + p[i].pos.y * 3 + p[i].energy) % 1000003
    print("checksum particles %d" % total)


main()
