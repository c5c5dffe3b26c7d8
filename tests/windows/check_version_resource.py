#!/usr/bin/env python3
"""Reads the version resource of Windows programs and libraries straight from their PE files (the
resource directory of the .rsrc data, then VS_VERSIONINFO with its fixed part and its strings) and
checks it against the product's version: the fixed FileVersion and ProductVersion, the file type
(a library or a program, as the file's extension says), and the strings FileVersion,
ProductVersion, FileDescription and OriginalFilename (the file's own name).

    check_version_resource.py VERSION FILE...

Prints what each file carries; every problem on a line of its own, starting with "problem:".
Exits 1 when there is any.
"""
import os
import struct
import sys

RT_VERSION = 16
FIXED_SIGNATURE = 0xFEEF04BD
VFT_APP, VFT_DLL = 1, 2


class NotReadable(Exception):
    pass


def unpack(fmt, data, offset):
    if offset < 0 or offset + struct.calcsize(fmt) > len(data):
        raise NotReadable("truncated at offset %d" % offset)
    return struct.unpack_from(fmt, data, offset)


def resource_section(data):
    """(file offset of the resource directory, function from RVA to file offset)."""
    if data[:2] != b"MZ":
        raise NotReadable("not a PE file")
    (pe,) = unpack("<I", data, 0x3C)
    if data[pe:pe + 4] != b"PE\0\0":
        raise NotReadable("not a PE file")
    _, sections, _, _, _, optional_size, _ = unpack("<HHIIIHH", data, pe + 4)
    optional = pe + 24
    (magic,) = unpack("<H", data, optional)
    directories = optional + {0x10B: 96, 0x20B: 112}.get(magic, -1)
    if directories < optional:
        raise NotReadable("unknown optional header")
    resource_rva, resource_size = unpack("<II", data, directories + 2 * 8)
    table = optional + optional_size
    spans = []
    for s in range(sections):
        virtual_size, virtual_address, raw_size, raw_offset = unpack("<IIII", data, table + 40 * s + 8)
        spans.append((virtual_address, max(virtual_size, raw_size), raw_offset))

    def offset_of(rva):
        for start, size, raw in spans:
            if start <= rva < start + size:
                return raw + rva - start
        raise NotReadable("RVA 0x%x lies in no section" % rva)

    if resource_rva == 0 or resource_size == 0:
        return None, offset_of
    return offset_of(resource_rva), offset_of


def directory_entries(data, base, offset):
    named, ids = unpack("<HH", data, base + offset + 12)
    for e in range(named + ids):
        name, target = unpack("<II", data, base + offset + 16 + 8 * e)
        yield name, target


def version_data(data):
    """The bytes of the first RT_VERSION resource, or None."""
    base, offset_of = resource_section(data)
    if base is None:
        return None
    for type_id, type_target in directory_entries(data, base, 0):
        if type_id != RT_VERSION or not type_target & 0x80000000:
            continue
        for _, name_target in directory_entries(data, base, type_target & 0x7FFFFFFF):
            target = name_target
            while target & 0x80000000:  # the language level
                target = next(iter(directory_entries(data, base, target & 0x7FFFFFFF)))[1]
            rva, size, _, _ = unpack("<IIII", data, base + target)
            start = offset_of(rva)
            return data[start:start + size]
    return None


def align4(n):
    return (n + 3) & ~3


def read_block(data, offset):
    """(key, value bytes, is text, children, end) of one block of VS_VERSIONINFO."""
    length, value_length, kind = unpack("<HHH", data, offset)
    end = offset + length
    if length < 6 or end > len(data):
        raise NotReadable("a block of the version resource runs past its end")
    at = offset + 6
    key_end = at
    while key_end + 1 < end and data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[at:key_end].decode("utf-16-le")
    at = align4(key_end + 2)
    value_bytes = value_length * 2 if kind == 1 else value_length
    value = data[at:min(at + value_bytes, end)]
    at = align4(at + value_bytes)
    children = []
    while at + 6 <= end:
        child = read_block(data, at)
        children.append(child)
        at = align4(child[4])
    return key, value, kind == 1, children, end


def read_version(data):
    """{"fixed": (file version, product version, file type), "strings": {name: text}}."""
    key, value, _, children, _ = read_block(data, 0)
    if key != "VS_VERSION_INFO" or len(value) < 52:
        raise NotReadable("no VS_VERSION_INFO block")
    fields = struct.unpack_from("<13I", value)
    if fields[0] != FIXED_SIGNATURE:
        raise NotReadable("the fixed part has not its signature")
    def four(ms, ls):
        return (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
    fixed = (four(fields[2], fields[3]), four(fields[4], fields[5]), fields[9])
    strings = {}
    for child_key, _, _, tables, _ in children:
        if child_key != "StringFileInfo":
            continue
        for _, _, _, entries, _ in tables:
            for name, text, _, _, _ in entries:
                strings[name] = text.decode("utf-16-le").rstrip("\0")
    return {"fixed": fixed, "strings": strings}


def check(path, version):
    problems = []
    name = os.path.basename(path)
    expected = tuple(int(part) for part in version.split(".")) + (0,) * (4 - len(version.split(".")))
    dotted = ".".join(str(p) for p in expected)
    try:
        with open(path, "rb") as f:
            data = f.read()
        resource = version_data(data)
        if resource is None:
            return ["%s has no version resource" % name]
        found = read_version(resource)
    except (OSError, NotReadable) as error:
        return ["%s: cannot read its version resource: %s" % (name, error)]
    file_version, product_version, file_type = found["fixed"]
    for what, value in (("FileVersion", file_version), ("ProductVersion", product_version)):
        shown = ".".join(str(p) for p in value)
        if value != expected:
            problems.append("%s: the fixed %s is %s, not %s" % (name, what, shown, dotted))
    wanted_type = VFT_DLL if name.lower().endswith(".dll") else VFT_APP
    if file_type != wanted_type:
        problems.append("%s: the file type is %d, not %d" % (name, file_type, wanted_type))
    strings = found["strings"]
    for what, value in (("FileVersion", version), ("ProductVersion", version), ("OriginalFilename", name)):
        if strings.get(what) != value:
            problems.append("%s: the string %s is %r, not %r" % (name, what, strings.get(what), value))
    if not strings.get("FileDescription", "").strip():
        problems.append("%s has no FileDescription" % name)
    print("%s: %s" % (name, "; ".join("%s %s" % item for item in sorted(strings.items()))))
    return problems


def main():
    if len(sys.argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    version, files = sys.argv[1], sys.argv[2:]
    problems = [p for path in files for p in check(path, version)]
    for p in problems:
        print("problem: " + p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
