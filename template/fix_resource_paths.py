#!/usr/bin/env python3
"""Moves resource files out of the "-v4" folders that aapt picks for density-qualified resources.

The publisher writes the thumbnail into res/drawable-xhdpi/, so the resource table must name the
files where they lie in the template. This rewrites the file paths in the global string pool of
FOLDER/resources.arsc (res/drawable-xhdpi-v4/x.png becomes res/drawable-xhdpi/x.png) and moves
the files below FOLDER to match. The configurations in the table keep their version qualifier,
which only tells which devices use the file, not where it lies.

Usage: fix_resource_paths.py FOLDER
"""

import os
import re
import struct
import sys

RES_STRING_POOL_TYPE = 0x0001
RES_TABLE_TYPE = 0x0002
UTF8_FLAG = 0x100

VERSIONED_FOLDER = re.compile(r"^(res/[^/]+)-v4/")


def decode_length(data, pos, wide):
    """Reads a string-pool length (one or two units, high bit marks two)."""
    if wide:
        (first,) = struct.unpack_from("<H", data, pos)
        if first & 0x8000:
            (second,) = struct.unpack_from("<H", data, pos + 2)
            return ((first & 0x7FFF) << 16) | second, pos + 4
        return first, pos + 2
    first = data[pos]
    if first & 0x80:
        return ((first & 0x7F) << 8) | data[pos + 1], pos + 2
    return first, pos + 1


def encode_length(n, wide):
    if wide:
        return struct.pack("<H", n) if n < 0x8000 else struct.pack("<HH", 0x8000 | n >> 16, n & 0xFFFF)
    return bytes([n]) if n < 0x80 else bytes([0x80 | n >> 8, n & 0xFF])


def read_pool(data, start):
    kind, header_size, size, count, styles, flags, strings_start, _ = struct.unpack_from(
        "<HHIIIIII", data, start)
    if kind != RES_STRING_POOL_TYPE:
        raise ValueError("the resource table has no global string pool")
    if styles:
        raise ValueError("styled strings in the global pool are not supported")
    utf8 = bool(flags & UTF8_FLAG)
    offsets = struct.unpack_from(f"<{count}I", data, start + header_size)
    strings = []
    for offset in offsets:
        pos = start + strings_start + offset
        if utf8:
            _, pos = decode_length(data, pos, False)  # length in UTF-16 units
            n, pos = decode_length(data, pos, False)
            strings.append(data[pos:pos + n].decode("utf-8"))
        else:
            n, pos = decode_length(data, pos, True)
            strings.append(data[pos:pos + 2 * n].decode("utf-16-le"))
    return strings, flags, size


def write_pool(strings, flags):
    utf8 = bool(flags & UTF8_FLAG)
    body = bytearray()
    offsets = []
    for text in strings:
        offsets.append(len(body))
        if utf8:
            raw = text.encode("utf-8")
            units = len(text.encode("utf-16-le")) // 2
            body += encode_length(units, False) + encode_length(len(raw), False) + raw + b"\0"
        else:
            raw = text.encode("utf-16-le")
            body += encode_length(len(raw) // 2, True) + raw + b"\0\0"
    body += b"\0" * ((-len(body)) % 4)
    strings_start = 28 + 4 * len(strings)
    header = struct.pack("<HHIIIIII", RES_STRING_POOL_TYPE, 28, strings_start + len(body),
                         len(strings), 0, flags, strings_start, 0)
    return header + b"".join(struct.pack("<I", o) for o in offsets) + bytes(body)


def fix_table(data):
    """Returns the rewritten table and the (old path, new path) pairs."""
    kind, header_size, size, packages = struct.unpack_from("<HHII", data, 0)
    if kind != RES_TABLE_TYPE or size != len(data):
        raise ValueError("not a resource table")
    strings, flags, pool_size = read_pool(data, header_size)
    moves = []
    for i, text in enumerate(strings):
        fixed = VERSIONED_FOLDER.sub(r"\1/", text)
        if fixed != text:
            moves.append((text, fixed))
            strings[i] = fixed
    rest = data[header_size + pool_size:]
    pool = write_pool(strings, flags)
    header = struct.pack("<HHII", RES_TABLE_TYPE, header_size, header_size + len(pool) + len(rest),
                         packages)
    return header + pool + rest, moves


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    folder = sys.argv[1]
    table_path = os.path.join(folder, "resources.arsc")
    with open(table_path, "rb") as f:
        table, moves = fix_table(f.read())
    for old, new in moves:
        source, target = os.path.join(folder, old), os.path.join(folder, new)
        if os.path.exists(target):
            print(f"fix_resource_paths: {new} exists already", file=sys.stderr)
            return 1
        os.makedirs(os.path.dirname(target), exist_ok=True)
        os.rename(source, target)
        try:
            os.rmdir(os.path.dirname(source))
        except OSError:
            pass  # the folder still holds other files
        print(f"{old} -> {new}")
    with open(table_path, "wb") as f:
        f.write(table)
    return 0


if __name__ == "__main__":
    sys.exit(main())
