"""Reads a DXF with ezdxf and lists the TEXT entities whose boxes overlap.

Each text's box comes from its height (that of its capitals), its length and the advances of
Arial's characters, along its rotation; a text's box runs from its descenders to its
accented capitals. Prints one line per overlapping pair and "texts N" at the end.

Usage: text_overlaps.py FILE
"""
import math
import re
import sys

import ezdxf

CAP_PER_EM = 0.688
# Advances of the printable ASCII characters in thousandths of the em (Arial, Liberation Sans).
ASCII = [
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,
    333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,
    556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584,
]
OTHER = {"Ø": 778, "°": 400, "²": 333, "³": 333, "·": 333, "Č": 722, "Ć": 722, "Š": 667, "Ž": 611,
         "Đ": 722, "č": 500, "ć": 500, "š": 500, "ž": 500, "đ": 556, "…": 1000}


def advance(ch):
    """The advance of a character in ems, as Arial sets it."""
    if 32 <= ord(ch) <= 126:
        return ASCII[ord(ch) - 32] / 1000
    return OTHER.get(ch, 600) / 1000


def box(text):
    h = text.dxf.height / CAP_PER_EM  # the em
    value = text.dxf.text.replace("%%c", "Ø").replace("%%d", "°")
    # DXF's escape of a Unicode character (\U+00B3) is one character on the sheet.
    value = re.sub(r"\\U\+([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), value)
    w = sum(advance(c) for c in value) * h
    halign = text.dxf.get("halign", 0)
    p = text.dxf.align_point if halign else text.dxf.insert
    x, y = p.x, p.y
    x0 = -w / 2 if halign == 1 else -w if halign == 2 else 0
    a = math.radians(text.dxf.get("rotation", 0))
    pts = [(x0, -0.22 * h), (x0 + w, -0.22 * h), (x0 + w, 0.9 * h), (x0, 0.9 * h)]
    xs = [x + px * math.cos(a) - py * math.sin(a) for px, py in pts]
    ys = [y + px * math.sin(a) + py * math.cos(a) for px, py in pts]
    return min(xs), min(ys), max(xs), max(ys), value


def main():
    doc = ezdxf.readfile(sys.argv[1])
    boxes = [box(t) for t in doc.modelspace().query("TEXT")]
    for i, a in enumerate(boxes):
        for b in boxes[i + 1:]:
            if a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]:
                print("overlap", repr(a[4]), repr(b[4]))
    print("texts", len(boxes))


if __name__ == "__main__":
    main()
