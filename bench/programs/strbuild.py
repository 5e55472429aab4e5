# String building: one character appended at a time.
import sys

N = int(sys.argv[1]) if len(sys.argv) > 1 else 1000


def main():
    s = ""
    for i in range(1, N + 1):
        s += chr(97 + i % 26)
    total = 0
    for i in range(1, N // 1000 + 1):
        total += ord(s[i * 1000 - 1])
    print("checksum strbuild %d %d" % (len(s), total))


main()
