#!/usr/bin/python3
# Prints what an independent mail parser (Python's email package) finds in
# an .eml file, one "key: value" line each, for the .msg cross-check test.
import email
import email.policy
import sys


def header(raw, name):
    # msgconvert writes text beyond ASCII into headers as 8-bit Latin-1, so
    # the header block is read from the bytes: UTF-8 if it is, else Latin-1.
    head = raw.replace(b"\r\n", b"\n").split(b"\n\n", 1)[0]
    unfolded = head.replace(b"\n ", b" ").replace(b"\n\t", b" ")
    for line in unfolded.split(b"\n"):
        key, _, value = line.partition(b":")
        if key.strip().lower() == name.encode():
            value = value.strip()
            try:
                return value.decode("utf-8")
            except UnicodeDecodeError:
                return value.decode("latin-1")
    return ""


with open(sys.argv[1], "rb") as f:
    raw = f.read()
m = email.message_from_bytes(raw, policy=email.policy.compat32)
print("subject:", header(raw, "subject"))
print("to:", header(raw, "to"))
print("cc:", header(raw, "cc"))
for part in m.walk():
    if part.is_multipart():
        continue
    ctype = part.get_content_type()
    name = part.get_filename()
    if name:
        print("attachment:", name, "|", part.get("Content-ID") or "", "|",
              part.get_payload(decode=True).decode("latin-1"))
    elif ctype == "text/plain":
        print("plain:", part.get_payload(decode=True).decode("utf-8").strip().replace("\r\n", "\\n").replace("\n", "\\n"))
    elif ctype == "text/html":
        print("html:", part.get_payload(decode=True).decode("utf-8").strip().replace("\r\n", "\\n").replace("\n", "\\n"))
