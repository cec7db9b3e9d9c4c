"""Review sheets for the art: not game content, only for looking at it.

The contact sheet lays out every picture, labelled, on the table green. The
strip check rebuilds the two ways the board overlaps cards (a face-up column
showing the top 70 units of each card, the waste showing the left 50 units)
at full size and at a phone-like size, so the corner indices can be judged
where the player really sees them.
"""

import os

import cairo

from . import backs, canvas, catalogue, styles
from .canvas import CARD_H, CARD_W, COLUMN_STRIP_H, WASTE_STRIP_W, rgb

TABLE = rgb("#1f6b3c")
LABEL = rgb("#f4f1e4")


def _load(out_dir, logical):
    return cairo.ImageSurface.create_from_png(os.path.join(out_dir, *logical.split("/")) + ".png")


def _label(ctx, text, x, y, size=22, colour=LABEL):
    canvas.set_font(ctx, canvas.SANS, True, size)
    ctx.new_path()
    ctx.move_to(x, y)
    ctx.text_path(text)
    ctx.set_source_rgba(*colour)
    ctx.fill()


def _place(ctx, picture, x, y, scale):
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(scale, scale)
    ctx.set_source_surface(picture, 0, 0)
    ctx.get_source().set_filter(cairo.FILTER_GOOD)
    ctx.paint()
    ctx.restore()


def contact_sheet(out_dir, path, scale=0.5):
    cw, ch = int(CARD_W * scale), int(CARD_H * scale)
    gap, margin, title_h, label_h = 10, 24, 44, 24
    columns = 13
    width = margin * 2 + columns * cw + (columns - 1) * gap
    set_h = title_h + 4 * ch + 3 * gap
    extras = [(catalogue.JOKER, "Joker")]
    extras += [(catalogue.back_path(name), "%s %s" % (name, title))
               for name, title, _draw in backs.BACKS]
    extras += [(catalogue.EMPTY_STOCK, "empty stock"), (catalogue.SLOT_FOUNDATION, "foundation"),
               (catalogue.SLOT_COLUMN, "column")]
    extra_rows = (len(extras) + columns - 1) // columns
    height = margin * 2 + len(styles.FACE_SETS) * (set_h + gap * 2) + title_h + \
        extra_rows * (ch + label_h + gap)
    sheet = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    ctx = cairo.Context(sheet)
    canvas.apply_font_options(ctx)
    ctx.set_source_rgba(*TABLE)
    ctx.paint()
    y = margin
    for style in styles.FACE_SETS:
        _label(ctx, "Face set %d: %s" % (style.number, style.title), margin, y + 30, 26)
        y += title_h
        for index, job in enumerate(catalogue.face_jobs(style.number)):
            row, col = divmod(index, 13)
            _place(ctx, _load(out_dir, job.logical), margin + col * (cw + gap),
                   y + row * (ch + gap), scale)
        y += 4 * ch + 3 * gap + gap * 2
    _label(ctx, "Joker, card backs, empty stock and empty slots", margin, y + 30, 26)
    y += title_h
    for index, (logical, title) in enumerate(extras):
        row, col = divmod(index, columns)
        x = margin + col * (cw + gap)
        top = y + row * (ch + label_h + gap)
        _place(ctx, _load(out_dir, logical), x, top, scale)
        _label(ctx, title, x, top + ch + 18, 15)
    sheet.write_to_png(path)


# Cards shown in the strip check: a typical alternating run, king down, and a
# three-card waste.
_RUN = (("S", 13), ("H", 12), ("C", 11), ("D", 10), ("S", 9))
_WASTE = (("D", 4), ("C", 7), ("H", 1))
# Full picture size, the board's own size on a 1080-pixel-wide screen, and a
# 720-pixel-wide screen.
_SCALES = (1.0, 0.5, 1.0 / 3.0)


def _group(ctx, out_dir, set_number, x, y, scale):
    """One overlapped column, the waste fan beside it and, under the waste, a
    joker with a card laid on it; returns the width used."""
    step_y = COLUMN_STRIP_H * scale
    for i, (suit, rank) in enumerate(_RUN):
        _place(ctx, _load(out_dir, catalogue.face_path(set_number, suit, rank)),
               x, y + i * step_y, scale)
    wx = x + (CARD_W + 24) * scale
    step_x = WASTE_STRIP_W * scale
    for i, (suit, rank) in enumerate(_WASTE):
        _place(ctx, _load(out_dir, catalogue.face_path(set_number, suit, rank)),
               wx + i * step_x, y, scale)
    joker_y = y + (CARD_H + 24) * scale
    _place(ctx, _load(out_dir, catalogue.JOKER), wx, joker_y, scale)
    _place(ctx, _load(out_dir, catalogue.face_path(set_number, "H", 9)), wx, joker_y + step_y,
           scale)
    return (CARD_W + 24) * scale + step_x * (len(_WASTE) - 1) + CARD_W * scale


def strip_check(out_dir, path):
    margin, gap, label_h = 24, 48, 40
    group_w = [(CARD_W + 24 + WASTE_STRIP_W * (len(_WASTE) - 1) + CARD_W) * s for s in _SCALES]
    row_h = COLUMN_STRIP_H * (len(_RUN) - 1) + CARD_H + 24
    width = int(margin * 2 + sum(group_w) + gap * (len(_SCALES) - 1))
    height = int(margin * 2 + len(styles.FACE_SETS) * (label_h + row_h))
    sheet = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    ctx = cairo.Context(sheet)
    canvas.apply_font_options(ctx)
    ctx.set_source_rgba(*TABLE)
    ctx.paint()
    y = margin
    for style in styles.FACE_SETS:
        _label(ctx, "Face set %d: %s  (full size, 1080p board, 720p board)"
               % (style.number, style.title), margin, y + 28, 22)
        x = margin
        for scale in _SCALES:
            x += _group(ctx, out_dir, style.number, x, y + label_h, scale) + gap
        y += label_h + row_h
    sheet.write_to_png(path)
