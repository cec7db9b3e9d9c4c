"""The joker card and the empty-slot pictures of the board."""

import math

import cairo

from . import canvas, faces, styles
from .canvas import CARD_H, CARD_W, mix, rgb, with_alpha

WHITE = rgb("#ffffff")
BLACK = rgb("#000000")
INK = rgb("#2b1d14")

RED = rgb("#d42638")
GOLD = rgb("#f2b630")
BLUE = rgb("#2f62c0")
GREEN = rgb("#1f9650")
PURPLE = rgb("#7b3fb8")
LETTER_COLOURS = (RED, BLUE, GREEN, PURPLE, rgb("#e0731a"))


def _shape(ctx, build, fill, line=1.8):
    ctx.new_path()
    build()
    if isinstance(fill, tuple):
        ctx.set_source_rgba(*fill)
    else:
        ctx.set_source(fill)
    ctx.fill_preserve()
    ctx.set_source_rgba(*INK)
    ctx.set_line_width(line)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()


def _shaded(colour, y0, y1):
    return canvas.vertical_gradient(y0, y1, mix(colour, WHITE, 0.3), mix(colour, BLACK, 0.15))


def _ellipse(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


# -------------------------------------------------------------------- joker --
def _vertical_word(ctx):
    """JOKER stacked down the corner: the joker's index, readable in the same
    top-left corner as a rank on an ordinary card."""
    canvas.set_font(ctx, canvas.SANS, True, canvas.font_size_for_cap(canvas.SANS, 18))
    top, cap, gap, cx = 16, 18, 5.5, 30
    for i, letter in enumerate("JOKER"):
        baseline = top + cap + i * (cap + gap)
        ctx.new_path()
        canvas.centred_text_path(ctx, letter, cx, baseline)
        ctx.set_source_rgba(*LETTER_COLOURS[i])
        ctx.fill()


def _hat(ctx):
    band_y = 142
    lobes = (  # (colour, base left x, base right x, tip)
        (RED, 92, 132, (62, 104)),
        (GOLD, 120, 172, (150, 34)),
        (BLUE, 160, 200, (236, 96)),
    )
    for colour, x0, x1, (tx, ty) in lobes:
        mid = (x0 + x1) / 2

        def lobe():
            ctx.move_to(x0, band_y)
            ctx.curve_to(x0 - 6, band_y - 40, tx - 10 if tx < mid else tx - 26, ty + 30, tx, ty)
            ctx.curve_to(tx + 26 if tx < mid else tx + 2, ty + 14, x1 + 6, band_y - 34,
                         x1, band_y)
            ctx.close_path()
        _shape(ctx, lobe, _shaded(colour, ty, band_y))
    for tx, ty in ((62, 104), (150, 34), (236, 96)):
        _shape(ctx, lambda: _ellipse(ctx, tx, ty, 10, 10),
               canvas.vertical_gradient(ty - 10, ty + 10, rgb("#fff0b0"), rgb("#d99a1c")), 1.5)
        ctx.new_path()
        ctx.move_to(tx - 4, ty + 3)
        ctx.line_to(tx + 4, ty + 3)
        ctx.set_source_rgba(*INK)
        ctx.set_line_width(1.5)
        ctx.stroke()

    def band():
        ctx.move_to(88, band_y + 6)
        ctx.curve_to(110, band_y - 10, 182, band_y - 10, 204, band_y + 6)
        ctx.line_to(202, band_y + 20)
        ctx.curve_to(182, band_y + 6, 110, band_y + 6, 90, band_y + 20)
        ctx.close_path()
    _shape(ctx, band, _shaded(GOLD, band_y - 8, band_y + 20))
    for i, x in enumerate(range(102, 196, 14)):
        ctx.new_path()
        ctx.move_to(x, band_y + 2)
        ctx.line_to(x + 5, band_y + 8)
        ctx.line_to(x, band_y + 14)
        ctx.line_to(x - 5, band_y + 8)
        ctx.close_path()
        ctx.set_source_rgba(*(RED if i % 2 else BLUE))
        ctx.fill()


def _jester_face(ctx):
    cx, cy = 146, 196
    skin = canvas.vertical_gradient(cy - 44, cy + 44, rgb("#fde6d0"), rgb("#f3c9a6"))
    _shape(ctx, lambda: _ellipse(ctx, cx, cy, 40, 45), skin)
    # Cheeks, a painted diamond and happy, squinting eyes.
    ctx.new_path()
    _ellipse(ctx, cx - 24, cy + 12, 9, 6)
    _ellipse(ctx, cx + 24, cy + 12, 9, 6)
    ctx.set_source_rgba(*with_alpha(RED, 0.28))
    ctx.fill()
    ctx.new_path()
    ctx.move_to(cx + 20, cy - 2)
    ctx.line_to(cx + 25, cy + 8)
    ctx.line_to(cx + 20, cy + 18)
    ctx.line_to(cx + 15, cy + 8)
    ctx.close_path()
    ctx.set_source_rgba(*BLUE)
    ctx.fill()
    for side in (-1, 1):
        ex = cx + side * 15
        ctx.new_path()
        ctx.arc(ex, cy - 6, 8, math.pi * 1.1, math.pi * 1.9)
        ctx.set_source_rgba(*INK)
        ctx.set_line_width(3.0)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.stroke()
        ctx.new_path()
        ctx.arc(ex, cy - 22, 10, math.pi * 1.15, math.pi * 1.85)
        ctx.set_line_width(2.2)
        ctx.stroke()
    _shape(ctx, lambda: _ellipse(ctx, cx, cy + 8, 8, 7),
           canvas.vertical_gradient(cy, cy + 16, rgb("#ff7a7a"), rgb("#c8162b")), 1.5)

    def grin():
        ctx.move_to(cx - 24, cy + 20)
        ctx.curve_to(cx - 10, cy + 26, cx + 10, cy + 26, cx + 24, cy + 20)
        ctx.curve_to(cx + 18, cy + 40, cx - 18, cy + 40, cx - 24, cy + 20)
        ctx.close_path()
    _shape(ctx, grin, rgb("#8f1b2a"), 1.8)
    ctx.save()
    ctx.new_path()
    grin()
    ctx.clip()
    ctx.rectangle(cx - 26, cy + 18, 52, 9)
    ctx.set_source_rgba(*WHITE)
    ctx.fill()
    ctx.restore()


def _ruff_and_tunic(ctx):
    def tunic():
        ctx.move_to(104, 244)
        ctx.curve_to(80, 262, 66, 300, 62, 340)
        ctx.line_to(230, 340)
        ctx.curve_to(226, 300, 212, 262, 188, 244)
        ctx.close_path()
    _shape(ctx, tunic, WHITE)
    # Harlequin lozenges in the three hat colours.
    ctx.save()
    ctx.new_path()
    tunic()
    ctx.clip()
    size_x, size_y = 22, 30
    colours = (RED, GOLD, BLUE)
    for row in range(-1, 6):
        for col in range(-1, 10):
            px = 52 + col * size_x + (size_x / 2 if row % 2 else 0)
            py = 240 + row * size_y / 2
            ctx.new_path()
            ctx.move_to(px, py - size_y / 2)
            ctx.line_to(px + size_x / 2, py)
            ctx.line_to(px, py + size_y / 2)
            ctx.line_to(px - size_x / 2, py)
            ctx.close_path()
            ctx.set_source(_shaded(colours[(col + row * 2) % 3], py - 15, py + 15))
            ctx.fill_preserve()
            ctx.set_source_rgba(*with_alpha(INK, 0.6))
            ctx.set_line_width(1.0)
            ctx.stroke()
    ctx.restore()
    ctx.new_path()
    tunic()
    ctx.set_source_rgba(*INK)
    ctx.set_line_width(1.8)
    ctx.stroke()
    # Ruff collar of broad pointed petals, each tipped with a bell; the outer
    # petals are drawn first so the middle ones overlap them.
    cx, cy = 146, 236

    def polar(r, a):
        return cx + r * math.cos(a), cy + r * 0.55 * math.sin(a)
    count = 7
    order = sorted(range(count), key=lambda i: -abs(i - (count - 1) / 2))
    for i in order:
        a0 = math.pi * (0.04 + 0.92 * i / count)
        a1 = math.pi * (0.04 + 0.92 * (i + 1) / count)
        am = (a0 + a1) / 2

        def petal():
            ctx.move_to(*polar(26, a0))
            ctx.curve_to(*polar(62, a0 - 0.10), *polar(80, am - 0.08), *polar(86, am))
            ctx.curve_to(*polar(80, am + 0.08), *polar(62, a1 + 0.10), *polar(26, a1))
            ctx.close_path()
        _shape(ctx, petal, _shaded((RED, GOLD, BLUE)[i % 3], cy, cy + 48), 1.5)
        bx, by = polar(86, am)
        _shape(ctx, lambda: _ellipse(ctx, bx, by + 3, 4.5, 4.5), GOLD, 1.2)


def _banner(ctx):
    y0, y1 = 318, 352
    for side in (-1, 1):
        # Folded ribbon ends behind the banner.
        ex = 140 + side * 66

        def tail():
            ctx.move_to(ex, y0 + 8)
            ctx.line_to(ex + side * 18, y0 + 8)
            ctx.line_to(ex + side * 10, (y0 + y1) / 2 + 4)
            ctx.line_to(ex + side * 18, y1 + 8)
            ctx.line_to(ex, y1 + 8)
            ctx.close_path()
        _shape(ctx, tail, mix(RED, BLACK, 0.3), 1.5)

    def band():
        ctx.move_to(80, y0)
        ctx.curve_to(116, y0 - 8, 164, y0 - 8, 200, y0)
        ctx.line_to(200, y1)
        ctx.curve_to(164, y1 - 8, 116, y1 - 8, 80, y1)
        ctx.close_path()
    _shape(ctx, band, _shaded(RED, y0, y1), 1.8)
    canvas.set_font(ctx, canvas.SANS, True, canvas.font_size_for_cap(canvas.SANS, 20))
    ctx.new_path()
    canvas.centred_text_path(ctx, "JOKER", 140, y1 - 9, tracking=2.0)
    ctx.set_source_rgba(*WHITE)
    ctx.fill()


def draw_joker(ctx):
    faces.paint_body(ctx, styles.CLASSIC)
    _hat(ctx)
    _ruff_and_tunic(ctx)
    _jester_face(ctx)
    _banner(ctx)
    for turned in (False, True):
        ctx.save()
        if turned:
            faces.rotated_half_turn(ctx)
        _vertical_word(ctx)
        ctx.restore()


# --------------------------------------------------------------- empty slots --
def draw_slot(ctx, mark):
    """An empty foundation or column: a faint card outline with a faint mark
    ("A" for a foundation, "K" for a column) saying what may start it."""
    canvas.card_outline(ctx, 3.0)
    ctx.set_source_rgba(*rgb("#ffffff", 0.10))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb("#ffffff", 0.45))
    ctx.set_line_width(4.0)
    ctx.stroke()
    canvas.card_outline(ctx, 11.0)
    ctx.set_source_rgba(*rgb("#ffffff", 0.18))
    ctx.set_line_width(1.5)
    ctx.stroke()
    cap = 96
    canvas.set_font(ctx, canvas.SANS, True, canvas.font_size_for_cap(canvas.SANS, cap))
    ctx.new_path()
    canvas.centred_text_path(ctx, mark, CARD_W / 2, CARD_H / 2 + cap / 2)
    ctx.set_source_rgba(*rgb("#ffffff", 0.30))
    ctx.fill()
