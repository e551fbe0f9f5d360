#!/usr/bin/env python3
"""Writes the calibration page's two millimetre rulers as one-page PDFs.

    scripts/make-rulers.py resources/images

shkala_horiz.pdf is 96 x 24 points with its zero mark at x = 48 (it is drawn
with its lower-left corner 48 points left of and 12 points below the middle of
a label's right edge); shkala_vert.pdf is 42 x 98 points with its zero mark at
y = 49 from the bottom (drawn 21 points left of and 49 points below the middle
of the label's top edge). Ticks every millimetre to 16 mm on either side of
zero, longer every 5 mm, numbered every 5 mm. Plain PDF 1.4 with the standard
Helvetica font, no dependencies, the same bytes on every run.
"""
import os
import sys

MM = 72.0 / 25.4
RANGE_MM = 16


def tick_length(mm):
    if mm == 0:
        return 10.0
    if mm % 10 == 0:
        return 7.0
    if mm % 5 == 0:
        return 5.5
    return 3.0


def fmt(v):
    return ("%.3f" % v).rstrip("0").rstrip(".")


def horizontal():
    w, h, zero = 96.0, 24.0, 48.0
    ops = ["0 0 0 RG 0.25 w"]
    ops.append("0 %s m %s %s l S" % (fmt(0.5), fmt(w), fmt(0.5)))
    for mm in range(-RANGE_MM, RANGE_MM + 1):
        x = zero + mm * MM
        ops.append("%s 0.5 m %s %s l S" % (fmt(x), fmt(x), fmt(0.5 + tick_length(mm))))
    ops.append("0 0 0 rg")
    for mm in range(-15, 16, 5):
        label = str(abs(mm))
        x = zero + mm * MM - 1.4 * len(label)
        ops.append("BT /F1 5 Tf %s %s Td (%s) Tj ET" % (fmt(x), fmt(h - 6.0), label))
    return w, h, "\n".join(ops)


def vertical():
    w, h, zero = 42.0, 98.0, 49.0
    ops = ["0 0 0 RG 0.25 w"]
    ops.append("%s 0 m %s %s l S" % (fmt(0.5), fmt(0.5), fmt(h)))
    for mm in range(-RANGE_MM, RANGE_MM + 1):
        y = zero + mm * MM
        ops.append("0.5 %s m %s %s l S" % (fmt(y), fmt(0.5 + tick_length(mm)), fmt(y)))
    ops.append("0 0 0 rg")
    for mm in range(-15, 16, 5):
        label = str(abs(mm))
        ops.append("BT /F1 5 Tf %s %s Td (%s) Tj ET" % (fmt(13.0), fmt(zero + mm * MM - 1.8), label))
    return w, h, "\n".join(ops)


def pdf(width, height, content):
    body = content.encode("ascii")
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        ("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %s %s] /Resources << /Font << /F1 5 0 R >> >> "
         "/Contents 4 0 R >>" % (fmt(width), fmt(height))).encode("ascii"),
        b"<< /Length %d >>\nstream\n" % len(body) + body + b"\nendstream",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    ]
    out = bytearray(b"%PDF-1.4\n")
    offsets = []
    for number, obj in enumerate(objects, start=1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + obj + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    return bytes(out)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "resources/images"
    for name, make in (("shkala_horiz.pdf", horizontal), ("shkala_vert.pdf", vertical)):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(pdf(*make()))


if __name__ == "__main__":
    main()
