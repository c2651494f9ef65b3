"""Reads an .eml file with Python's standard email parser and prints what it
found as JSON: the headers, the parts with their types and decoded text, and
each attachment's file name and bytes (base64). The sim tests compare this
with what they sent, so the check of the MIME output is independent of the
writer."""
import base64
import email
import email.policy
import json
import sys


def main(path):
    with open(path, "rb") as f:
        msg = email.message_from_binary_file(f, policy=email.policy.default)
    out = {
        "defects": [type(d).__name__ for d in msg.defects],
        "headers": {k: str(v) for k, v in msg.items()},
        "to": [a.addr_spec for a in msg["To"].addresses] if msg["To"] else [],
        "to_names": [a.display_name for a in msg["To"].addresses] if msg["To"] else [],
        "cc": [a.addr_spec for a in msg["Cc"].addresses] if msg["Cc"] else [],
        "from": msg["From"].addresses[0].addr_spec if msg["From"] else "",
        "from_name": msg["From"].addresses[0].display_name if msg["From"] else "",
        "sender": msg["Sender"].addresses[0].addr_spec if msg["Sender"] else "",
        "subject": str(msg["Subject"]),
        "has_bcc": "Bcc" in msg,
        "content_type": msg.get_content_type(),
        "plain": None,
        "html": None,
        "attachments": [],
    }
    for part in msg.walk():
        for d in part.defects:
            out["defects"].append(type(d).__name__)
        if part.is_multipart():
            continue
        if part.get_content_disposition() == "attachment":
            out["attachments"].append({
                "filename": part.get_filename(),
                "content_type": part.get_content_type(),
                "data": base64.b64encode(part.get_payload(decode=True)).decode("ascii"),
            })
        elif part.get_content_type() == "text/plain":
            out["plain"] = part.get_content()
        elif part.get_content_type() == "text/html":
            out["html"] = part.get_content()
    json.dump(out, sys.stdout, ensure_ascii=True)


if __name__ == "__main__":
    main(sys.argv[1])
