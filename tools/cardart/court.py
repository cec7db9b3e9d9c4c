"""Drawn court figures for jacks, queens and kings.

A figure is a half-length portrait drawn in a local frame whose origin is the
middle of the card and whose head is up (y < 0). The classic card draws it
twice, the second copy turned a half turn, inside a framed panel cut back at
the corners where the indices sit, like a printed court card. The large-index
set shows one copy, bigger, in a medallion.

Local frame of one half: x from -124 to 124, y from -180 (top of the panel) to
0 (the centre line). The panel's cut-outs in this frame are x < -56, y < -72
(the big index) and x > 94, y < -124 (the small index), so the head sits a
little right of centre and the held items keep clear of both.
"""

import contextlib
import math

import cairo

from . import canvas
from .canvas import CARD_H, CARD_W, mix, rgb, with_alpha
from .suits import suit_path

JACK, QUEEN, KING = 11, 12, 13
WHITE = rgb("#ffffff")
BLACK = rgb("#000000")

# Panel outline in card pixels, clockwise, point-symmetric about the card centre.
PANEL = [(84, 16), (234, 16), (234, 72), (264, 72), (264, 268), (196, 268),
         (196, 376), (46, 376), (46, 320), (16, 320), (16, 124), (84, 124)]

HEAD_X, HEAD_Y = 14.0, -106.0
HEAD_SCALE = 1.2   # the head is drawn at this scale about its centre
FACE_RX, FACE_RY = 23.0, 28.0
LINE = 1.7


# ---------------------------------------------------------------- helpers --
def _shape(ctx, pal, build, fill, line=LINE):
    """Fill a path (colour tuple or pattern) and ink it with the printed outline."""
    ctx.new_path()
    build()
    if isinstance(fill, tuple):
        ctx.set_source_rgba(*fill)
    else:
        ctx.set_source(fill)
    ctx.fill_preserve()
    if line > 0:
        ctx.set_source_rgba(*pal.outline)
        ctx.set_line_width(line)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke()
    else:
        ctx.new_path()


def _line(ctx, colour, width, points):
    ctx.new_path()
    ctx.move_to(*points[0])
    for p in points[1:]:
        ctx.line_to(*p)
    ctx.set_source_rgba(*colour)
    ctx.set_line_width(width)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke()


def _ellipse(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.close_path()
    ctx.restore()


def _shaded(colour, y0, y1, light=0.25, dark=0.18):
    """A top-lit gradient on one colour: the cheap trick that makes flat vector
    shapes look printed rather than clip-art."""
    return canvas.vertical_gradient(y0, y1, mix(colour, WHITE, light), mix(colour, BLACK, dark))


# ------------------------------------------------------------------ robe --
def _robe_outline(ctx):
    # The gown runs out past the panel's sides, so the figure fills the panel
    # the way a printed court does instead of floating in it.
    hx = HEAD_X
    ctx.move_to(hx - 20, -76)
    ctx.curve_to(hx - 40, -68, -70, -66, -96, -60)
    ctx.curve_to(-116, -56, -130, -50, -140, -44)
    ctx.line_to(-140, 40)
    ctx.line_to(140, 40)
    ctx.line_to(140, -44)
    ctx.curve_to(130, -50, 118, -56, 100, -60)
    ctx.curve_to(74, -66, hx + 40, -68, hx + 20, -76)
    ctx.close_path()


def _sleeve_outline(ctx, side):
    """The outer part of the gown on one side, cut by a curved seam."""
    x0 = 62 if side > 0 else -66
    ctx.move_to(side * 150, -40)
    ctx.line_to(x0, -62)
    ctx.curve_to(x0 + side * 10, -30, x0 + side * 22, 0, x0 + side * 26, 40)
    ctx.line_to(side * 150, 40)
    ctx.close_path()


def _woven(ctx, colour, clip_path):
    """A faint lozenge weave in a lighter shade over a clipped area."""
    ctx.save()
    ctx.new_path()
    clip_path()
    ctx.clip()
    ctx.new_path()
    for row in range(-1, 8):
        for col in range(-8, 9):
            x = col * 16 + (8 if row % 2 else 0)
            y = -76 + row * 12
            ctx.move_to(x, y - 3.5)
            ctx.line_to(x + 3, y)
            ctx.line_to(x, y + 3.5)
            ctx.line_to(x - 3, y)
            ctx.close_path()
    ctx.set_source_rgba(*with_alpha(mix(colour, WHITE, 0.5), 0.38))
    ctx.fill()
    ctx.restore()


def _draw_robe(ctx, pal, colour, accent, rank, suit):
    _shape(ctx, pal, lambda: _robe_outline(ctx), _shaded(colour, -80, 20, 0.28, 0.22))
    _woven(ctx, colour, lambda: _robe_outline(ctx))
    # Sleeves in the second colour, with a gold seam.
    for side in (-1, 1):
        ctx.save()
        ctx.new_path()
        _robe_outline(ctx)
        ctx.clip()
        _shape(ctx, pal, lambda: _sleeve_outline(ctx, side),
               _shaded(accent, -64, 30, 0.25, 0.25))
        stripes = mix(accent, BLACK, 0.25)
        ctx.new_path()
        _sleeve_outline(ctx, side)
        ctx.clip()
        ctx.new_path()
        for k in range(-6, 6):
            ctx.move_to(side * 40, -70 + k * 14)
            ctx.line_to(side * 160, -20 + k * 14)
        ctx.set_source_rgba(*with_alpha(stripes, 0.5))
        ctx.set_line_width(3.0)
        ctx.stroke()
        ctx.restore()
        ctx.save()
        ctx.new_path()
        _robe_outline(ctx)
        ctx.clip()
        x0 = 62 if side > 0 else -66
        ctx.new_path()
        ctx.move_to(x0, -62)
        ctx.curve_to(x0 + side * 10, -30, x0 + side * 22, 0, x0 + side * 26, 40)
        ctx.set_source_rgba(*pal.gold)
        ctx.set_line_width(5)
        ctx.stroke_preserve()
        ctx.set_source_rgba(*pal.outline)
        ctx.set_line_width(1.0)
        ctx.stroke()
        ctx.restore()

    # Front panel of the gown, in the accent colour with gold borders and a
    # column of small suit symbols, the most recognisable part of a court card.
    hx = HEAD_X

    def front():
        ctx.move_to(hx - 12, -78)
        ctx.line_to(hx + 12, -78)
        ctx.line_to(hx + 34, 30)
        ctx.line_to(hx - 34, 30)
        ctx.close_path()
    _shape(ctx, pal, front, _shaded(pal.ermine, -78, 20, 0.0, 0.12))
    for side in (-1, 1):
        _line(ctx, pal.gold, 5.0, [(hx + side * 13, -76), (hx + side * 33, 28)])
        _line(ctx, pal.outline, 1.0, [(hx + side * 15.5, -76), (hx + side * 35.5, 28)])
        _line(ctx, pal.outline, 1.0, [(hx + side * 10.5, -76), (hx + side * 30.5, 28)])
    emblem = colour
    for i, y in enumerate((-56, -36, -16, 4)):
        size = 10 + i * 1.5
        ctx.new_path()
        suit_path(ctx, suit, hx, y, size)
        ctx.set_source_rgba(*emblem)
        ctx.fill()

    if rank == KING:
        _ermine_collar(ctx, pal)
    elif rank == QUEEN:
        _lace_ruff(ctx, pal)
    else:
        _jack_collar(ctx, pal)


def _ermine_collar(ctx, pal):
    hx = HEAD_X

    def collar():
        ctx.move_to(hx - 52, -74)
        ctx.curve_to(hx - 40, -56, hx + 40, -56, hx + 52, -74)
        ctx.curve_to(hx + 36, -86, hx - 36, -86, hx - 52, -74)
        ctx.close_path()
    _shape(ctx, pal, collar, pal.ermine)
    # Ermine tails: the black flecks that say "royal fur".
    ctx.set_source_rgba(*pal.outline)
    for x in (-36, -18, 0, 18, 36):
        ctx.new_path()
        ctx.move_to(hx + x, -76)
        ctx.line_to(hx + x + 2.2, -69)
        ctx.line_to(hx + x, -66)
        ctx.line_to(hx + x - 2.2, -69)
        ctx.close_path()
        ctx.fill()


def _lace_ruff(ctx, pal):
    hx = HEAD_X

    def ruff():
        n = 11
        cx, cy, rx, ry = hx, -76, 42, 10
        for i in range(n + 1):
            t = math.pi + math.pi * i / n
            x, y = cx + rx * math.cos(t), cy + ry * math.sin(t)
            if i == 0:
                ctx.move_to(x, y)
            else:
                px = cx + rx * math.cos(t - math.pi / n / 2) * 1.08
                py = cy + ry * 1.5
                ctx.curve_to(px, py, px, py, x, y)
        ctx.curve_to(hx + 30, -90, hx - 30, -90, cx - rx, cy)
        ctx.close_path()
    _shape(ctx, pal, ruff, mix(pal.ermine, pal.gold, 0.08), 1.3)
    ctx.set_source_rgba(*pal.gold)
    ctx.new_path()
    for x in range(-30, 31, 12):
        _ellipse(ctx, hx + x, -75, 2.2, 2.2)
    ctx.fill()


def _jack_collar(ctx, pal):
    hx = HEAD_X

    def collar():
        ctx.move_to(hx - 30, -80)
        ctx.line_to(hx - 36, -62)
        ctx.line_to(hx - 14, -70)
        ctx.line_to(hx, -58)
        ctx.line_to(hx + 14, -70)
        ctx.line_to(hx + 36, -62)
        ctx.line_to(hx + 30, -80)
        ctx.close_path()
    _shape(ctx, pal, collar, pal.ermine, 1.4)


# --------------------------------------------------------------- the head --
def _face_outline(ctx):
    hx, hy = HEAD_X, HEAD_Y
    ctx.move_to(hx, hy - FACE_RY)
    ctx.curve_to(hx + 16, hy - FACE_RY, hx + FACE_RX, hy - 16, hx + FACE_RX, hy - 2)
    ctx.curve_to(hx + FACE_RX, hy + 14, hx + 12, hy + FACE_RY, hx, hy + FACE_RY)
    ctx.curve_to(hx - 12, hy + FACE_RY, hx - FACE_RX, hy + 14, hx - FACE_RX, hy - 2)
    ctx.curve_to(hx - FACE_RX, hy - 16, hx - 16, hy - FACE_RY, hx, hy - FACE_RY)
    ctx.close_path()


def _draw_neck(ctx, pal):
    hx = HEAD_X

    def neck():
        ctx.rectangle(hx - 10, HEAD_Y + 18, 20, 24)
    _shape(ctx, pal, neck, pal.skin_shade, 1.2)


def _draw_face(ctx, pal, rank):
    hx, hy = HEAD_X, HEAD_Y
    skin = canvas.vertical_gradient(hy - FACE_RY, hy + FACE_RY, mix(pal.skin, WHITE, 0.25),
                                    pal.skin)
    _shape(ctx, pal, lambda: _face_outline(ctx), skin)
    # Cheeks.
    ctx.new_path()
    for side in (-1, 1):
        _ellipse(ctx, hx + side * 13, hy + 8, 6, 4)
    ctx.set_source_rgba(*with_alpha(pal.lips, 0.22))
    ctx.fill()
    # Eyes look slightly to the side, as the printed courts do.
    for side in (-1, 1):
        ex, ey = hx + side * 9.5, hy - 4
        ctx.new_path()
        ctx.move_to(ex - 5.5, ey)
        ctx.curve_to(ex - 3, ey - 3.6, ex + 3, ey - 3.6, ex + 5.5, ey)
        ctx.curve_to(ex + 3, ey + 2.8, ex - 3, ey + 2.8, ex - 5.5, ey)
        ctx.close_path()
        ctx.set_source_rgba(*WHITE)
        ctx.fill_preserve()
        ctx.set_source_rgba(*pal.outline)
        ctx.set_line_width(1.1)
        ctx.stroke()
        ctx.new_path()
        _ellipse(ctx, ex - 1.6, ey, 2.3, 2.5)
        ctx.set_source_rgba(*rgb("#3b2a20"))
        ctx.fill()
        # Brow.
        ctx.new_path()
        ctx.move_to(ex - 6, ey - 6)
        ctx.curve_to(ex - 2, ey - 9.5, ex + 3, ey - 9.5, ex + 6.5, ey - 6.5)
        ctx.set_source_rgba(*pal.outline)
        ctx.set_line_width(1.6)
        ctx.stroke()
    # Nose.
    ctx.new_path()
    ctx.move_to(hx - 0.5, hy - 2)
    ctx.curve_to(hx - 3, hy + 6, hx - 4, hy + 8, hx - 0.5, hy + 9.5)
    ctx.line_to(hx + 3, hy + 9)
    ctx.set_source_rgba(*with_alpha(pal.outline, 0.8))
    ctx.set_line_width(1.3)
    ctx.stroke()
    # Mouth.
    if rank != KING:
        ctx.new_path()
        my = hy + 16
        ctx.move_to(hx - 6, my)
        ctx.curve_to(hx - 2, my - 2.5, hx + 2, my - 2.5, hx + 6, my)
        ctx.curve_to(hx + 2, my + 3.5, hx - 2, my + 3.5, hx - 6, my)
        ctx.close_path()
        ctx.set_source_rgba(*pal.lips)
        ctx.fill()


def _draw_hair_back(ctx, pal, rank):
    hx, hy = HEAD_X, HEAD_Y
    if rank == QUEEN:
        def hair():
            ctx.move_to(hx, hy - FACE_RY - 6)
            ctx.curve_to(hx + 34, hy - FACE_RY - 6, hx + 34, hy + 10, hx + 40, hy + 36)
            ctx.curve_to(hx + 30, hy + 44, hx + 20, hy + 40, hx + 14, hy + 32)
            ctx.line_to(hx - 14, hy + 32)
            ctx.curve_to(hx - 20, hy + 40, hx - 30, hy + 44, hx - 40, hy + 36)
            ctx.curve_to(hx - 34, hy + 10, hx - 34, hy - FACE_RY - 6, hx, hy - FACE_RY - 6)
            ctx.close_path()
        _shape(ctx, pal, hair, _shaded(pal.hair_queen, hy - 36, hy + 44, 0.2, 0.2))
        # Strands.
        for side in (-1, 1):
            for k in range(3):
                ctx.new_path()
                ctx.move_to(hx + side * (22 + k * 4), hy - 14 + k * 4)
                ctx.curve_to(hx + side * (28 + k * 3), hy + 8, hx + side * (26 + k * 4),
                             hy + 22, hx + side * (30 + k * 3), hy + 34)
                ctx.set_source_rgba(*with_alpha(pal.outline, 0.45))
                ctx.set_line_width(1.0)
                ctx.stroke()
    elif rank == KING:
        def hair():
            ctx.move_to(hx, hy - FACE_RY - 4)
            ctx.curve_to(hx + 30, hy - FACE_RY - 4, hx + 32, hy, hx + 30, hy + 14)
            ctx.line_to(hx - 30, hy + 14)
            ctx.curve_to(hx - 32, hy, hx - 30, hy - FACE_RY - 4, hx, hy - FACE_RY - 4)
            ctx.close_path()
        _shape(ctx, pal, hair, _shaded(pal.hair_king, hy - 32, hy + 14, 0.1, 0.12))
    else:
        def hair():
            ctx.move_to(hx, hy - FACE_RY - 5)
            ctx.curve_to(hx + 30, hy - FACE_RY - 5, hx + 32, hy, hx + 29, hy + 20)
            ctx.curve_to(hx + 24, hy + 24, hx + 20, hy + 22, hx + 18, hy + 16)
            ctx.line_to(hx - 18, hy + 16)
            ctx.curve_to(hx - 20, hy + 22, hx - 24, hy + 24, hx - 29, hy + 20)
            ctx.curve_to(hx - 32, hy, hx - 30, hy - FACE_RY - 5, hx, hy - FACE_RY - 5)
            ctx.close_path()
        _shape(ctx, pal, hair, _shaded(pal.hair_jack, hy - 33, hy + 24, 0.2, 0.2))


def _draw_beard(ctx, pal):
    hx, hy = HEAD_X, HEAD_Y

    def beard():
        ctx.move_to(hx - FACE_RX + 1, hy + 2)
        ctx.curve_to(hx - FACE_RX - 2, hy + 30, hx - 10, hy + 44, hx, hy + 48)
        ctx.curve_to(hx + 10, hy + 44, hx + FACE_RX + 2, hy + 30, hx + FACE_RX - 1, hy + 2)
        ctx.curve_to(hx + 16, hy + 12, hx + 8, hy + 10, hx, hy + 12)
        ctx.curve_to(hx - 8, hy + 10, hx - 16, hy + 12, hx - FACE_RX + 1, hy + 2)
        ctx.close_path()
    _shape(ctx, pal, beard, _shaded(pal.hair_king, hy, hy + 48, 0.1, 0.15))
    # Beard curls.
    ctx.set_source_rgba(*with_alpha(pal.outline, 0.4))
    ctx.set_line_width(1.0)
    for x, y in ((-12, 24), (0, 30), (12, 24), (-6, 38), (6, 38)):
        ctx.new_path()
        ctx.arc(hx + x, hy + y, 4, 0.2, math.pi - 0.2)
        ctx.stroke()

    # Moustache, swept out to both sides.
    def moustache():
        my = hy + 12
        ctx.move_to(hx, my - 2)
        ctx.curve_to(hx + 6, my - 5, hx + 14, my - 3, hx + 18, my + 4)
        ctx.curve_to(hx + 12, my + 2, hx + 6, my + 3, hx, my + 1)
        ctx.curve_to(hx - 6, my + 3, hx - 12, my + 2, hx - 18, my + 4)
        ctx.curve_to(hx - 14, my - 3, hx - 6, my - 5, hx, my - 2)
        ctx.close_path()
    _shape(ctx, pal, moustache, mix(pal.hair_king, BLACK, 0.08), 1.1)
    ctx.new_path()
    ctx.move_to(hx - 5, hy + 18)
    ctx.curve_to(hx - 2, hy + 20, hx + 2, hy + 20, hx + 5, hy + 18)
    ctx.set_source_rgba(*pal.lips)
    ctx.set_line_width(2.0)
    ctx.stroke()


def _draw_fringe(ctx, pal, rank):
    """Hair over the forehead, drawn after the face."""
    hx, hy = HEAD_X, HEAD_Y
    colour = {KING: pal.hair_king, QUEEN: pal.hair_queen, JACK: pal.hair_jack}[rank]

    def fringe():
        top = hy - FACE_RY - 3
        ctx.move_to(hx - FACE_RX - 2, hy - 4)
        ctx.curve_to(hx - FACE_RX - 2, top, hx - 10, top - 2, hx, top - 2)
        ctx.curve_to(hx + 10, top - 2, hx + FACE_RX + 2, top, hx + FACE_RX + 2, hy - 4)
        ctx.curve_to(hx + 14, hy - 16, hx + 6, hy - 14, hx, hy - 18)
        ctx.curve_to(hx - 6, hy - 14, hx - 14, hy - 16, hx - FACE_RX - 2, hy - 4)
        ctx.close_path()
    _shape(ctx, pal, fringe, _shaded(colour, hy - 34, hy - 4, 0.2, 0.1), 1.3)


# -------------------------------------------------------------- headwear --
def _draw_crown(ctx, pal, accent, tall):
    """King's crown (tall) or queen's coronet: a jewelled band, points topped
    with pearls and a velvet cap in the accent colour showing between them."""
    hx = HEAD_X
    base = HEAD_Y - FACE_RY + 4
    half = 27 if tall else 23
    height = 31 if tall else 25
    top = base - height

    def cap():
        ctx.move_to(hx - half + 3, base - 8)
        ctx.curve_to(hx - half, top - 4, hx + half, top - 4, hx + half - 3, base - 8)
        ctx.close_path()
    _shape(ctx, pal, cap, _shaded(accent, top, base, 0.25, 0.3), 1.3)

    points = 5 if tall else 7

    def crown():
        ctx.move_to(hx - half, base)
        ctx.line_to(hx - half - 2, base - height * 0.55)
        for i in range(points):
            x0 = hx - half - 2 + (2 * half + 4) * i / (points - 1)
            if i > 0:
                xm = x0 - (2 * half + 4) / (points - 1) / 2
                ctx.line_to(xm, base - height * 0.42)
            ctx.line_to(x0, top + (0 if i % 2 == 0 or not tall else height * 0.18))
        ctx.line_to(hx + half + 2, base - height * 0.55)
        ctx.line_to(hx + half, base)
        ctx.close_path()
    _shape(ctx, pal, crown, _shaded(pal.gold, top, base, 0.35, 0.2))
    # Pearls on the points.
    for i in range(points):
        x0 = hx - half - 2 + (2 * half + 4) * i / (points - 1)
        y0 = top + (0 if i % 2 == 0 or not tall else height * 0.18)
        _shape(ctx, pal, lambda: _ellipse(ctx, x0, y0 - 2.5, 3.3, 3.3), pal.ermine, 1.0)

    # Jewelled band.
    def band():
        ctx.rectangle(hx - half - 1, base - 9, 2 * half + 2, 9)
    _shape(ctx, pal, band, _shaded(pal.gold, base - 9, base, 0.1, 0.3), 1.3)
    jewels = (rgb("#c8162b"), rgb("#2f5fae"), rgb("#1f9a55"), rgb("#2f5fae"), rgb("#c8162b"))
    for i, colour in enumerate(jewels):
        x = hx - half + 5 + (2 * half - 10) * i / 4
        _shape(ctx, pal, lambda: _ellipse(ctx, x, base - 4.5, 3.0 if i % 2 else 2.4, 3.0),
               colour, 0.8)


def _draw_queen_veil(ctx, pal, accent):
    """Headdress falling behind the queen's hair, in the accent colour."""
    hx, hy = HEAD_X, HEAD_Y

    def veil():
        ctx.move_to(hx - 30, hy - FACE_RY - 2)
        ctx.curve_to(hx - 48, hy, hx - 50, hy + 26, hx - 46, hy + 40)
        ctx.line_to(hx + 46, hy + 40)
        ctx.curve_to(hx + 50, hy + 26, hx + 48, hy, hx + 30, hy - FACE_RY - 2)
        ctx.close_path()
    _shape(ctx, pal, veil, _shaded(accent, hy - 30, hy + 40, 0.35, 0.15))


def _draw_jack_hat(ctx, pal, accent):
    hx = HEAD_X
    base = HEAD_Y - FACE_RY + 6

    def feather():
        ctx.move_to(hx + 16, base - 16)
        ctx.curve_to(hx + 34, base - 34, hx + 50, base - 44, hx + 62, base - 42)
        ctx.curve_to(hx + 50, base - 34, hx + 40, base - 20, hx + 22, base - 10)
        ctx.close_path()
    _shape(ctx, pal, feather, _shaded(pal.ermine, base - 52, base - 10, 0.0, 0.12), 1.3)
    _line(ctx, with_alpha(pal.outline, 0.6), 1.0,
          [(hx + 20, base - 14), (hx + 40, base - 32), (hx + 58, base - 41)])

    def cap():
        ctx.move_to(hx - 34, base - 2)
        ctx.curve_to(hx - 40, base - 22, hx - 14, base - 34, hx + 8, base - 32)
        ctx.curve_to(hx + 30, base - 30, hx + 40, base - 16, hx + 34, base - 2)
        ctx.close_path()
    _shape(ctx, pal, cap, _shaded(accent, base - 34, base, 0.3, 0.25))

    def brim():
        ctx.move_to(hx - 36, base)
        ctx.curve_to(hx - 30, base - 10, hx + 30, base - 10, hx + 36, base)
        ctx.curve_to(hx + 30, base + 4, hx - 30, base + 4, hx - 36, base)
        ctx.close_path()
    _shape(ctx, pal, brim, _shaded(pal.gold, base - 8, base + 4, 0.3, 0.2), 1.3)
    _shape(ctx, pal, lambda: _ellipse(ctx, hx + 18, base - 12, 4, 4), rgb("#c8162b"), 1.0)


# ----------------------------------------------------------- held items --
def _hand(ctx, pal, x, y):
    def fist():
        _ellipse(ctx, x, y, 8, 6.5)
    _shape(ctx, pal, fist, pal.skin, 1.3)
    for k in (-3, 0, 3):
        _line(ctx, with_alpha(pal.outline, 0.55), 0.9, [(x + k, y - 5), (x + k, y - 1)])


def _draw_sword(ctx, pal):
    x = 78

    def blade():
        ctx.move_to(x, -176)
        ctx.line_to(x + 6, -164)
        ctx.line_to(x + 6, -74)
        ctx.line_to(x - 6, -74)
        ctx.line_to(x - 6, -164)
        ctx.close_path()
    _shape(ctx, pal, blade, canvas.vertical_gradient(-176, -74, mix(pal.steel, WHITE, 0.5),
                                                     pal.steel))
    _line(ctx, with_alpha(pal.outline, 0.45), 1.0, [(x, -166), (x, -78)])

    def guard():
        ctx.rectangle(x - 17, -76, 34, 7)
    _shape(ctx, pal, guard, pal.gold, 1.4)

    def grip():
        ctx.rectangle(x - 3.5, -69, 7, 20)
    _shape(ctx, pal, grip, pal.gold_shade, 1.2)


def _draw_rose(ctx, pal):
    x, y = -36, -104
    _line(ctx, rgb("#2f7d3a"), 2.6, [(x + 2, y + 10), (x - 2, y + 40), (x + 4, y + 62)])

    def leaf(lx, ly, angle):
        def build():
            ctx.save()
            ctx.translate(lx, ly)
            ctx.rotate(angle)
            ctx.move_to(0, 0)
            ctx.curve_to(6, -6, 14, -6, 18, 0)
            ctx.curve_to(14, 6, 6, 6, 0, 0)
            ctx.close_path()
            ctx.restore()
        _shape(ctx, pal, build, rgb("#3d9b4a"), 1.1)
    leaf(x - 1, y + 26, -2.6)
    leaf(x, y + 38, -0.4)
    petal = rgb("#e0435a")
    _shape(ctx, pal, lambda: _ellipse(ctx, x, y, 12, 11), _shaded(petal, y - 11, y + 11, 0.3, 0.2))
    ctx.new_path()
    ctx.arc(x, y, 7, 0.4, 5.6)
    ctx.move_to(x + 3.5, y)
    ctx.arc(x, y, 3.5, 0, 5.0)
    ctx.set_source_rgba(*with_alpha(pal.outline, 0.6))
    ctx.set_line_width(1.1)
    ctx.stroke()
    _hand(ctx, pal, x + 4, y + 64)


def _draw_halberd(ctx, pal):
    x = 80

    def staff():
        ctx.rectangle(x - 3, -150, 6, 190)
    _shape(ctx, pal, staff, rgb("#8a5a2b"), 1.3)

    def head():
        ctx.move_to(x, -178)
        ctx.curve_to(x + 7, -168, x + 8, -160, x + 4, -148)
        ctx.line_to(x - 4, -148)
        ctx.curve_to(x - 8, -160, x - 7, -168, x, -178)
        ctx.close_path()
    _shape(ctx, pal, head, canvas.vertical_gradient(-178, -148, mix(pal.steel, WHITE, 0.5),
                                                    pal.steel))

    def axe():
        ctx.move_to(x - 3, -146)
        ctx.curve_to(x - 22, -150, x - 26, -136, x - 24, -122)
        ctx.curve_to(x - 14, -128, x - 8, -130, x - 3, -128)
        ctx.close_path()
    _shape(ctx, pal, axe, canvas.vertical_gradient(-150, -122, mix(pal.steel, WHITE, 0.4),
                                                   pal.steel))
    _shape(ctx, pal, lambda: ctx.rectangle(x - 6, -150, 12, 5), pal.gold, 1.1)


# ---------------------------------------------------------------- figure --
@contextlib.contextmanager
def _head_space(ctx):
    """Head, hair and headwear are drawn about the head centre at HEAD_SCALE,
    so the head can be sized against the panel without re-tuning each part."""
    ctx.save()
    ctx.translate(HEAD_X, HEAD_Y)
    ctx.scale(HEAD_SCALE, HEAD_SCALE)
    ctx.translate(-HEAD_X, -HEAD_Y)
    try:
        yield
    finally:
        ctx.restore()


def draw_figure(ctx, style, suit, rank):
    """One half-length figure in the local frame (see the module comment)."""
    pal = style.court
    colour = mix(style.colour(suit), BLACK, pal.robe_darken)
    accent = pal.accent[suit]

    if rank == QUEEN:
        with _head_space(ctx):
            _draw_queen_veil(ctx, pal, accent)
    if rank == KING:
        _draw_sword(ctx, pal)
    elif rank == JACK:
        _draw_halberd(ctx, pal)
    with _head_space(ctx):
        _draw_hair_back(ctx, pal, rank)
    _draw_neck(ctx, pal)
    _draw_robe(ctx, pal, colour, accent, rank, suit)
    if rank == KING:
        _hand(ctx, pal, 78, -60)  # the sword hand sits in front of the sleeve
        _shape(ctx, pal, lambda: _ellipse(ctx, 78, -46, 5, 5), pal.gold, 1.2)
    elif rank == JACK:
        _hand(ctx, pal, 80, -50)
    cap = accent if accent != pal.gold else rgb("#c8162b")
    with _head_space(ctx):
        _draw_face(ctx, pal, rank)
        if rank == KING:
            _draw_beard(ctx, pal)
        _draw_fringe(ctx, pal, rank)
        if rank == KING:
            _draw_crown(ctx, pal, cap, tall=True)
        elif rank == QUEEN:
            _draw_crown(ctx, pal, cap, tall=False)
        else:
            _draw_jack_hat(ctx, pal, cap)
    if rank == QUEEN:
        _draw_rose(ctx, pal)
    # The suit of the figure, small, beside the head.
    ctx.new_path()
    suit_path(ctx, suit, -34, -158, 22)
    ctx.set_source_rgba(*style.colour(suit))
    ctx.fill()


# ----------------------------------------------------------------- panels --
def _panel_path(ctx):
    canvas.rounded_polygon(ctx, PANEL, 7)


def _panel_background(ctx, pal, x0, y0, x1, y1):
    ctx.set_source(canvas.vertical_gradient(y0, y1, pal.panel_top, pal.panel_bottom))
    ctx.paint()
    # A fine diagonal lattice, the engraved ground of a printed court panel.
    ctx.new_path()
    step = 12
    for k in range(int(x0) - int(y1), int(x1) + 1, step):
        ctx.move_to(k, y0)
        ctx.line_to(k + (y1 - y0), y1)
        ctx.move_to(k + (y1 - y0), y0)
        ctx.line_to(k, y1)
    ctx.set_source_rgba(*pal.panel_pattern)
    ctx.set_line_width(1.0)
    ctx.stroke()


def draw_court_card(ctx, style, suit, rank):
    pal = style.court
    ctx.save()
    ctx.new_path()
    _panel_path(ctx)
    ctx.clip()
    _panel_background(ctx, pal, 0, 0, CARD_W, CARD_H)
    cx, cy = CARD_W / 2, CARD_H / 2
    for turn in (0, 1):
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(math.pi * turn)
        # Each copy keeps to its side of a slanted dividing line.
        ctx.new_path()
        ctx.move_to(-200, 20.0)
        ctx.line_to(200, -20.0)
        ctx.line_to(200, -300)
        ctx.line_to(-200, -300)
        ctx.close_path()
        ctx.clip()
        draw_figure(ctx, style, suit, rank)
        ctx.restore()
    # Divider.
    ctx.save()
    ctx.translate(cx, cy)
    _line(ctx, pal.gold, 4.0, [(-200, 20.0), (200, -20.0)])
    _line(ctx, pal.outline, 1.0, [(-200, 22.2), (200, -17.8)])
    _line(ctx, pal.outline, 1.0, [(-200, 17.8), (200, -22.2)])
    ctx.restore()
    ctx.restore()
    # Frame: a gold band just inside a dark rule.
    ctx.save()
    ctx.new_path()
    _panel_path(ctx)
    ctx.clip()
    ctx.new_path()
    _panel_path(ctx)
    ctx.set_source_rgba(*with_alpha(pal.gold, 0.9))
    ctx.set_line_width(7.0)
    ctx.stroke()
    ctx.restore()
    ctx.new_path()
    _panel_path(ctx)
    ctx.set_source_rgba(*pal.frame)
    ctx.set_line_width(2.4)
    ctx.stroke()


def draw_court_medallion(ctx, style, suit, rank):
    """The large-index set: one big portrait in a rounded frame below the index."""
    pal = style.court
    x0, y0, x1, y1 = 22, 146, CARD_W - 22, CARD_H - 20
    ctx.save()
    ctx.new_path()
    canvas.rounded_rect(ctx, x0, y0, x1 - x0, y1 - y0, 14)
    ctx.clip()
    _panel_background(ctx, pal, x0, y0, x1, y1)
    ctx.translate(CARD_W / 2 - HEAD_X * 1.3, y1 + 6)
    ctx.scale(1.3, 1.3)
    draw_figure(ctx, style, suit, rank)
    ctx.restore()
    ctx.new_path()
    canvas.rounded_rect(ctx, x0, y0, x1 - x0, y1 - y0, 14)
    ctx.set_source_rgba(*pal.frame)
    ctx.set_line_width(2.4)
    ctx.stroke()
