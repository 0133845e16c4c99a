#!/usr/bin/env python3
"""Checks a screenshot of the game's window against its font image.

    window_glyphs.py SCREENSHOT FONT-IMAGE CELL-WIDTH CELL-HEIGHT

Every one of the 100 x 34 cells must be one colour (a blank cell) or one glyph
of the font image drawn with a foreground and a background colour; a screen
without any glyph must be black. Prints the
text read back from the screen and exits 1 naming the cells that are neither.
"""
import subprocess
import sys

COLUMNS, ROWS = 100, 34
TOLERANCE = 3


def raw_pixels(path, pixel_format):
    return subprocess.run(["convert", path, "-depth", "8", pixel_format + ":-"],
                          capture_output=True, check=True).stdout


def glyph_masks(font_path, cell_width, cell_height):
    grey = raw_pixels(font_path, "gray")
    image_width = 16 * cell_width
    masks = []
    for code in range(256):
        left, top = (code % 16) * cell_width, (code // 16) * cell_height
        masks.append([grey[(top + y) * image_width + left + x]
                      for y in range(cell_height) for x in range(cell_width)])
    return masks


def cell_pixels(shot, shot_width, column, row, cell_width, cell_height):
    pixels = []
    for y in range(cell_height):
        start = ((row * cell_height + y) * shot_width + column * cell_width) * 3
        line = shot[start:start + cell_width * 3]
        pixels.extend(tuple(line[i:i + 3]) for i in range(0, len(line), 3))
    return pixels


def drawn_with(mask, pixels):
    """True when the pixels are the mask blended between two colours."""
    background = [p for p, a in zip(pixels, mask) if a == 0]
    if not background or len(set(background)) != 1:
        return False
    back = background[0]
    strongest = max(range(len(mask)), key=lambda i: mask[i])
    alpha = mask[strongest]
    if alpha < 128:
        return False
    fore = [back[c] + (pixels[strongest][c] - back[c]) * 255 / alpha for c in range(3)]
    for p, a in zip(pixels, mask):
        for c in range(3):
            if abs(back[c] + (fore[c] - back[c]) * a / 255 - p[c]) > TOLERANCE:
                return False
    return True


def main():
    shot_path, font_path = sys.argv[1], sys.argv[2]
    cell_width, cell_height = int(sys.argv[3]), int(sys.argv[4])
    shot = raw_pixels(shot_path, "rgb")
    shot_width = COLUMNS * cell_width
    if len(shot) != shot_width * ROWS * cell_height * 3:
        print(f"screenshot is {len(shot)} bytes, not {COLUMNS} x {ROWS} cells of "
              f"{cell_width} x {cell_height}")
        return 1
    masks = glyph_masks(font_path, cell_width, cell_height)
    inked = [code for code in range(256) if max(masks[code]) > 0]
    unexplained, glyph_cells, lines, blank_colours = [], 0, [], set()
    for row in range(ROWS):
        line = ""
        for column in range(COLUMNS):
            pixels = cell_pixels(shot, shot_width, column, row, cell_width, cell_height)
            if len(set(pixels)) == 1:
                line += " "
                blank_colours.add(pixels[0])
                continue
            match = next((code for code in inked if drawn_with(masks[code], pixels)), None)
            if match is None:
                unexplained.append((column, row))
                line += "\ufffd"
            else:
                glyph_cells += 1
                line += chr(match) if 32 <= match < 127 or match >= 160 else "\u00b7"
        lines.append(line.rstrip())
    for line in lines:
        if line:
            print("  |" + line)
    print(f"{glyph_cells} cells show glyphs of the font, {COLUMNS * ROWS - glyph_cells - len(unexplained)} are blank")
    if glyph_cells == 0 and blank_colours != {(0, 0, 0)}:
        # Nothing is written, so this is the cleared screen, which is black.
        print(f"an empty screen should be black, it shows {sorted(blank_colours)[:5]}")
        return 1
    if unexplained:
        print(f"{len(unexplained)} cells are not glyphs of the font, first at {unexplained[:5]}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
