#!/usr/bin/env python3
"""Records a package form ("appimage", "deb" or "rpm") in a program file.

The program reads the NUL-padded name from its section .tovrin_package_form;
the bytes are written in place, so the file stays as the linker (and strip)
left it otherwise.

    packaging_form.py <program file> <form>
"""
import struct
import sys

SECTION = b".tovrin_package_form"
FORMS = ("appimage", "deb", "rpm")


def section(data):
    if data[:4] != b"\x7fELF" or data[4] != 2 or data[5] != 1:
        raise SystemExit("not a 64-bit little-endian ELF file")
    shoff, = struct.unpack_from("<Q", data, 0x28)
    shentsize, shnum, shstrndx = struct.unpack_from("<HHH", data, 0x3A)

    def header(i):
        name, kind, _, _, offset, size = struct.unpack_from("<IIQQQQ", data, shoff + i * shentsize)
        return name, kind, offset, size

    _, _, names, _ = header(shstrndx)
    for i in range(shnum):
        name, kind, offset, size = header(i)
        end = data.index(b"\0", names + name)
        if data[names + name:end] == SECTION:
            if kind != 1:  # SHT_PROGBITS: the bytes are in the file
                raise SystemExit("the section " + SECTION.decode() + " has no bytes in the file")
            return offset, size
    raise SystemExit("the program file has no section " + SECTION.decode())


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in FORMS:
        raise SystemExit("usage: packaging_form.py <program file> appimage|deb|rpm")
    path, form = sys.argv[1], sys.argv[2].encode()
    with open(path, "r+b") as f:
        data = f.read()
        offset, size = section(data)
        if size <= len(form):
            raise SystemExit("the section .tovrin_package_form is too small")
        f.seek(offset)
        f.write(form + b"\0" * (size - len(form)))


if __name__ == "__main__":
    main()
