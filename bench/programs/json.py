# A small JSON-like parser: a text of nested arrays and objects with
# numbers and strings is built once, then parsed again and again by
# recursive descent over its characters; the parse yields a checksum of
# the values and the number of keys.
import sys

N = int(sys.argv[1]) if len(sys.argv) > 1 else 10
ITEMS = 200


class Parser:
    def __init__(self, text):
        self.text = text
        self.pos = 0
        self.keys = 0

    def skip_blanks(self):
        while self.pos < len(self.text) and self.text[self.pos] == " ":
            self.pos = self.pos + 1

    def parse_number(self):
        start = self.pos
        while self.pos < len(self.text) and self.text[self.pos] >= "0" and self.text[self.pos] <= "9":
            self.pos = self.pos + 1
        return int(self.text[start:self.pos])

    def parse_string(self):
        self.pos = self.pos + 1  # the opening quote
        start = self.pos
        while self.text[self.pos] != '"':
            self.pos = self.pos + 1
        s = self.text[start:self.pos]
        self.pos = self.pos + 1
        return s

    def parse_value(self):
        self.skip_blanks()
        c = self.text[self.pos]
        if c == "[":
            result = 1
            self.pos = self.pos + 1
            self.skip_blanks()
            if self.text[self.pos] == "]":
                self.pos = self.pos + 1
            else:
                while True:
                    result = (result * 3 + self.parse_value()) % 1000003
                    self.skip_blanks()
                    self.pos = self.pos + 1  # the comma or the closing bracket
                    if self.text[self.pos - 1] == "]":
                        break
        elif c == "{":
            result = 2
            self.pos = self.pos + 1
            self.skip_blanks()
            if self.text[self.pos] == "}":
                self.pos = self.pos + 1
            else:
                while True:
                    self.skip_blanks()
                    name = self.parse_string()
                    self.keys = self.keys + 1
                    self.skip_blanks()
                    self.pos = self.pos + 1  # the colon
                    result = (result * 5 + len(name) + self.parse_value()) % 1000003
                    self.skip_blanks()
                    self.pos = self.pos + 1  # the comma or the closing brace
                    if self.text[self.pos - 1] == "}":
                        break
        elif c == '"':
            result = len(self.parse_string())
        else:
            result = self.parse_number()
        return result


def item(i):
    return ('{"id": ' + str(i) + ', "name": "item' + str(i % 17) + '", "tags": ["a", "bc", "def"], ' +
            '"size": {"w": ' + str(i % 23) + ', "h": ' + str(i % 31) + '}, "list": [1, 22, 333, ' +
            str(i * 7 % 1000) + '], "empty": []}')


def main():
    text = "["
    for i in range(1, ITEMS + 1):
        if i > 1:
            text = text + ", "
        text = text + item(i)
    text = text + "]"
    parser = Parser(text)
    total = 0
    for pass_ in range(1, N + 1):
        parser.pos = 0
        parser.keys = 0
        total = (total + parser.parse_value() + pass_) % 1000003
    print("checksum json %d %d %d" % (len(text), parser.keys, total))


main()
