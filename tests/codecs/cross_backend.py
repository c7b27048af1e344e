#!/usr/bin/env python3
"""Each backend reads what the other wrote.

The native brisalo tool (Debian's libraries) and brisalo.exe under Wine (the imaging component) each
export one picture in every type; the other one imports it.  What the other side reads must be what the
writing side reads back itself: pixel for pixel for the lossless types (the 256-colour BMP and GIF
included); for JPEG, whose decoders may restore halved colour resolution differently, the other side's
reading must be as close to the original picture on average as the writer's own, within a level.
"""
import argparse
import os
import struct
import subprocess
import sys
import tempfile

TYPES = ['.tif', '.png', '.gif', '.tga', '.pcx', '.bmp', '.jpg']
JPEG_MARGIN = 1.0


def write_bmp(path, width, height, pixel):
    """A 24-bit bottom-up BMP; pixel(x, y) gives (r, g, b)."""
    stride = (width * 3 + 3) & ~3
    rows = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        rows += row + bytes(stride - len(row))
    header = struct.pack('<2sIHHI', b'BM', 54 + len(rows), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(rows), 0, 0, 0, 0)
    with open(path, 'wb') as f:
        f.write(header + info + rows)


def read_bmp(path):
    """(width, height, rows of bytes top-down) of a 24-bit BMP as brisalo render writes it."""
    data = open(path, 'rb').read()
    offset, = struct.unpack_from('<I', data, 10)
    width, height, _, bits = struct.unpack_from('<iiHH', data, 18)
    assert bits == 24, f'{path}: {bits} bits'
    stride = (width * 3 + 3) & ~3
    rows = [data[offset + (height - 1 - y) * stride:][:width * 3] for y in range(height)]
    return width, height, rows


def differences(a, b):
    """(largest, mean) difference of any channel; (999, 999) when the sizes differ."""
    if a[:2] != b[:2]:
        return 999, 999.0
    diffs = [abs(p - q) for ra, rb in zip(a[2], b[2]) for p, q in zip(ra, rb)]
    return max(diffs), sum(diffs) / len(diffs)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--host-brisalo', required=True)
    ap.add_argument('--wine-run', required=True)
    ap.add_argument('--win-brisalo', required=True)
    ap.add_argument('--stage', required=True)
    ap.add_argument('--arch', default='64')
    args = ap.parse_args()

    def native(*argv):
        subprocess.run([args.host_brisalo, *argv], check=True, timeout=120)

    def windows(*argv):
        wine_args = ['Z:' + a.replace('/', '\\') if a.startswith('/') else a for a in argv]
        subprocess.run([args.wine_run, '--arch', args.arch, '--path', args.stage, args.win_brisalo, *wine_args],
                       check=True, timeout=300, stdin=subprocess.DEVNULL)

    sides = {'native': native, 'windows': windows}
    failures = []
    with tempfile.TemporaryDirectory(prefix='brisalo-cross-') as d:
        p = lambda name: os.path.join(d, name)
        # A painting-like picture: ramps, a hard-edged block and fine stripes.
        write_bmp(p('source.bmp'), 97, 61, lambda x, y: (
            (255, 40, 20) if 20 <= x < 50 and 10 <= y < 30 else
            (x * 255 // 96, y * 255 // 60, 128 + 100 * ((x // 3) % 2))))
        native('import', p('source.bmp'), p('source.vkd'))
        original = read_bmp(p('source.bmp'))
        for ext in TYPES:
            for writer, reader in (('native', 'windows'), ('windows', 'native')):
                picture = p(f'{writer}{ext}')
                sides[writer]('export', p('source.vkd'), picture)
                # what the writer reads back itself, and what the reader makes of it
                for who in (writer, reader):
                    sides[who]('import', picture, p(f'{writer}{ext}.{who}.vkd'))
                    native('render', p(f'{writer}{ext}.{who}.vkd'), p(f'{writer}{ext}.{who}.bmp'))
                own = read_bmp(p(f'{writer}{ext}.{writer}.bmp'))
                other = read_bmp(p(f'{writer}{ext}.{reader}.bmp'))
                worst, mean = differences(own, other)
                if ext == '.jpg':
                    own_error, other_error = differences(original, own)[1], differences(original, other)[1]
                    good = other_error <= own_error + JPEG_MARGIN
                    detail = f'mean error against the original {other_error:.2f}, writer\'s own {own_error:.2f}'
                else:
                    good = worst == 0
                    detail = f'largest difference {worst}'
                print(f'{ext} written by {writer}, read by {reader}: {detail} {"ok" if good else "FAILED"}')
                if not good:
                    failures.append(f'{ext} {writer}->{reader}')
        # A native TIFF of two strips (the picture's halves coded apart) read by the imaging component.
        write_bmp(p('wide.bmp'), 1500, 61, lambda x, y: (x % 256, (x // 256 * 40 + y) % 256, (x * 7 + y * 3) % 256))
        native('import', p('wide.bmp'), p('wide.vkd'))
        native('export', p('wide.vkd'), p('wide.tif'))
        windows('import', p('wide.tif'), p('wide.windows.vkd'))
        native('render', p('wide.windows.vkd'), p('wide.windows.bmp'))
        worst = differences(read_bmp(p('wide.bmp')), read_bmp(p('wide.windows.bmp')))[0]
        print(f'.tif of two strips written by native, read by windows: largest difference {worst} '
              f'{"ok" if worst == 0 else "FAILED"}')
        if worst != 0:
            failures.append('.tif of two strips native->windows')
    print(f'{len(TYPES) * 2 + 1 - len(failures)} of {len(TYPES) * 2 + 1} cross readings agree')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
