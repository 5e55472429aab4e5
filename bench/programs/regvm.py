# An interpreter loop: a register machine whose program is an array of
# opcodes with three operands each, run by an if-chain on the opcode. The
# program sums j * j % 7 + (1000 - j) // 7 over j = i % 1000 for i
# below the limit.
import sys

N = int(sys.argv[1]) if len(sys.argv) > 1 else 1000

OP_LOAD = 0        # r[a] = b
OP_ADD = 1         # r[a] = r[b] + r[c]
OP_SUB = 2         # r[a] = r[b] - r[c]
OP_MUL = 3         # r[a] = r[b] * r[c]
OP_DIV = 4         # r[a] = r[b] // r[c]
OP_MOD = 5         # r[a] = r[b] % r[c]
OP_ADD_I = 6       # r[a] = r[b] + c
OP_JUMP_LESS = 7   # if r[a] < r[b]: pc = c
OP_HALT = 8

code = []
r = [0] * 8


def emit(op, a, b, c):
    code.extend((op, a, b, c))


def run():
    pc, steps = 0, 0
    running = True
    while running:
        op = code[pc * 4]
        a = code[pc * 4 + 1]
        b = code[pc * 4 + 2]
        c = code[pc * 4 + 3]
        pc = pc + 1
        steps = steps + 1
        if op == OP_LOAD:
            r[a] = b
        elif op == OP_ADD:
            r[a] = r[b] + r[c]
        elif op == OP_SUB:
            r[a] = r[b] - r[c]
        elif op == OP_MUL:
            r[a] = r[b] * r[c]
        elif op == OP_DIV:
            r[a] = r[b] // r[c]
        elif op == OP_MOD:
            r[a] = r[b] % r[c]
        elif op == OP_ADD_I:
            r[a] = r[b] + c
        elif op == OP_JUMP_LESS:
            if r[a] < r[b]:
                pc = c
        elif op == OP_HALT:
            running = False
    return steps


def main():
    emit(OP_LOAD, 0, 0, 0)         # sum
    emit(OP_LOAD, 1, 0, 0)         # i
    emit(OP_LOAD, 2, N, 0)         # limit
    emit(OP_LOAD, 3, 1000, 0)
    emit(OP_LOAD, 4, 7, 0)
    emit(OP_LOAD, 7, 1000003, 0)
    emit(OP_MOD, 5, 1, 3)          # loop: j = i % 1000
    emit(OP_MUL, 6, 5, 5)
    emit(OP_MOD, 6, 6, 4)
    emit(OP_ADD, 0, 0, 6)          # sum = sum + j * j % 7
    emit(OP_SUB, 6, 3, 5)
    emit(OP_DIV, 6, 6, 4)
    emit(OP_ADD, 0, 0, 6)          # sum = sum + (1000 - j) // 7
    emit(OP_MOD, 0, 0, 7)
    emit(OP_ADD_I, 1, 1, 1)
    emit(OP_JUMP_LESS, 1, 2, 6)
    emit(OP_HALT, 0, 0, 0)
    steps = run()
    print("checksum regvm %d %d %d" % (steps, r[0], r[6]))


main()
