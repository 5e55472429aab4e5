# Money in fixed point (ten-thousandths, as integers): a hundred accounts
# get a random deposit or withdrawal every day and a daily interest,
# rounded to the four decimals; the turnover is summed in cents.
import sys

N = int(sys.argv[1]) if len(sys.argv) > 1 else 10
ACCOUNTS = 100
UNIT = 10000  # one currency unit in ten-thousandths

seed = 5


def next_random(limit):
    """Park and Miller's minimal standard generator (Schrage's method)."""
    global seed
    hi = seed // 127773
    lo = seed % 127773
    seed = 16807 * lo - 2836 * hi
    if seed <= 0:
        seed = seed + 2147483647
    return seed % limit


def round_div(m, d):
    """m / d for m >= 0, rounded to the nearest integer, ties to even."""
    q, r = divmod(m, d)
    if 2 * r > d or (2 * r == d and q % 2 == 1):
        q = q + 1
    return q


def main():
    rate = 1  # 0.0001
    balance = [(1000 + i) * UNIT for i in range(ACCOUNTS)]
    refused, turnover = 0, 0
    for day in range(N):
        for i in range(ACCOUNTS):
            amount = next_random(10000) * UNIT // 100
            if next_random(2) == 0:
                balance[i] = balance[i] + amount
            elif balance[i] >= amount:
                balance[i] = balance[i] - amount
            else:
                refused = refused + 1
            balance[i] = balance[i] + round_div(balance[i] * rate, UNIT)
            turnover = turnover + amount // 100
    total, richest = 0, 0
    for i in range(ACCOUNTS):
        total = total + balance[i]
        if balance[i] > richest:
            richest = balance[i]
    print("checksum currency %d %d %d %d" % (refused, turnover, round_div(total, UNIT), round_div(richest, 100)))


main()
