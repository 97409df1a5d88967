#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Zuvar developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the parts of a WebAssembly program weigh, gzip -9 compressed: the
code of each function (by the names a --profiling-funcs link keeps) sorted
into Qt (with what it brings: FreeType, HarfBuzz, PCRE2, libpng, zlib),
GMP and MPFR, the C and C++ runtime, and the program; and the data, with
the faces the program and Qt bring.

    wasm_weights.py PROGRAM.wasm FONT.ttf...
"""
import gzip
import re
import sys


def uleb(data, at):
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def sections(data):
    at = 8
    while at < len(data):
        kind = data[at]
        size, at = uleb(data, at + 1)
        yield kind, data[at:at + size]
        at += size


def function_names(payload):
    size, at = uleb(payload, 0)
    name = payload[at:at + size]
    at += size
    names = {}
    if name != b'name':
        return names
    while at < len(payload):
        kind = payload[at]
        size, at = uleb(payload, at + 1)
        end = at + size
        if kind == 1:
            count, at = uleb(payload, at)
            for _ in range(count):
                index, at = uleb(payload, at)
                length, at = uleb(payload, at)
                names[index] = payload[at:at + length].decode('utf-8', 'replace')
                at += length
        at = end
    return names


def function_imports(payload):
    """How many functions the import section brings: they come first in the
    index space that the names refer to."""
    count, at = uleb(payload, 0)
    functions = 0
    for _ in range(count):
        for _ in range(2):  # module and field name
            length, at = uleb(payload, at)
            at += length
        kind = payload[at]
        at += 1
        if kind == 0:  # function: its type
            _, at = uleb(payload, at)
            functions += 1
        elif kind == 1:  # table: element type, limits
            flags, at = uleb(payload, at + 1)
            _, at = uleb(payload, at)
            if flags & 1:
                _, at = uleb(payload, at)
        elif kind == 2:  # memory: limits
            flags, at = uleb(payload, at)
            _, at = uleb(payload, at)
            if flags & 1:
                _, at = uleb(payload, at)
        elif kind == 3:  # global: value type, mutability
            at += 2
        elif kind == 4:  # tag: attribute, type
            _, at = uleb(payload, at + 1)
    return functions


def part_of(name):
    if re.search(r'mpfr|__gmp|mpn_|mpz_', name):
        return 'GMP and MPFR'
    if re.search(r'(^|\d)Q[A-Z]\w|^_?q[A-Z_]|^qt_|^Qt|FT_|^ft_|^af_|^tt_|^cff_|^ps_|^t1_|^hb_|_hb_|pcre2|png_|'
                 r'deflate|inflate|zlib|adler32|crc32|^_ZN\d+QtPrivate|^_ZN\w*Qt', name):
        return 'Qt'
    if re.search(r'^_ZNSt|^_ZNKSt|^_ZSt|^__cxa|^__cxx|^_ZN10__cxxabiv|^_ZN\w*__2|^std|^__|^_GLOBAL|^em|^dl|'
                 r'^[a-z0-9_]+$', name):
        return 'C and C++ runtime'
    return 'the program'


def main():
    data = open(sys.argv[1], 'rb').read()
    names, bodies, imports, data_bytes = {}, [], 0, b''
    for kind, payload in sections(data):
        if kind == 0:
            names.update(function_names(payload))
        elif kind == 2:
            imports = function_imports(payload)
        elif kind == 10:
            count, at = uleb(payload, 0)
            for _ in range(count):
                size, start = uleb(payload, at)
                bodies.append(payload[start:start + size])
                at = start + size
        elif kind == 11:
            data_bytes += payload
    parts = {}
    for index, body in enumerate(bodies):
        part = part_of(names.get(index + imports, ''))
        parts.setdefault(part, []).append(body)
    fonts = b''.join(open(font, 'rb').read() for font in sys.argv[2:])
    weigh = lambda raw: len(gzip.compress(raw, 9))
    total = weigh(data)
    print(f'{sys.argv[1]}: {len(data) / 1e6:.2f} MB, {total / 1e6:.2f} MB gzip -9')
    for part, code in sorted(parts.items(), key=lambda item: -sum(map(len, item[1]))):
        raw = b''.join(code)
        print(f'  code of {part}: {len(raw) / 1e6:.2f} MB, {weigh(raw) / 1e6:.2f} MB gzip -9')
    print(f'  data: {len(data_bytes) / 1e6:.2f} MB, {weigh(data_bytes) / 1e6:.2f} MB gzip -9, of which the faces '
          f'{len(fonts) / 1e6:.2f} MB, {weigh(fonts) / 1e6:.2f} MB gzip -9')


if __name__ == '__main__':
    main()
