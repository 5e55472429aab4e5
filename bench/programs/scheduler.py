# A task scheduler: tasks of three kinds wait in a table of records; every
# tick the ready task of the highest priority runs for its kind's time
# slice, the others age, and each finished task is replaced by a new one.
import sys

N = int(sys.argv[1]) if len(sys.argv) > 1 else 1000
TASK_COUNT = 32
COMPUTE, INPUT, OUTPUT = 0, 1, 2

seed = 123
next_id = 0


class Task:
    __slots__ = ("id", "priority", "remaining", "waited", "kind")


def next_random(limit):
    """Park and Miller's minimal standard generator (Schrage's method)."""
    global seed
    hi = seed // 127773
    lo = seed % 127773
    seed = 16807 * lo - 2836 * hi
    if seed <= 0:
        seed = seed + 2147483647
    return seed % limit


def new_task(t):
    global next_id
    t.id = next_id
    next_id = next_id + 1
    t.priority = next_random(10)
    t.remaining = 1 + next_random(50)
    t.waited = 0
    t.kind = next_random(3)  # COMPUTE, INPUT or OUTPUT


def pick_task(tasks):
    best = 0
    for i in range(1, TASK_COUNT):
        if tasks[i].priority > tasks[best].priority or \
           (tasks[i].priority == tasks[best].priority and tasks[i].waited > tasks[best].waited):
            best = i
    return best


def main():
    tasks = []
    for i in range(TASK_COUNT):
        t = Task()
        new_task(t)
        tasks.append(t)
    finished, total_wait, order = 0, 0, 0
    for _ in range(N):
        current = pick_task(tasks)
        task = tasks[current]
        if task.kind == COMPUTE:
            time_slice = 8
        elif task.kind == INPUT:
            time_slice = 2
        else:
            time_slice = 4
        if time_slice > task.remaining:
            time_slice = task.remaining
        task.remaining = task.remaining - time_slice
        task.waited = 0
        if task.priority > 0:
            task.priority = task.priority - 1
        for i in range(TASK_COUNT):
            if i != current:
                tasks[i].waited = tasks[i].waited + time_slice
                if tasks[i].waited % 16 == 0:
                    tasks[i].priority = tasks[i].priority + 1
        if task.remaining == 0:
            finished = finished + 1
            total_wait = (total_wait + task.id % 100 * time_slice) % 1000003
            order = (order * 31 + task.id) % 1000003
            new_task(task)
    print("checksum scheduler %d %d %d %d" % (finished, next_id, total_wait, order))


main()
