"""Grade badges, travel-map cells and number plates, the title logo and the
window icon."""

import math

from . import paint
from .icons import GOLD, GOLD_DEEP, _mini_card
from .style import add_gloss, glossy, outlined, text_path

# --- grade badges: five ranks, each a step grander than the one before ---------------------

METALS = {
    "bronze": ("#d58b4f", "#7a431b"),
    "silver": ("#c9d3de", "#5d6a7a"),
    "gold": ("#ffc62e", "#a86a00"),
}


def _shield(c, cx=50, top=14, width=56, height=70):
    half = width / 2.0
    c.new_sub_path()
    c.move_to(cx - half + 8, top)
    c.line_to(cx + half - 8, top)
    c.curve_to(cx + half, top, cx + half, top, cx + half, top + 8)
    c.line_to(cx + half, top + height * 0.45)
    c.curve_to(cx + half, top + height * 0.78, cx + 10, top + height * 0.92, cx, top + height)
    c.curve_to(cx - 10, top + height * 0.92, cx - half, top + height * 0.78, cx - half, top + height * 0.45)
    c.line_to(cx - half, top + 8)
    c.curve_to(cx - half, top, cx - half, top, cx - half + 8, top)
    c.close_path()


def _star_row(ctx, count, cy, radius, spread, arc=0.0, colour=paint.WHITE):
    for i in range(count):
        t = 0 if count == 1 else i / float(count - 1) - 0.5
        x = 50 + t * spread
        y = cy + arc * (t * 2) ** 2
        path = lambda c, x=x, y=y: paint.star_path(c, x, y, radius, radius * 0.48, 5, round_tips=0.55)
        glossy(ctx, path, colour, y - radius, y + radius, outline=paint.darken(colour, 0.45),
               outline_width=1.4, shadow=0.25, gloss=0.2)


def _wings(ctx, colour, outline):
    for side in (-1, 1):
        def wing(c, s=side):
            c.new_sub_path()
            c.move_to(50 + s * 22, 30)
            for k in range(4):
                y = 24 + k * 10
                c.curve_to(50 + s * (36 + k * 2), y - 6, 50 + s * (48 - k * 3), y - 2, 50 + s * (46 - k * 4), y + 6)
            c.line_to(50 + s * 22, 62)
            c.close_path()
        glossy(ctx, wing, colour, 18, 66, outline=outline, outline_width=2)


def _ribbon(ctx, colour, y=74):
    for side in (-1, 1):
        tail = lambda c, s=side: (c.move_to(50 + s * 18, y), c.line_to(50 + s * 40, y + 2),
                                  c.line_to(50 + s * 34, y + 9), c.line_to(50 + s * 42, y + 17),
                                  c.line_to(50 + s * 16, y + 14), c.close_path())
        glossy(ctx, tail, paint.darken(colour, 0.15), y, y + 17, outline=paint.darken(colour, 0.5), outline_width=1.6)
    band = lambda c: (c.move_to(22, y - 4), c.curve_to(40, y + 2, 60, y + 2, 78, y - 4), c.line_to(78, y + 8),
                      c.curve_to(60, y + 14, 40, y + 14, 22, y + 8), c.close_path())
    glossy(ctx, band, colour, y - 4, y + 14, outline=paint.darken(colour, 0.5), outline_width=1.8)


def _gem(ctx, x, y, r, colour):
    path = lambda c: paint.diamond_path(c, x, y, r * 2)
    glossy(ctx, path, colour, y - r, y + r, outline=paint.darken(colour, 0.5), outline_width=1.5, gloss=0.5)


def _crown(ctx):
    def crown(c):
        c.move_to(30, 22)
        c.line_to(36, 6)
        c.line_to(43, 16)
        c.line_to(50, 2)
        c.line_to(57, 16)
        c.line_to(64, 6)
        c.line_to(70, 22)
        c.close_path()
    ctx.set_line_join(1)
    glossy(ctx, crown, GOLD, 2, 22, outline=GOLD_DEEP, outline_width=2)
    for x, colour in ((36, "#36a3ff"), (50, "#e63946"), (64, "#3cbf4a")):
        paint.circle(ctx, x, 17, 2.6)
        paint.set_colour(ctx, paint.rgb(colour))
        ctx.fill()


def _rays(ctx, colour, alpha):
    ctx.save()
    ctx.translate(50, 50)
    for i in range(16):
        ctx.rotate(math.pi / 8)
        ctx.move_to(0, 0)
        ctx.line_to(-6, -50)
        ctx.line_to(6, -50)
        ctx.close_path()
    ctx.restore()
    ctx.set_source(paint.radial(50, 50, 10, 50, [(0, paint.with_alpha(colour, alpha)), (1, paint.with_alpha(colour, 0))]))
    ctx.fill()


def grade_badge(ctx, rank):
    """Rank 1: a bronze medal; 2: a silver shield; 3: gold with a ribbon;
    4: gold with wings and a gem; 5: all of that with a crown and rays."""
    if rank >= 5:
        _rays(ctx, paint.rgb("#fff1a8"), 0.8)
    if rank >= 4:
        _wings(ctx, paint.rgb("#ffffff") if rank == 4 else GOLD, paint.rgb("#7d8da3") if rank == 4 else GOLD_DEEP)
    if rank == 1:
        light, deep = (paint.rgb(c) for c in METALS["bronze"])
        outer = lambda c: paint.circle(c, 50, 50, 38)
        glossy(ctx, outer, light, 12, 88, outline=deep, outline_width=2.6)
        inner = lambda c: paint.circle(c, 50, 50, 28)
        inner(ctx)
        ctx.set_source(paint.linear(0, 22, 0, 78, [(0, paint.darken(light, 0.1)), (1, paint.lighten(light, 0.2))]))
        ctx.fill()
        _star_row(ctx, 1, 51, 17, 0, colour=paint.rgb("#fff2d6"))
        return
    metal = METALS["silver"] if rank == 2 else METALS["gold"]
    light, deep = (paint.rgb(c) for c in metal)
    top = 22 if rank >= 5 else 14
    height = 66 if rank >= 5 else 70
    shield = lambda c: _shield(c, 50, top, 54, height)
    glossy(ctx, shield, light, top, top + height, outline=deep, outline_width=2.8)
    inner = lambda c: _shield(c, 50, top + 7, 40, height - 15)
    inner(ctx)
    face = paint.rgb("#2f6fd6") if rank in (2, 4) else paint.rgb("#d62f45")
    if rank == 5:
        face = paint.rgb("#7a3ad6")
    ctx.set_source(paint.linear(0, top + 7, 0, top + height - 8, [(0, paint.lighten(face, 0.25)),
                                                                  (1, paint.darken(face, 0.25))]))
    ctx.fill()
    if rank == 2:
        _star_row(ctx, 2, top + 30, 9, 22)
    elif rank == 3:
        _star_row(ctx, 3, top + 27, 6.8, 30, arc=-4)
        _ribbon(ctx, paint.rgb("#e63946"), 72)
    else:
        _gem(ctx, 50, top + 30, 11, paint.rgb("#4fd1ff") if rank == 4 else paint.rgb("#ff4d6d"))
        _star_row(ctx, rank, top + height + 4 if rank == 4 else 92, 5.5, 48, arc=-6 if rank == 4 else -5,
                  colour=GOLD)
    if rank == 5:
        _crown(ctx)
    add_gloss(ctx, shield, top, top + height, 0.25)


# --- travel map ---------------------------------------------------------------------------------

def _platform(ctx, top_colour, side_colour, rim):
    """A round stepping stone seen from slightly above: level cells sit on it."""
    side = lambda c: (c.save(), c.translate(50, 58), c.scale(1.0, 0.62), paint.circle(c, 0, 0, 44), c.restore())
    glossy(ctx, side, side_colour, 30, 86, outline=paint.darken(side_colour, 0.4), gloss=0, light=0.05)
    face = lambda c: (c.save(), c.translate(50, 48), c.scale(1.0, 0.62), paint.circle(c, 0, 0, 44), c.restore())
    face(ctx)
    ctx.set_source(paint.radial(44, 36, 4, 48, [(0, paint.lighten(top_colour, 0.5)), (1, top_colour)]))
    ctx.fill_preserve()
    paint.set_colour(ctx, rim)
    ctx.set_line_width(2.2)
    ctx.stroke()


def cell_normal(ctx):
    _platform(ctx, paint.rgb("#fff5dc"), paint.rgb("#e9a949"), paint.rgb("#c98a2e"))


def cell_gray(ctx):
    _platform(ctx, paint.rgb("#d9dde2"), paint.rgb("#9aa3ad"), paint.rgb("#7d8792"))


NUMBER_COLOURS = ["#2f8de4", "#3cbf4a", "#ff9a1f", "#9b5de5", "#ec4a3c", "#17b3a3"]


def number_plate(ctx, colour):
    """The plate behind a level number (100 x 60 units)."""
    plate = lambda c: paint.rounded_rect(c, 5, 5, 90, 48, 24)
    glossy(ctx, plate, colour, 5, 53, outline=paint.rgb("#ffffff"), outline_width=3.5)


# --- logo and window icon -------------------------------------------------------------------------

def title_logo(ctx):
    """The game title over a fan of four aces (300 x 100 units)."""
    for i, suit in enumerate("SHCD"):
        angle = (i - 1.5) * 0.28
        x = 150 + (i - 1.5) * 22
        _mini_card(ctx, x, 30 + abs(i - 1.5) * 4, angle, suit, 1.05)
    word = lambda c: text_path(c, "Klondike", 150, 68, 52)
    paint.drop_shadow(ctx, lambda c: (word(c), None), 0, 3, 3, alpha=0.45)
    ctx.set_line_join(1)
    word(ctx)
    paint.set_colour(ctx, paint.rgb("#4a2406"))
    ctx.set_line_width(10)
    ctx.stroke()
    word(ctx)
    paint.set_colour(ctx, paint.rgb("#ffffff"))
    ctx.set_line_width(4.5)
    ctx.stroke()
    word(ctx)
    ctx.set_source(paint.linear(0, 44, 0, 88, [(0, paint.rgb("#fff4b8")), (0.45, paint.rgb("#ffcf33")),
                                               (1, paint.rgb("#f08a00"))]))
    ctx.fill()
    ctx.save()
    word(ctx)
    ctx.clip()
    ctx.rectangle(0, 40, 300, 22)
    ctx.set_source(paint.linear(0, 44, 0, 64, [(0, (1, 1, 1, 0.55)), (1, (1, 1, 1, 0.0))]))
    ctx.fill()
    ctx.restore()


def window_icon(ctx):
    tile = lambda c: paint.rounded_rect(c, 4, 4, 92, 92, 20)
    outlined(ctx, tile, paint.radial(50, 40, 5, 70, [(0, paint.rgb("#34b05a")), (1, paint.rgb("#0f5a2a"))]),
             paint.rgb("#0a3d1c"), 1.5, shadow=0)
    _mini_card(ctx, 33, 56, -0.32, "S", 1.35)
    _mini_card(ctx, 67, 46, 0.18, "H", 1.35)
    add_gloss(ctx, tile, 4, 96, 0.25)
