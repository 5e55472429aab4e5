# Splitting a text: a long line of comma-separated numbers is built, then
# taken apart again and again with find and slices (the rest of the text
# cut off each time), each piece read back with int.
import sys

N = int(sys.argv[1]) if len(sys.argv) > 1 else 10
COUNT = 2000


def sum_of_list(text):
    total = 0
    p = text.find(",")
    while p >= 0:
        total = (total + int(text[:p])) % 1000003
        text = text[p + 1:]
        p = text.find(",")
    if text != "":
        total = (total + int(text)) % 1000003
    return total


def main():
    text = ""
    for i in range(1, COUNT + 1):
        if i > 1:
            text = text + ","
        text = text + str(i * i % 99991)
    total = 0
    for pass_ in range(1, N + 1):
        total = (total + sum_of_list(text) + pass_) % 1000003
    print("checksum strsplit %d %d" % (len(text), total))


main()
