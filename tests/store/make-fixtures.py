#!/usr/bin/env python3
"""Writes the sample letter files in tests/store/data with the test-side
writer (jlha for compression, OpenSSL for encipherment), one per combination
of the two layers. The lookup tests read them natively and under Wine.

Usage: tests/store/make-fixtures.py
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from letter_file import letter_file  # noqa: E402

KEY = b"lockedzephyr"
COMMA = b"\xA1"
HOUSE = b"\xCE\xC7\xE4\xE5"
HOME = b"\xE3\xE4\xD2\xE1"
BOOK = b"\xDF\xCA\xC7\xC8"
CHAIR = b"\xDF\xD1\xD3\xED"
DOG = b"\xD3\xDF"
SIGNATURE = bytes(range(1, 9))


def record(word, meaning):
    return (bytes([len(word)]) + word.ljust(20, b"\0")
            + bytes([len(meaning)]) + meaning.ljust(180, b"\0"))


def table(records):
    return struct.pack("<i", len(records)) + b"".join(records)


def payload(entries):
    out = SIGNATURE + struct.pack("<i", len(entries))
    for name, data in entries:
        out += struct.pack("<H", len(name)) + name + struct.pack("<i", len(data)) + data
    return out


FILES = {
    # letter: (compressed, enciphered, records)
    "a": (True, True, [record(b"anything", HOUSE + COMMA), record(b"any", b"\xE5\xD1" + COMMA),
                       record(b"apple", b"\xD3\xED\xC8" + COMMA)]),
    "b": (False, True, [record(b"book", BOOK + COMMA)]),
    "c": (True, False, [record(b"chair", CHAIR + COMMA)]),
    "d": (False, False, [record(b"dog", DOG + COMMA)]),
    "h": (True, True, [record(b"house", HOUSE + COMMA + HOME + COMMA), record(b"housing", HOME)]),
}


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "data")
    os.makedirs(folder, exist_ok=True)
    for letter, (compress, encipher, records) in FILES.items():
        entries = [(letter.encode(), table(records)), (b"about", b"sample letter file " + letter.encode())]
        data = letter_file(payload(entries), compress, KEY if encipher else None)
        with open(os.path.join(folder, letter + ".dat"), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
