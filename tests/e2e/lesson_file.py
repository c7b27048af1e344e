"""Lesson files for the end-to-end tests: block chains of tutorial records, written byte by byte
(the lessons that ship are made by the recorder; these only give the tests something to play)."""
import struct


class Lesson:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.blocks = []

    def add(self, code, payload=b""):
        self.blocks.append((code, bytes(payload)))
        return self

    def pointer(self, message, x, y):
        return self.add(2, struct.pack("<II", message, (x & 0xFFFF) | (y & 0xFFFF) << 16))

    def colours(self, foreground, background):
        return self.add(7, struct.pack("<II", foreground, background))

    def new_layer(self):
        return self.add(24, b"\0")

    def placed_image(self, x, y, w, h, bgr):
        """A 24-bit picture of one colour (blue, green, red), cut into continuation blocks."""
        row = bytes(bgr) * w
        row += b"\0" * ((-len(row)) % 4)
        data = row * h
        self.add(34, struct.pack("<iiiiHH", x, y, w, h, 24, 0))
        for i in range(0, len(data), 65500):
            self.add(35, data[i:i + 65500])
        return self

    def write(self, path):
        out = bytearray(struct.pack("<HHHHI", self.width, self.height, 0x2888, 0, 0))
        previous, last = 0, 0
        for code, payload in self.blocks:
            last = len(out)
            length = len(payload) + 6
            out += struct.pack("<BBHH", code, 0, length, previous) + payload
            previous = length
        struct.pack_into("<I", out, 8, last)
        with open(path, "wb") as f:
            f.write(out)


def read_strokes(path):
    """The paper size of a lesson file and its strokes: the pointer positions of each press to its
    release, in the order they were recorded."""
    with open(path, "rb") as f:
        data = f.read()
    width, height = struct.unpack_from("<HH", data, 0)
    strokes, current, pos = [], None, 12
    while pos + 6 <= len(data):
        code, _, length, _ = struct.unpack_from("<BBHH", data, pos)
        if length < 6:
            break
        if code == 2 and length >= 14:
            message, word = struct.unpack_from("<II", data, pos + 6)
            x, y = word & 0xFFFF, word >> 16
            x, y = x - 0x10000 if x >= 0x8000 else x, y - 0x10000 if y >= 0x8000 else y
            if message == 0x201:
                current = [(x, y)]
            elif current is not None and message in (0x200, 0x202):
                if current[-1] != (x, y):
                    current.append((x, y))
                if message == 0x202:
                    strokes.append(current)
                    current = None
        pos += length
    return (width, height), strokes
