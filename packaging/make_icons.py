#!/usr/bin/python3
"""Draws the application icon for the desktop's icon theme.

    make_icons.py --out DIR [--name NAME]

writes DIR/hicolor/<S>x<S>/apps/NAME.png for every size in SIZES, painted by the
same drawing as the window icon (tools/artlib), and DIR/hicolor/scalable/apps/NAME.svg,
the same design as plain vectors: a green tile with two cards, the ace of spades and
the ace of hearts. The SVG takes its suit and letter outlines from the same cairo paths
the pictures use, so the two never drift apart in shape; it leaves out the soft blurred
shadows (a flat translucent copy stands in for them) so that any SVG reader shows it.
The bytes are the same on every run."""

import argparse
import math
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))

from artlib import deps  # noqa: E402

cairo = deps.require("cairo")
deps.require("numpy")
deps.require_font()

from artlib import badges, paint  # noqa: E402
from artlib.style import text_path  # noqa: E402

SIZES = (48, 64, 128, 256)

# The window icon's design on its 100-unit grid (tools/artlib/badges.py window_icon).
TILE = (4, 4, 92, 92, 20)
TILE_LIGHT, TILE_DARK, TILE_EDGE = "#34b05a", "#0f5a2a", "#0a3d1c"
CARDS = (  # centre x, centre y, turn in radians, suit, scale
    (33, 56, -0.32, "S", 1.35),
    (67, 46, 0.18, "H", 1.35),
)
CARD_EDGE = "#5b6675"
RED, BLACK = "#db2633", "#1f212e"


def parse_args(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="the folder that receives hicolor/...")
    parser.add_argument("--name", default="klondike", help="the icon's name (the desktop entry's Icon=)")
    return parser.parse_args(argv)


def icon_file(out, size_folder, name, extension):
    folder = os.path.join(out, "hicolor", size_folder, "apps")
    os.makedirs(folder, exist_ok=True)
    return os.path.join(folder, name + extension)


def write_png(out, name, size):
    surface, ctx = paint.icon_canvas(size)
    badges.window_icon(ctx)
    surface.flush()
    path = icon_file(out, "%dx%d" % (size, size), name, ".png")
    surface.write_to_png(path)
    return path


# --- the plain vector drawing ----------------------------------------------------

def number(value):
    text = ("%.3f" % value).rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def path_data(add_path):
    """The SVG path data of what add_path(ctx) adds to a cairo path, in the
    coordinates it was drawn in."""
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, 1, 1)
    ctx = cairo.Context(surface)
    add_path(ctx)
    words = []
    for kind, points in ctx.copy_path():
        if kind == cairo.PATH_MOVE_TO:
            words.append("M%s %s" % tuple(map(number, points)))
        elif kind == cairo.PATH_LINE_TO:
            words.append("L%s %s" % tuple(map(number, points)))
        elif kind == cairo.PATH_CURVE_TO:
            words.append("C%s %s %s %s %s %s" % tuple(map(number, points)))
        elif kind == cairo.PATH_CLOSE_PATH:
            words.append("Z")
    return "".join(words)


def rounded_rect_data(x, y, w, h, r):
    return path_data(lambda c: paint.rounded_rect(c, x, y, w, h, r))


def card_group(index, x, y, angle, suit, scale):
    turn = math.degrees(angle)
    colour = RED if suit in "HD" else BLACK
    outline = rounded_rect_data(-17, -24, 34, 48, 5)
    suit_d = path_data(lambda c: paint.suit_path(c, suit, 0, 3, 20))
    letter_d = path_data(lambda c: text_path(c, "A", -9, -14, 11))
    return "\n".join([
        '  <g transform="translate(%s %s) rotate(%s) scale(%s)">' % (number(x), number(y), number(turn), number(scale)),
        '    <path d="%s" transform="translate(0 1.5)" fill="#000" fill-opacity="0.22"/>' % outline,
        '    <path d="%s" fill="url(#face%d)" stroke="%s" stroke-width="2.8" paint-order="stroke"/>'
        % (outline, index, CARD_EDGE),
        '    <path d="%s" fill="%s"/>' % (suit_d, colour),
        '    <path d="%s" fill="%s"/>' % (letter_d, colour),
        '  </g>',
    ])


def svg_text():
    tile = rounded_rect_data(*TILE)
    faces = "\n".join(
        '    <linearGradient id="face%d" x1="0" y1="-24" x2="0" y2="24" gradientUnits="userSpaceOnUse">'
        '<stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#e6ebf2"/></linearGradient>' % i
        for i in range(len(CARDS)))
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 100 100">',
        '  <defs>',
        '    <radialGradient id="tile" cx="50" cy="40" fx="50" fy="40" r="70" gradientUnits="userSpaceOnUse">'
        '<stop offset="0.071" stop-color="%s"/><stop offset="1" stop-color="%s"/></radialGradient>'
        % (TILE_LIGHT, TILE_DARK),
        '    <linearGradient id="gloss" x1="0" y1="4" x2="0" y2="50" gradientUnits="userSpaceOnUse">'
        '<stop offset="0" stop-color="#fff" stop-opacity="0.25"/>'
        '<stop offset="1" stop-color="#fff" stop-opacity="0"/></linearGradient>',
        faces,
        '  </defs>',
        '  <path d="%s" fill="url(#tile)" stroke="%s" stroke-width="3" paint-order="stroke"/>' % (tile, TILE_EDGE),
    ]
    lines += [card_group(i, *card) for i, card in enumerate(CARDS)]
    lines += ['  <path d="%s" fill="url(#gloss)"/>' % tile, '</svg>', '']
    return "\n".join(lines)


def write_svg(out, name):
    path = icon_file(out, "scalable", name, ".svg")
    with open(path, "w", encoding="utf-8", newline="\n") as handle:
        handle.write(svg_text())
    return path


def main(argv):
    args = parse_args(argv)
    written = [write_png(args.out, args.name, size) for size in SIZES]
    written.append(write_svg(args.out, args.name))
    print("make_icons: %d icons in %s" % (len(written), os.path.join(args.out, "hicolor")))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
