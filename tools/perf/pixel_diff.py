#!/usr/bin/env python3
"""How two screenshots differ: the count of pixels whose colour is not the same, the largest
difference in any channel, and the box around them. Reads the 8-bit PNGs the game writes (RGB or
RGBA, not interlaced) with nothing but the standard library.

    tools/perf/pixel_diff.py BEFORE.png AFTER.png [--mask OUT.png] [--tolerance N]

--mask writes a picture of AFTER with every differing pixel painted magenta, to look at.
--tolerance N counts only pixels differing by more than N in some channel (the plain count is
always printed too). Prints one JSON line; exits 1 when the pictures differ in size."""
import argparse
import json
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG file")
    pos, idat, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
        pos += 12 + length
    if header is None:
        raise SystemExit(f"{path}: no IHDR chunk")
    width, height, depth, colour, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace != 0:
        raise SystemExit(f"{path}: only 8-bit RGB or RGBA without interlacing is read "
                         f"(depth {depth}, colour type {colour}, interlace {interlace})")
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        unfilter(kind, line, previous, channels, path)
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def unfilter(kind, line, up, bpp, path):
    n = len(line)
    if kind == 0:
        return
    if kind == 1:
        for i in range(bpp, n):
            line[i] = (line[i] + line[i - bpp]) & 255
    elif kind == 2:
        for i in range(n):
            line[i] = (line[i] + up[i]) & 255
    elif kind == 3:
        for i in range(n):
            left = line[i - bpp] if i >= bpp else 0
            line[i] = (line[i] + ((left + up[i]) >> 1)) & 255
    elif kind == 4:
        for i in range(n):
            a = line[i - bpp] if i >= bpp else 0
            b = up[i]
            c = up[i - bpp] if i >= bpp else 0
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    else:
        raise SystemExit(f"{path}: unknown row filter {kind}")


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + row for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("before")
    ap.add_argument("after")
    ap.add_argument("--mask")
    ap.add_argument("--tolerance", type=int, default=0)
    args = ap.parse_args()
    w0, h0, c0, before = read_png(args.before)
    w1, h1, c1, after = read_png(args.after)
    if (w0, h0) != (w1, h1):
        print(json.dumps({"error": f"sizes differ: {w0}x{h0} and {w1}x{h1}"}))
        sys.exit(1)
    differing = beyond = largest = 0
    box = [w0, h0, -1, -1]
    mask = []
    for y in range(h0):
        a, b = before[y], after[y]
        out = bytearray()
        for x in range(w0):
            pa, pb = a[x * c0:x * c0 + 3], b[x * c1:x * c1 + 3]
            if pa != pb:
                worst = max(abs(pa[0] - pb[0]), abs(pa[1] - pb[1]), abs(pa[2] - pb[2]))
                differing += 1
                beyond += worst > args.tolerance
                largest = max(largest, worst)
                box = [min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y)]
                out += b"\xff\x00\xff"
            else:
                out += pb
        mask.append(bytes(out))
    if args.mask:
        write_png(args.mask, w1, h1, mask)
    result = {"pixels": w0 * h0, "differing": differing, "largest_channel_difference": largest,
              "box": box if differing else None}  # x0, y0, x1, y1 from the top left, inclusive
    if args.tolerance:
        result[f"differing_by_more_than_{args.tolerance}"] = beyond
    print(json.dumps(result))


if __name__ == "__main__":
    main()
