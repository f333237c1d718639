#!/usr/bin/env python3
"""Test-side writer of letter files, independent of the store's own code.

A letter file is two flag bytes ('&' when compressed, '*' when enciphered,
a space otherwise) and then the stored payload. Compression comes from the
-lh5- archiver `jlha`: the member's compressed bytes are taken from the
archive and the decoded size is put in front as 4 little-endian bytes.
Encipherment comes from OpenSSL's libcrypto (BF_set_key/BF_ecb_encrypt)
with the four bytes of each half of a block reversed, after a filler and a
count byte have been added so that every byte is enciphered.

Usage: letter_file.py [--compress] [--key KEY] [--filler N] payload output
"""
import argparse
import ctypes
import ctypes.util
import os
import struct
import subprocess
import tempfile

BF_KEY_SIZE = (18 + 4 * 256) * 4


def lh5_member(data):
    """The -lh5- member that jlha writes for data, with its size in front."""
    with tempfile.TemporaryDirectory() as folder:
        name = os.path.join(folder, "payload")
        with open(name, "wb") as f:
            f.write(data)
        archive = os.path.join(folder, "payload.lzh")
        subprocess.run(["jlha", "ao52q", archive, "payload"], cwd=folder, check=True,
                       stdout=subprocess.DEVNULL)
        with open(archive, "rb") as f:
            header = f.read()
    method = header[2:7]
    packed, original = struct.unpack_from("<II", header, 7)
    level = header[20]
    if level != 2:
        raise SystemExit("jlha wrote a level-%d header; expected level 2" % level)
    if method != b"-lh5-":
        raise SystemExit("jlha stored the payload as %r, not -lh5-" % method)
    if original != len(data):
        raise SystemExit("jlha recorded %d bytes for a payload of %d" % (original, len(data)))
    header_size = struct.unpack_from("<H", header, 0)[0]
    return struct.pack("<I", len(data)) + header[header_size:header_size + packed]


def encipher(data, key, filler=None):
    """Adds filler and count, then enciphers every whole 8-byte block."""
    if filler is None:
        filler = (-(len(data) + 1)) % 8
    plain = data + bytes((i * 37 + 11) & 0xFF for i in range(filler)) + bytes([filler])
    crypto = ctypes.CDLL(ctypes.util.find_library("crypto"))
    schedule = ctypes.create_string_buffer(BF_KEY_SIZE)
    crypto.BF_set_key(schedule, len(key), key)
    out = bytearray(plain)
    block = ctypes.create_string_buffer(8)
    for i in range(0, len(plain) - len(plain) % 8, 8):
        # OpenSSL reads each half big-endian; the store reads it little-endian.
        swapped = plain[i:i + 4][::-1] + plain[i + 4:i + 8][::-1]
        crypto.BF_ecb_encrypt(swapped, block, schedule, 1)
        out[i:i + 8] = block.raw[0:4][::-1] + block.raw[4:8][::-1]
    return bytes(out)


def letter_file(payload, compress=False, key=None, filler=None):
    stored = payload
    if compress:
        stored = lh5_member(stored)
    if key is not None:
        stored = encipher(stored, key, filler)
    flags = (b"&" if compress else b" ") + (b"*" if key is not None else b" ")
    return flags + stored


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--compress", action="store_true")
    parser.add_argument("--key", help="encipher with this key (bytes as given)")
    parser.add_argument("--filler", type=int, help="filler bytes before the count (default: up to a whole block)")
    parser.add_argument("payload")
    parser.add_argument("output")
    args = parser.parse_args()
    with open(args.payload, "rb") as f:
        payload = f.read()
    key = os.fsencode(args.key) if args.key is not None else None
    with open(args.output, "wb") as f:
        f.write(letter_file(payload, args.compress, key, args.filler))


if __name__ == "__main__":
    main()
