#!/usr/bin/env python3
"""Checks two screenshots of the title screen, taken a moment apart.

    window_title.py FIRST SECOND TITLE-SOURCE CELL-WIDTH CELL-HEIGHT

The title picture is read from the game's source (the strings of
`titlePicture`), placed where the game places it (column 9, row 6). On the
first screenshot every ink cell left of the menu must be black and the cells
around the letters must burn (not black, in many colours); the bottom of the
screen must burn too. The second screenshot must differ from the first: the
flames move. Exits 1 naming what is wrong.
"""
import re
import subprocess
import sys

COLUMNS, ROWS = 100, 34
PICTURE_LEFT, PICTURE_TOP = 9, 6
MENU_LEFT = 70  # the buttons' shade darkens the picture from about here


def raw_pixels(path):
    return subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout


def cell_colour(shot, cell_width, cell_height, column, row):
    """The colour most pixels of the cell have: its background."""
    counts = {}
    width = COLUMNS * cell_width
    for y in range(cell_height):
        start = ((row * cell_height + y) * width + column * cell_width) * 3
        for x in range(cell_width):
            pixel = tuple(shot[start + 3 * x:start + 3 * x + 3])
            counts[pixel] = counts.get(pixel, 0) + 1
    return max(counts, key=counts.get)


def title_picture(source_path):
    text = open(source_path, encoding="utf-8").read()
    block = text[text.index("titlePicture["):]
    block = block[:block.index("};")]
    return re.findall(r'"([# ]*)"', block)


def is_black(colour):
    return max(colour) <= 8


def main():
    first, second, source = sys.argv[1], sys.argv[2], sys.argv[3]
    cell_width, cell_height = int(sys.argv[4]), int(sys.argv[5])
    shot = raw_pixels(first)
    if len(shot) != COLUMNS * cell_width * ROWS * cell_height * 3:
        print("the first screenshot is not 100 x 34 cells of the font")
        return 1
    picture = title_picture(source)
    if len(picture) != 19 or any(len(row) != 74 for row in picture):
        print(f"the title picture in {source} is not 19 rows of 74")
        return 1
    problems = []
    ink, burning, around, colours = 0, 0, 0, set()
    for k, line in enumerate(picture):
        for j, mark in enumerate(line):
            column, row = j + PICTURE_LEFT, k + PICTURE_TOP
            if column >= MENU_LEFT:
                continue
            colour = cell_colour(shot, cell_width, cell_height, column, row)
            if mark == "#":
                ink += 1
                if not is_black(colour):
                    problems.append(f"ink cell {column},{row} is {colour}, not black")
            else:
                around += 1
                burning += not is_black(colour)
                colours.add(colour)
    if burning < around * 9 // 10:
        problems.append(f"only {burning} of the {around} cells around the letters burn")
    if len(colours) < 50:
        problems.append(f"the fire around the letters has only {len(colours)} colours")
    bottom = [cell_colour(shot, cell_width, cell_height, c, r) for c in range(MENU_LEFT) for r in range(28, 32)]
    lit = sum(not is_black(colour) for colour in bottom)
    if lit < len(bottom) * 9 // 10:
        problems.append(f"only {lit} of the {len(bottom)} cells at the bottom burn")
    if raw_pixels(second) == shot:
        problems.append("the flames do not move: both screenshots are the same")
    for problem in problems[:20]:
        print(problem)
    if problems:
        return 1
    print(f"the title: {ink} ink cells black, {burning} of {around} around them burning "
          f"in {len(colours)} colours; the flames move")
    return 0


if __name__ == "__main__":
    sys.exit(main())
