#!/usr/bin/env python3
"""Writes data/ZEPO.DOC from extras/zepo_doc.txt: code page 865, CR LF line ends."""
import pathlib

root = pathlib.Path(__file__).resolve().parent.parent
text = (root / "extras" / "zepo_doc.txt").read_text(encoding="utf-8")
(root / "data" / "ZEPO.DOC").write_bytes(text.replace("\n", "\r\n").encode("cp865"))
