#!/usr/bin/env python3
"""Names every Russian string literal in the given source folders that the
catalogue does not hold: a text the player would read in Russian whatever the
language, because it does not go through tr() or QCoreApplication::translate.

Usage: untranslated_literals.py <catalogue .ts> <folder>...
"""

import html
import pathlib
import re
import sys

CYRILLIC = re.compile("[\u0400-\u04ff]")
LITERAL = re.compile(r'(?:u8|u|U|L)?"((?:[^"\\\n]|\\.)*)"')
ESCAPES = {"n": "\n", "r": "\r", "t": "\t", '"': '"', "\\": "\\", "'": "'"}


def unescape(text):
    return re.sub(r"\\(.)", lambda m: ESCAPES.get(m.group(1), m.group(0)), text)


def without_comments(code):
    """The code with its comments blanked, string literals kept."""
    out, i = [], 0
    while i < len(code):
        if code.startswith("//", i):
            i = code.find("\n", i)
            i = len(code) if i < 0 else i
        elif code.startswith("/*", i):
            end = code.find("*/", i + 2)
            i = len(code) if end < 0 else end + 2
        elif code[i] == '"':
            m = LITERAL.match(code, i)
            if not m:
                out.append(code[i])
                i += 1
                continue
            out.append(m.group(0))
            i = m.end()
        else:
            out.append(code[i])
            i += 1
    return "".join(out)


def main():
    catalogue = pathlib.Path(sys.argv[1]).read_text(encoding="utf-8")
    catalogue = catalogue.replace('<byte value="xd"/>', "\r")
    sources = [html.unescape(s) for s in re.findall(r"<source>(.*?)</source>", catalogue, re.S)]
    missing = 0
    for folder in sys.argv[2:]:
        for path in sorted(pathlib.Path(folder).rglob("*")):
            if path.suffix not in (".cpp", ".h"):
                continue
            code = without_comments(path.read_text(encoding="utf-8"))
            for m in LITERAL.finditer(code):
                text = unescape(m.group(1))
                if CYRILLIC.search(text) and not any(text in s for s in sources):
                    line = code.count("\n", 0, m.start()) + 1
                    print("%s:%d: not in the catalogue: %r" % (path, line, text))
                    missing += 1
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
