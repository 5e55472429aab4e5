# A firing table: shells fired at N speeds and 40 angles each, stepped in
# small time steps under gravity and an air drag that grows with the
# square of the speed, until they come down; for every speed the angle
# that carries furthest. Prints the steps taken, the sum of the best
# angles and the sum of the ranges in centimetres.
import math
import sys

N = int(sys.argv[1]) if len(sys.argv) > 1 else 10
GRAVITY = 9.81
DRAG = 0.0004
DT = 0.002
ANGLES = 40

steps = 0


def flight(speed, angle):
    global steps
    vx = speed * math.cos(angle)
    vy = speed * math.sin(angle)
    x = y = 0.0
    while True:
        v = math.sqrt(vx * vx + vy * vy)
        vx = vx - DRAG * v * vx * DT
        vy = vy - (GRAVITY + DRAG * v * vy) * DT
        x = x + vx * DT
        y = y + vy * DT
        steps += 1
        if y < 0.0:
            return x


angle_sum, total = 0, 0.0
for s in range(1, N + 1):
    speed = 50.0 + 250.0 * s / N
    best, best_angle = 0.0, 0
    for a in range(1, ANGLES + 1):
        r = flight(speed, a * 2.0 * math.pi / 180.0)
        if r > best:
            best, best_angle = r, a
    angle_sum += best_angle
    total += best
print("checksum ballistics %d %d %d" % (steps, angle_sum, math.floor(total * 100 + 0.5)))
