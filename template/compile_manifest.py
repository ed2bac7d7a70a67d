#!/usr/bin/env python3
"""Compiles a text AndroidManifest.xml into Android's binary XML form with a fixed layout.

The publisher patches the compiled manifest in place: it replaces strings at known string-pool
indices and writes the version code at a known byte offset. This writer lets the caller pin
attribute values to pool indices (--pin) and place an integer attribute's value at an exact byte
offset (--int-at), padding the string data with zeros where needed, and fails when a request
cannot be met.

Usage:
  compile_manifest.py SOURCE OUTPUT --ids IDS [--pin ELEMENT/ATTR=INDEX]... [--int-at ELEMENT/ATTR=OFFSET]

IDS is the output of `aapt dump resources` for the framework and for the application's own
resources; it gives the resource ids of android attributes and of "@type/name" references.
ATTR is written "android:name" for attributes in the android namespace.
"""

import argparse
import re
import struct
import sys
import xml.parsers.expat

ANDROID_NS = "http://schemas.android.com/apk/res/android"

RES_STRING_POOL_TYPE = 0x0001
RES_XML_TYPE = 0x0003
RES_XML_START_NAMESPACE_TYPE = 0x0100
RES_XML_END_NAMESPACE_TYPE = 0x0101
RES_XML_START_ELEMENT_TYPE = 0x0102
RES_XML_END_ELEMENT_TYPE = 0x0103
RES_XML_RESOURCE_MAP_TYPE = 0x0180

TYPE_REFERENCE = 0x01
TYPE_STRING = 0x03
TYPE_INT_DEC = 0x10
TYPE_INT_BOOLEAN = 0x12

NO_INDEX = 0xFFFFFFFF


class CompileError(Exception):
    pass


def read_resource_ids(path):
    """Maps "android:attr/label" and "drawable/icon" (own package) to resource ids."""
    ids = {}
    # Lines of `aapt dump resources` that name a resource: "resource 0x7f020000 pkg:drawable/icon".
    pattern = re.compile(r"\bresource (0x[0-9a-fA-F]{8}) ([\w.]+):(\w+)/(\w+)")
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = pattern.search(line)
            if not m:
                continue
            value, package, kind, name = int(m.group(1), 16), m.group(2), m.group(3), m.group(4)
            key = f"{kind}/{name}" if package != "android" else f"android:{kind}/{name}"
            ids.setdefault(key, value)
    return ids


def parse_source(path):
    """Reads the text manifest into a flat list of events, keeping line numbers."""
    events = []
    parser = xml.parsers.expat.ParserCreate(namespace_separator=" ")
    parser.ordered_attributes = True

    def split(name):
        uri, _, local = name.rpartition(" ")
        return uri, local

    def start_ns(prefix, uri):
        events.append(("ns_start", prefix, uri, parser.CurrentLineNumber))

    def end_ns(prefix):
        events.append(("ns_end", prefix, parser.CurrentLineNumber))

    def start(name, attributes):
        pairs = [(split(attributes[i]), attributes[i + 1]) for i in range(0, len(attributes), 2)]
        events.append(("start", split(name), pairs, parser.CurrentLineNumber))

    def end(name):
        events.append(("end", split(name), parser.CurrentLineNumber))

    def text(data):
        if data.strip():
            raise CompileError(f"unexpected text in the manifest: {data.strip()!r}")

    parser.StartNamespaceDeclHandler = start_ns
    parser.EndNamespaceDeclHandler = end_ns
    parser.StartElementHandler = start
    parser.EndElementHandler = end
    parser.CharacterDataHandler = text
    with open(path, "rb") as f:
        parser.Parse(f.read(), True)
    return events


def attribute_key(element, uri, local):
    return f"{element}/{'android:' if uri == ANDROID_NS else ''}{local}"


class StringPool:
    """Attribute names with resource ids first (matching the resource map), then the rest."""

    def __init__(self):
        self.id_names = []  # (name, resource id)
        self.others = []
        self.pinned = {}  # index -> text

    def add_id_name(self, name, resource_id):
        for i, (n, _) in enumerate(self.id_names):
            if n == name:
                return ("id", i)
        self.id_names.append((name, resource_id))
        return ("id", len(self.id_names) - 1)

    def add(self, text):
        if text not in self.others:
            self.others.append(text)
        return ("other", self.others.index(text))

    def pin(self, text, index):
        if index in self.pinned:
            raise CompileError(f"string index {index} is pinned twice")
        self.pinned[index] = text
        return ("pinned", index)

    def layout(self):
        """Returns the final list of strings and a function resolving handles to indices."""
        first_free = len(self.id_names)
        total = first_free + len(self.others) + len(self.pinned)
        for index in self.pinned:
            if not first_free <= index < total:
                raise CompileError(
                    f"string index {index} cannot be pinned: the pool has indices "
                    f"{first_free} to {total - 1} for plain strings")
        strings = [name for name, _ in self.id_names] + [None] * (total - first_free)
        for index, text in self.pinned.items():
            strings[index] = text
        other_index = []
        free = (i for i in range(first_free, total) if strings[i] is None)
        for text in self.others:
            slot = next(free)
            strings[slot] = text
            other_index.append(slot)

        def resolve(handle):
            kind, value = handle
            return other_index[value] if kind == "other" else value

        return strings, resolve


def typed_value(value, ids):
    """Returns (data type, data) for a non-string value, or None for a plain string."""
    if value.startswith("@"):
        key = value[1:]
        if key not in ids:
            raise CompileError(f"unknown resource reference {value}")
        return TYPE_REFERENCE, ids[key]
    if value in ("true", "false"):
        return TYPE_INT_BOOLEAN, NO_INDEX if value == "true" else 0
    if re.fullmatch(r"-?\d+", value):
        return TYPE_INT_DEC, int(value) & 0xFFFFFFFF
    return None


def build_nodes(events, ids, pins, pool):
    """Turns the events into node records whose string fields are pool handles."""
    nodes = []
    for event in events:
        kind = event[0]
        if kind == "ns_start":
            nodes.append(("ns_start", pool.add(event[1]), pool.add(event[2]), event[3]))
        elif kind == "ns_end":
            continue  # written together with the element that closes the namespace
        elif kind == "end":
            (uri, local), line = event[1], event[2]
            nodes.append(("end", pool.add(uri) if uri else None, pool.add(local), line))
        else:
            nodes.append(build_element(event, ids, pins, pool))
    return nodes


def build_element(event, ids, pins, pool):
    (uri, local), attributes, line = event[1], event[2], event[3]
    records = []
    for order, ((a_uri, a_local), value) in enumerate(attributes):
        resource_id = 0
        if a_uri == ANDROID_NS:
            resource_id = ids.get(f"android:attr/{a_local}", 0)
            if not resource_id:
                raise CompileError(f"unknown android attribute {a_local}")
        records.append((resource_id, order, a_uri, a_local, value))
    # Attributes with resource ids come first, ascending, as the platform's lookups expect.
    records.sort(key=lambda r: (0, r[0]) if r[0] else (1, r[1]))
    out = []
    for resource_id, _, a_uri, a_local, value in records:
        name = pool.add_id_name(a_local, resource_id) if resource_id else pool.add(a_local)
        ns = pool.add(a_uri) if a_uri else None
        key = attribute_key(local, a_uri, a_local)
        typed = typed_value(value, ids)
        if key in pins:
            if typed is not None:
                raise CompileError(f"{key} is not a string and cannot be pinned")
            raw = pool.pin(value, pins.pop(key))
        elif typed is None:
            raw = pool.add(value)
        else:
            raw = None
        out.append((key, ns, name, raw, typed))
    return ("start", pool.add(uri) if uri else None, pool.add(local), line, out)


def encode_pool(strings, padding):
    data = bytearray()
    offsets = []
    for text in strings:
        units = text.encode("utf-16-le")
        if len(units) // 2 > 0x7FFF:
            raise CompileError("string too long")
        offsets.append(len(data))
        data += struct.pack("<H", len(units) // 2) + units + b"\0\0"
    data += b"\0" * ((-len(data)) % 4 + padding)
    header_size = 28
    strings_start = header_size + 4 * len(strings)
    size = strings_start + len(data)
    header = struct.pack("<HHIIIIII", RES_STRING_POOL_TYPE, header_size, size, len(strings), 0, 0,
                         strings_start, 0)
    return header + b"".join(struct.pack("<I", o) for o in offsets) + bytes(data)


def encode_body(nodes, resolve, id_names):
    """Returns the resource map and the node chunks, and the byte offsets of attribute data
    within the node chunks."""
    resource_map = struct.pack("<HHI", RES_XML_RESOURCE_MAP_TYPE, 8, 8 + 4 * len(id_names))
    resource_map += b"".join(struct.pack("<I", rid) for _, rid in id_names)

    def index(handle):
        return NO_INDEX if handle is None else resolve(handle)

    body = bytearray()
    data_offsets = {}
    open_namespaces = []
    for node in nodes:
        kind = node[0]
        if kind == "ns_start":
            open_namespaces.append(node)
            body += struct.pack("<HHIIIII", RES_XML_START_NAMESPACE_TYPE, 16, 24, node[3],
                                NO_INDEX, index(node[1]), index(node[2]))
        elif kind == "end":
            body += struct.pack("<HHIIIII", RES_XML_END_ELEMENT_TYPE, 16, 24, node[3], NO_INDEX,
                                index(node[1]), index(node[2]))
        else:
            _, ns, name, line, attributes = node
            size = 36 + 20 * len(attributes)
            body += struct.pack("<HHIIIIIHHHHHH", RES_XML_START_ELEMENT_TYPE, 16, size, line,
                                NO_INDEX, index(ns), index(name), 20, 20, len(attributes), 0, 0, 0)
            for key, a_ns, a_name, raw, typed in attributes:
                data_type, data = typed if typed else (TYPE_STRING, index(raw))
                data_offsets[key] = len(body) + 16
                body += struct.pack("<IIIHBBI", index(a_ns), index(a_name), index(raw), 8, 0,
                                    data_type, data)
    last_line = nodes[-1][3] if nodes else 0
    for node in reversed(open_namespaces):
        body += struct.pack("<HHIIIII", RES_XML_END_NAMESPACE_TYPE, 16, 24, last_line, NO_INDEX,
                            index(node[1]), index(node[2]))
    return resource_map, bytes(body), data_offsets


def compile_manifest(source, ids, pins, int_at):
    pins = dict(pins)
    pool = StringPool()
    nodes = build_nodes(parse_source(source), ids, pins, pool)
    if pins:
        raise CompileError(f"no such attributes to pin: {', '.join(pins)}")
    strings, resolve = pool.layout()
    resource_map, body, data_offsets = encode_body(nodes, resolve, pool.id_names)
    padding = 0
    if int_at:
        key, wanted = int_at
        if key not in data_offsets:
            raise CompileError(f"no such attribute: {key}")
        natural = 8 + len(encode_pool(strings, 0)) + len(resource_map) + data_offsets[key]
        padding = wanted - natural
        if padding < 0 or padding % 4:
            raise CompileError(f"{key} lies at byte {natural}; it cannot be moved to {wanted}")
    chunks = encode_pool(strings, padding) + resource_map + body
    return struct.pack("<HHI", RES_XML_TYPE, 8, 8 + len(chunks)) + chunks


def parse_assignment(text):
    key, _, value = text.rpartition("=")
    if not key or not value.isdigit():
        raise argparse.ArgumentTypeError(f"expected ELEMENT/ATTR=NUMBER, got {text!r}")
    return key, int(value)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("source")
    parser.add_argument("output")
    parser.add_argument("--ids", required=True)
    parser.add_argument("--pin", type=parse_assignment, action="append", default=[])
    parser.add_argument("--int-at", type=parse_assignment)
    args = parser.parse_args()
    try:
        data = compile_manifest(args.source, read_resource_ids(args.ids), args.pin, args.int_at)
    except (CompileError, xml.parsers.expat.ExpatError) as error:
        print(f"compile_manifest: {error}", file=sys.stderr)
        return 1
    with open(args.output, "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
