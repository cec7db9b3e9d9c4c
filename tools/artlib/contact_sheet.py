"""A review sheet of every generated picture, labelled, on one PNG.

Frames are shown twice: as drawn, and nine-sliced to a wide and a tall size,
so a wrong slice border shows up at once as a stretched corner."""

import math

from .deps import require
from . import paint
from .style import FONT

cairo = require("cairo")

SHEET_WIDTH = 2000
MARGIN = 24
LABEL_SIZE = 13


def nine_slice(ctx, surface, border, x, y, w, h):
    """Draw `surface` into the box, keeping `border` px corners unscaled."""
    sw, sh = surface.get_width(), surface.get_height()
    xs = [(0, border, x, border), (border, sw - 2 * border, x + border, w - 2 * border),
          (sw - border, border, x + w - border, border)]
    ys = [(0, border, y, border), (border, sh - 2 * border, y + border, h - 2 * border),
          (sh - border, border, y + h - border, border)]
    for sx, sww, dx, dw in xs:
        for sy, shh, dy, dh in ys:
            if sww <= 0 or shh <= 0 or dw <= 0 or dh <= 0:
                continue
            ctx.save()
            ctx.rectangle(dx, dy, dw, dh)
            ctx.clip()
            ctx.translate(dx, dy)
            ctx.scale(dw / float(sww), dh / float(shh))
            ctx.set_source_surface(surface, -sx, -sy)
            ctx.get_source().set_filter(cairo.FILTER_BILINEAR)
            ctx.paint()
            ctx.restore()


class Sheet:
    """Lays items out in rows, section by section, then paints them."""

    def __init__(self):
        self.items = []        # (kind, payload)

    def section(self, title, dark=False):
        self.items.append(("section", (title, dark)))

    def add(self, label, surface, box=None, slice_border=None):
        self.items.append(("item", (label, surface, box, slice_border)))

    def _layout(self):
        placed, x, y, row_h = [], MARGIN, MARGIN, 0
        dark = False
        for kind, payload in self.items:
            if kind == "section":
                if row_h:
                    y += row_h + MARGIN
                x, row_h = MARGIN, 0
                placed.append(("section", payload, x, y, SHEET_WIDTH - 2 * MARGIN, 34))
                dark = payload[1]
                y += 44
                continue
            label, surface, box, slice_border = payload
            w, h = box or (surface.get_width(), surface.get_height())
            if slice_border:
                w = w + 16 + 300 + 16 + 160
                h = max(h, 200)
            w = max(w, int(len(label) * LABEL_SIZE * 0.62) + 70)
            if x + w > SHEET_WIDTH - MARGIN and x > MARGIN:
                x, y, row_h = MARGIN, y + row_h + MARGIN + 12, 0
            placed.append(("item", payload, x, y, w, h, dark))
            x += w + MARGIN
            row_h = max(row_h, h)
        return placed, y + row_h + MARGIN + 30

    def render(self, path):
        placed, height = self._layout()
        surface, ctx = paint.new_surface(SHEET_WIDTH, height, opaque=True)
        ctx.set_source_rgb(0.42, 0.45, 0.5)
        ctx.paint()
        ctx.select_font_face(FONT, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
        for entry in placed:
            if entry[0] == "section":
                (title, dark), x, y, w, h = entry[1], entry[2], entry[3], entry[4], entry[5]
                ctx.set_source_rgb(0.2, 0.22, 0.26)
                ctx.rectangle(x, y, w, h)
                ctx.fill()
                ctx.set_source_rgb(1, 1, 1)
                ctx.set_font_size(20)
                ctx.move_to(x + 10, y + 24)
                ctx.show_text(title)
                continue
            (label, picture, box, slice_border), x, y, w, h, dark = entry[1:]
            self._paint_item(ctx, label, picture, box, slice_border, x, y, w, h, dark)
        surface.write_to_png(path)

    def _paint_item(self, ctx, label, picture, box, slice_border, x, y, w, h, dark):
        ctx.save()
        ctx.rectangle(x, y, w, h)
        ctx.set_source_rgb(0.14, 0.16, 0.2) if dark else ctx.set_source_rgb(0.55, 0.6, 0.66)
        ctx.fill()
        pw, ph = box or (picture.get_width(), picture.get_height())
        ctx.save()
        ctx.translate(x, y)
        ctx.scale(pw / float(picture.get_width()), ph / float(picture.get_height()))
        ctx.set_source_surface(picture, 0, 0)
        ctx.get_source().set_filter(cairo.FILTER_GOOD)
        ctx.paint()
        ctx.restore()
        if slice_border:
            nine_slice(ctx, picture, slice_border, x + pw + 16, y, 300, max(picture.get_height(), 100))
            nine_slice(ctx, picture, slice_border, x + pw + 16 + 300 + 16, y, 160, 200)
        ctx.set_source_rgb(1, 1, 1)
        ctx.set_font_size(LABEL_SIZE)
        ctx.move_to(x, y + h + 15)
        text = "%s  %dx%d" % (label, picture.get_width(), picture.get_height())
        if slice_border:
            text += "  slice %d" % slice_border
        ctx.show_text(text)
        ctx.restore()


def icon_box(surface, limit=128):
    """Scale big icons down to `limit` px tall (and at most three times that
    wide) on the sheet, keeping proportions."""
    w, h = surface.get_width(), surface.get_height()
    factor = min(1.0, limit / float(h), 3 * limit / float(w))
    return int(math.ceil(w * factor)), int(math.ceil(h * factor))
