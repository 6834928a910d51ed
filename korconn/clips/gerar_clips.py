#!/usr/bin/python3
"""Draws the progress windows' animation clips as small looping animated
GIF images, under the clip names the library and the updater open. Standard
library only.

usage: gerar_clips.py OUTPUT_FOLDER
"""
import os
import struct
import sys

WIDTH, HEIGHT, FRAMES = 64, 48, 8
# Palette: background, ink, accent, light.
PALETTE = [(0xF0, 0xF0, 0xF0), (0x20, 0x40, 0x80), (0xE0, 0x80, 0x20), (0xB0, 0xC8, 0xE8)]


def rect(img, x0, y0, x1, y1, colour):
    for y in range(max(0, y0), min(HEIGHT, y1)):
        for x in range(max(0, x0), min(WIDTH, x1)):
            img[y][x] = colour


def blank():
    return [[0] * WIDTH for _ in range(HEIGHT)]


def page(img, x, y, colour=1):
    rect(img, x, y, x + 14, y + 18, 3)
    rect(img, x, y, x + 14, y + 1, colour)
    rect(img, x, y + 17, x + 14, y + 18, colour)
    rect(img, x, y, x + 1, y + 18, colour)
    rect(img, x + 13, y, x + 14, y + 18, colour)
    for line in range(4, 16, 3):
        rect(img, x + 3, y + line, x + 11, y + line + 1, colour)


def find_comp(f):
    # Two pages squeezed into a box and back.
    img = blank()
    gap = abs(4 - f) * 3
    page(img, 8 - gap // 2, 15, 1)
    page(img, 42 + gap // 2, 15, 1)
    rect(img, 26, 12 + f % 2, 38, 36 - f % 2, 2)
    return img


def find_file(f):
    # A magnifying glass passing over a page.
    img = blank()
    page(img, 25, 15)
    cx = 10 + f * 6
    for y in range(HEIGHT):
        for x in range(WIDTH):
            d = (x - cx) ** 2 + (y - 20) ** 2
            if 36 <= d <= 64:
                img[y][x] = 2
    rect(img, cx + 5, 26, cx + 8, 34, 2)
    return img


def down_net(f):
    # A page travelling between two computers.
    img = blank()
    rect(img, 2, 14, 14, 30, 1)
    rect(img, 50, 14, 62, 30, 1)
    rect(img, 4, 32, 12, 34, 1)
    rect(img, 52, 32, 60, 34, 1)
    x = 14 + f * 4
    rect(img, x, 20, x + 6, 26, 2)
    return img


def file_move(f):
    # A page moving from a box into a computer.
    img = blank()
    rect(img, 2, 26, 18, 42, 2)
    rect(img, 46, 14, 62, 30, 1)
    rect(img, 48, 32, 60, 34, 1)
    page(img, 6 + f * 4, 12 + (f % 2))
    return img


def file_del(f):
    # A page shrinking into a bin.
    img = blank()
    rect(img, 40, 22, 56, 42, 1)
    rect(img, 38, 20, 58, 22, 1)
    size = max(2, 18 - f * 2)
    x = 8 + f * 3
    rect(img, x, 24 - size // 2, x + size, 24 + size // 2, 3)
    rect(img, x, 24 - size // 2, x + size, 24 - size // 2 + 1, 1)
    return img


def lzw(pixels):
    # Literal codes only, with a clear code often enough that codes stay 9 bits.
    clear, end = 256, 257
    codes = []
    for i, p in enumerate(pixels):
        if i % 200 == 0:
            codes.append(clear)
        codes.append(p)
    codes.append(end)
    out, acc, bits = bytearray(), 0, 0
    for c in codes:
        acc |= c << bits
        bits += 9
        while bits >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            bits -= 8
    if bits:
        out.append(acc & 0xFF)
    blocks = bytearray()
    for i in range(0, len(out), 255):
        chunk = out[i:i + 255]
        blocks.append(len(chunk))
        blocks += chunk
    blocks.append(0)
    return bytes(blocks)


def gif(frames):
    data = bytearray(b"GIF89a")
    data += struct.pack("<HHBBB", WIDTH, HEIGHT, 0xF7, 0, 0)
    for i in range(256):
        data += bytes(PALETTE[i] if i < len(PALETTE) else (0, 0, 0))
    data += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"
    for img in frames:
        data += b"\x21\xF9\x04\x00" + struct.pack("<H", 12) + b"\x00\x00"
        data += b"\x2C" + struct.pack("<HHHHB", 0, 0, WIDTH, HEIGHT, 0)
        data += b"\x08" + lzw([p for row in img for p in row])
    data += b"\x3B"
    return bytes(data)


CLIPS = {
    "FindComp.avi": find_comp,
    "FindFile.avi": find_file,
    "DownNet.avi": down_net,
    "FileMove.avi": file_move,
    "FileDelPermanente.avi": file_del,
}


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, draw in CLIPS.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(gif([draw(i) for i in range(FRAMES)]))


if __name__ == "__main__":
    main()
