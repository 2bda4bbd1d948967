#!/usr/bin/env python3
"""Checks the pictures in ui/res: size and colour depth of every BMP, the
layout of the icon, and (with --preview DIR) writes enlarged PNG copies for a
look by eye. Uses only the Python standard library."""

import struct
import sys
import zlib
from pathlib import Path

EXPECTED_BMP = {
    "label_er.bmp": (75, 18, 4),
    "unit_um.bmp": (16, 10, 4),
    "unit_ohm.bmp": (10, 10, 4),
    "label_height.bmp": (92, 14, 4),
    "label_z.bmp": (55, 12, 4),
    "label_t.bmp": (66, 11, 4),
    "unit_mm.bmp": (21, 9, 4),
    "unit_mil.bmp": (19, 10, 4),
    "label_width.bmp": (38, 11, 4),
    "label_get_z.bmp": (102, 12, 4),
    "label_get_width.bmp": (62, 12, 4),
    "label_message.bmp": (51, 13, 4),
    "title_input.bmp": (124, 13, 4),
    "title_output.bmp": (97, 12, 4),
    "geometry.bmp": (560, 241, 24),
    "logo.bmp": (91, 27, 24),
    "maker_name.bmp": (179, 31, 4),
    "contact.bmp": (269, 55, 24),
}

EXPECTED_ICO = [(48, 4), (32, 4), (16, 4), (48, 8), (32, 4), (16, 8), (48, 24), (32, 24), (16, 24)]


def decode_dib(data, icon):
    """Returns (width, height, bpp, rows of (r, g, b, a)) from a BITMAPINFOHEADER."""
    (size, width, height, planes, bpp, compression) = struct.unpack_from("<IiiHHI", data, 0)
    assert size == 40 and planes == 1 and compression == 0, "unexpected header"
    if icon:
        assert height == 2 * width, "icon height must be doubled"
        height //= 2
    assert height > 0, "rows must be stored bottom-up"
    colours = struct.unpack_from("<I", data, 32)[0] or (1 << bpp if bpp <= 8 else 0)
    pos = 40
    palette = []
    for _ in range(colours):
        b, g, r, _x = data[pos:pos + 4]
        palette.append((r, g, b))
        pos += 4
    stride = (width * bpp + 31) // 32 * 4
    rows = []
    for y in range(height):
        row = data[pos + (height - 1 - y) * stride: pos + (height - y) * stride]
        out = []
        for x in range(width):
            if bpp == 24:
                b, g, r = row[3 * x: 3 * x + 3]
                out.append((r, g, b, 255))
            elif bpp == 8:
                out.append(palette[row[x]] + (255,))
            elif bpp == 4:
                v = row[x // 2] >> 4 if x % 2 == 0 else row[x // 2] & 15
                assert v < len(palette), "index outside palette"
                out.append(palette[v] + (255,))
            else:
                raise AssertionError(f"unexpected depth {bpp}")
        rows.append(out)
    pos += stride * height
    if icon:
        mstride = (width + 31) // 32 * 4
        assert len(data) == pos + mstride * height, "wrong icon picture size"
        for y in range(height):
            mrow = data[pos + (height - 1 - y) * mstride: pos + (height - y) * mstride]
            for x in range(width):
                if mrow[x // 8] & (0x80 >> (x % 8)):
                    r, g, b, _a = rows[y][x]
                    assert (r, g, b) == (0, 0, 0), "transparent pixel must be black"
                    rows[y][x] = (r, g, b, 0)
    else:
        assert len(data) == pos, "trailing or missing bytes"
    return width, height, bpp, rows


def read_bmp(path):
    data = path.read_bytes()
    assert data[:2] == b"BM", "not a BMP"
    size, _res, offset = struct.unpack_from("<IIII", data, 2)[:3]
    assert size == len(data), "file size field is wrong"
    w, h, bpp, rows = decode_dib(data[14:], False)
    assert offset == 14 + 40 + (4 << bpp if bpp <= 8 else 0), "pixel offset is wrong"
    return w, h, bpp, rows


def read_ico(path):
    data = path.read_bytes()
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    assert reserved == 0 and kind == 1, "not an icon"
    images = []
    for i in range(count):
        w, h, colours, _r, planes, bpp, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        dw, dh, dbpp, rows = decode_dib(data[offset: offset + size], True)
        assert (w, h, bpp) == (dw, dh, dbpp), "directory entry disagrees with picture"
        assert colours == (1 << bpp if bpp < 8 else 0) and planes == 1
        images.append((dw, dh, dbpp, rows))
    return images


def write_png(path, rows, scale):
    h = len(rows) * scale
    raw = bytearray()
    for row in rows:
        line = bytearray([0])
        for px in row:
            line += bytes(px) * scale
        raw += bytes(line) * scale
    w = len(rows[0]) * scale

    def chunk(tag, body):
        return struct.pack(">I", len(body)) + tag + body + struct.pack(">I", zlib.crc32(tag + body))

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    path.write_bytes(png)


def main():
    args = sys.argv[1:]
    preview = None
    if len(args) == 3 and args[1] == "--preview":
        preview = Path(args[2])
        preview.mkdir(parents=True, exist_ok=True)
    elif len(args) != 1:
        sys.exit("usage: check.py RES_DIR [--preview DIR]")
    res = Path(args[0])
    failed = False
    for name, want in EXPECTED_BMP.items():
        try:
            w, h, bpp, rows = read_bmp(res / name)
            assert (w, h, bpp) == want, f"is {w}x{h} {bpp}-bit"
            print(f"ok   {name:22} {w}x{h} {bpp}-bit")
            if preview:
                scale = 1 if w >= 300 else 2 if w >= 90 else 4
                write_png(preview / (name[:-4] + ".png"), rows, scale)
        except (AssertionError, OSError, struct.error, IndexError) as e:
            print(f"FAIL {name}: {e}")
            failed = True
    try:
        images = read_ico(res / "Quorvel.ico")
        got = [(w, bpp) for (w, _h, bpp, _rows) in images]
        assert got == EXPECTED_ICO, f"icon holds {got}"
        print("ok   Quorvel.ico           " + ", ".join(f"{w}x{w}/{b}" for w, b in got))
        if preview:
            for i, (w, _h, bpp, rows) in enumerate(images):
                write_png(preview / f"ico{i}_{w}_{bpp}.png", rows, 8 if w <= 16 else 4)
    except (AssertionError, OSError, struct.error, IndexError) as e:
        print(f"FAIL Quorvel.ico: {e}")
        failed = True
    for size in (16, 32, 48):
        name = f"icon-{size}.png"
        data = (res / name).read_bytes() if (res / name).exists() else b""
        ok = data[:8] == b"\x89PNG\r\n\x1a\n" and struct.unpack_from(">II", data, 16) == (size, size)
        print(("ok   " if ok else "FAIL ") + name)
        failed |= not ok
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
