#!/usr/bin/python3
"""Draws every interface picture of the game except the cards: table
backgrounds and their previews, particle sprites, frames, icons, grade badges,
travel-map pictures, the title logo and the window icon.

    gen_ui.py --out CONTENT_DIR [--contact-sheet SHEET.png] [--only PREFIX]

The output is the same bytes on every run: all randomness is seeded and no
file carries a time stamp. A manifest (Img/ui_manifest.json) lists every
picture with its size, its layout size and, for frames, its nine-slice border."""

import argparse
import os
import sys
import time

# The build runs this from the source tree; keep that tree free of bytecode caches.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artlib import deps  # noqa: E402

deps.require("cairo")
deps.require("numpy")
deps.require_font()

from artlib import catalogue  # noqa: E402
from artlib.contact_sheet import Sheet, icon_box  # noqa: E402
from artlib.output import ContentWriter  # noqa: E402


def parse_args(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="the content folder to write into")
    parser.add_argument("--contact-sheet", help="also write a labelled review sheet to this PNG")
    parser.add_argument("--only", default="", help="write only pictures whose path starts with this")
    return parser.parse_args(argv)


def groups():
    """(section title, dark backdrop on the sheet, picture source) in sheet order."""
    return [
        ("Table backgrounds (previews)", False, catalogue.background_pictures),
        ("Particles and landing bursts", True, catalogue.particle_pictures),
        ("Frames (as drawn, then nine-sliced wide and tall)", False, catalogue.frame_pictures),
        ("Icons", False, catalogue.icon_pictures),
        ("Grades", True, catalogue.grade_pictures),
    ]


def main(argv):
    args = parse_args(argv)
    started = time.time()
    writer = ContentWriter(args.out)
    sheet = Sheet() if args.contact_sheet else None
    for title, dark, source in groups():
        if sheet:
            sheet.section(title, dark)
        for path, surface, extra in source():
            if not path.startswith(args.only):
                continue
            writer.png(path, surface, **extra)
            if sheet and "/bg_" not in path:
                border = extra.get("slice", [None])[0]
                box = None if border else icon_box(surface, 300 if "preview" in path else 128)
                sheet.add(path.split("/", 1)[1], surface, box, border)
    if not args.only or "Img/window_icon".startswith(args.only):
        icon = catalogue.window_icon()
        writer.png("Img/window_icon", icon)
        if sheet:
            sheet.add("window_icon", icon)
    if not args.only:
        writer.manifest("Img/ui_manifest")
    if sheet:
        sheet.render(args.contact_sheet)
    print("gen_ui: %d pictures in %.1f s" % (len(writer.written), time.time() - started))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
