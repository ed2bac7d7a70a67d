#!/usr/bin/env python3
"""RC4-enciphers (or deciphers: the cipher is its own inverse) one file.

Usage: rc4.py KEY_HEX SOURCE DESTINATION
Prints the MD5 digest of DESTINATION as 32 lower-case hexadecimal digits.
"""

import hashlib
import sys


def rc4(key, data):
    if not 1 <= len(key) <= 256:
        raise ValueError("RC4: Invalid key length")
    state = list(range(256))
    j = 0
    for i in range(256):
        j = (j + state[i] + key[i % len(key)]) & 0xFF
        state[i], state[j] = state[j], state[i]
    out = bytearray(len(data))
    i = j = 0
    for n, byte in enumerate(data):
        i = (i + 1) & 0xFF
        j = (j + state[i]) & 0xFF
        state[i], state[j] = state[j], state[i]
        out[n] = byte ^ state[(state[i] + state[j]) & 0xFF]
    return bytes(out)


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    key = bytes.fromhex(sys.argv[1])
    with open(sys.argv[2], "rb") as f:
        data = rc4(key, f.read())
    with open(sys.argv[3], "wb") as f:
        f.write(data)
    print(hashlib.md5(data).hexdigest())
    return 0


if __name__ == "__main__":
    sys.exit(main())
