# A ball simulation: balls in a list of objects move and bounce off the
# walls of a box, each step through bounce(b).
import sys

N = int(sys.argv[1]) if len(sys.argv) > 1 else 10
COUNT = 1000
WIDTH = 100000
HEIGHT = 80000

seed = 42
bounces = 0


class Ball:
    __slots__ = ("x", "y", "vx", "vy")


def next_random(limit):
    """Park and Miller's minimal standard generator (Schrage's method)."""
    global seed
    hi = seed // 127773
    lo = seed % 127773
    seed = 16807 * lo - 2836 * hi
    if seed <= 0:
        seed = seed + 2147483647
    return seed % limit


def bounce(b):
    global bounces
    b.x = b.x + b.vx
    b.y = b.y + b.vy
    if b.x < 0:
        b.x = -b.x
        b.vx = -b.vx
        bounces = bounces + 1
    elif b.x >= WIDTH:
        b.x = 2 * (WIDTH - 1) - b.x
        b.vx = -b.vx
        bounces = bounces + 1
    if b.y < 0:
        b.y = -b.y
        b.vy = -b.vy
        bounces = bounces + 1
    elif b.y >= HEIGHT:
        b.y = 2 * (HEIGHT - 1) - b.y
        b.vy = -b.vy
        bounces = bounces + 1


def main():
    balls = []
    for i in range(COUNT):
        b = Ball()
        b.x = next_random(WIDTH)
        b.y = next_random(HEIGHT)
        b.vx = next_random(201) - 100
        b.vy = next_random(201) - 100
        balls.append(b)
    for step in range(N):
        for i in range(COUNT):
            bounce(balls[i])
    total = 0
    for i in range(COUNT):
        total = (total + balls[i].x * 3 + balls[i].y) % 1000003
    print("checksum balls %d %d" % (bounces, total))


main()
