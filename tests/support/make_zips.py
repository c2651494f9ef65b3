#!/usr/bin/python3
"""Writes the test archives of the template import into a folder, each made
by Python's zipfile (the damaged ones patched afterwards).

usage: make_zips.py OUT_DIR MSG_FILE [MSG_FILE ...]
The message files are packed under the names a.msg, b.msg, ...
"""
import os
import stat
import sys
import zipfile


def member(name, mode=0o644):
    info = zipfile.ZipInfo(name, date_time=(2024, 1, 2, 3, 4, 6))
    info.external_attr = (stat.S_IFREG | mode) << 16
    info.compress_type = zipfile.ZIP_DEFLATED
    return info


def write(path, entries, compression=zipfile.ZIP_DEFLATED):
    with zipfile.ZipFile(path, "w", compression) as z:
        for name, data in entries:
            if isinstance(name, zipfile.ZipInfo):
                name.compress_type = compression
                z.writestr(name, data)
            else:
                z.writestr(name, data, compress_type=compression)


def main():
    out = sys.argv[1]
    msgs = [open(p, "rb").read() for p in sys.argv[2:]]
    a, b = msgs[0], msgs[1 % len(msgs)]
    os.makedirs(out, exist_ok=True)
    j = lambda n: os.path.join(out, n)

    write(j("stored.zip"), [("a.msg", a), ("b.msg", b)], zipfile.ZIP_STORED)
    write(j("deflated.zip"), [("a.msg", a), ("b.msg", b)])
    write(j("templates.zip"), [("a.msg", a), ("b.msg", b), ("sub/c.msg", a)])
    write(j("UPPER.ZIP"), [("a.msg", a)])
    write(j("subfolder.zip"), [("sub/", b""), ("sub/a.msg", a)])
    write(j("dotdot.zip"), [("a.msg", a), ("../x.msg", b)])
    write(j("backslash.zip"), [("a.msg", a), ("..\\x.msg", b)])
    write(j("absolute.zip"), [("a.msg", a), ("/tmp/x.msg", b)])
    write(j("drive.zip"), [("a.msg", a), ("C:\\x.msg", b)])
    link = zipfile.ZipInfo("link.msg", date_time=(2024, 1, 2, 3, 4, 6))
    link.create_system = 3
    link.external_attr = (stat.S_IFLNK | 0o777) << 16
    write(j("symlink.zip"), [("a.msg", a), (link, "/etc/passwd")], zipfile.ZIP_STORED)
    write(j("notes.zip"), [("readme.txt", b"no templates here\n")])
    with open(j("empty.zip"), "wb") as f:
        f.write(b"PK\x05\x06" + b"\0" * 18)
    with open(j("text.zip"), "wb") as f:
        f.write(b"This is a text file, not an archive.\n")
    with open(j("x.zip.txt"), "wb") as f:
        f.write(open(j("deflated.zip"), "rb").read())
    whole = open(j("deflated.zip"), "rb").read()
    with open(j("truncated.zip"), "wb") as f:
        f.write(whole[: len(whole) // 2])
    # A stored archive whose first file's bytes changed after its CRC was
    # written: the directory reads, the data does not match.
    data = bytearray(open(j("stored.zip"), "rb").read())
    at = data.find(a[:64])
    data[at + 100] ^= 0xFF
    with open(j("badcrc.zip"), "wb") as f:
        f.write(bytes(data))
    write(j("ratio.zip"), [("a.msg", a), ("bomb.msg", b"\0" * (8 << 20))])
    write(j("many.zip"), [("f%04d.txt" % i, b"x") for i in range(1001)], zipfile.ZIP_STORED)


if __name__ == "__main__":
    main()
