"""Card faces: the body, the corner indices and the pip layouts, and the
dispatch to the court figures for jacks, queens and kings.

Corner layout (px at the card's 280 x 392 size): the big index sits in the
top-left 96 x 128 px, which stays visible both in a face-up column (only the top
140 px of a covered card show) and on the waste (only the left 100 px show).
A smaller index sits top right, and both repeat rotated at the opposite corners
so the card reads the same either way up.
"""

import math

import cairo

from . import canvas, court
from .canvas import CARD_H, CARD_W, mix, rgb, with_alpha
from .suits import WIDTH_OF_HEIGHT, suit_path

RANK_TEXT = {1: "A", 11: "J", 12: "Q", 13: "K"}

WHITE = rgb("#ffffff")


def rank_text(rank):
    return RANK_TEXT.get(rank, str(rank))


# ------------------------------------------------------------------- layout --
class IndexBox:
    """Where one corner index goes: rank cap height, suit height, centre line."""

    def __init__(self, cx, top, cap, suit_h, gap, max_w):
        self.cx, self.top, self.cap, self.suit_h, self.gap, self.max_w = (
            cx, top, cap, suit_h, gap, max_w)

    @property
    def suit_cy(self):
        return self.top + self.cap + self.gap + self.suit_h / 2


CLASSIC_BIG = IndexBox(cx=44, top=16, cap=46, suit_h=38, gap=10, max_w=62)
CLASSIC_SMALL = IndexBox(cx=254, top=16, cap=22, suit_h=20, gap=6, max_w=30)
LARGE_BIG = IndexBox(cx=50, top=12, cap=64, suit_h=44, gap=8, max_w=82)

# Pip grid of the classic layout: three columns and a top and bottom row that
# clear the corner indices; fractions in PIP_LAYOUTS run from the top row (0)
# to the bottom row (1).
PIP_COLUMNS = {"L": 98, "C": 140, "R": 182}
PIP_TOP, PIP_BOTTOM = 76, CARD_H - 76

_THIRD = 1.0 / 3.0
PIP_LAYOUTS = {
    2: [("C", 0), ("C", 1)],
    3: [("C", 0), ("C", 0.5), ("C", 1)],
    4: [("L", 0), ("R", 0), ("L", 1), ("R", 1)],
    5: [("L", 0), ("R", 0), ("C", 0.5), ("L", 1), ("R", 1)],
    6: [("L", 0), ("R", 0), ("L", 0.5), ("R", 0.5), ("L", 1), ("R", 1)],
    7: [("L", 0), ("R", 0), ("C", 0.25), ("L", 0.5), ("R", 0.5), ("L", 1), ("R", 1)],
    8: [("L", 0), ("R", 0), ("C", 0.25), ("L", 0.5), ("R", 0.5), ("C", 0.75),
        ("L", 1), ("R", 1)],
    9: [("L", 0), ("R", 0), ("L", _THIRD), ("R", _THIRD), ("C", 0.5),
        ("L", 2 * _THIRD), ("R", 2 * _THIRD), ("L", 1), ("R", 1)],
    10: [("L", 0), ("R", 0), ("C", 1.0 / 6.0), ("L", _THIRD), ("R", _THIRD),
         ("L", 2 * _THIRD), ("R", 2 * _THIRD), ("C", 5.0 / 6.0), ("L", 1), ("R", 1)],
}


def pip_height(rank):
    return 52 if rank <= 3 else 45


# ------------------------------------------------------------------ marks --
def paint_mark(ctx, style, colour, add_path, y0, y1):
    """Fill the path that add_path() appends, in the set's manner: a soft
    top-lit gradient on light cards, a neon halo on the dark set."""
    if style.glow:
        for width, alpha in ((16, 0.05), (10, 0.08), (5, 0.14)):
            ctx.new_path()
            add_path()
            ctx.set_line_join(cairo.LINE_JOIN_ROUND)
            ctx.set_source_rgba(*with_alpha(colour, alpha))
            ctx.set_line_width(width)
            ctx.stroke()
    ctx.new_path()
    add_path()
    if style.pip_highlight > 0:
        gradient = canvas.vertical_gradient(
            y0, y1, mix(colour, WHITE, style.pip_highlight), colour)
        ctx.set_source(gradient)
    else:
        ctx.set_source_rgba(*colour)
    ctx.fill()


def paint_suit(ctx, style, suit, cx, cy, height, rotated=False):
    rotation = math.pi if rotated else 0.0
    paint_mark(ctx, style, style.colour(suit),
               lambda: suit_path(ctx, suit, cx, cy, height, rotation),
               cy - height / 2, cy + height / 2)


def paint_rank(ctx, style, rank, suit, box):
    canvas.set_font(ctx, style.rank_font, style.rank_bold,
                    canvas.font_size_for_cap(style.rank_font, box.cap))
    text = rank_text(rank)
    baseline = box.top + box.cap
    # "10" is drawn glyph-tight so it fits the same column as one-glyph ranks.
    tracking = box.cap * 0.04 if len(text) > 1 else 0.0
    paint_mark(ctx, style, style.colour(suit),
               lambda: canvas.centred_text_path(ctx, text, box.cx, baseline,
                                                tracking, box.max_w, box.gap * 0.45),
               box.top, baseline)


def paint_index(ctx, style, rank, suit, box):
    paint_rank(ctx, style, rank, suit, box)
    paint_suit(ctx, style, suit, box.cx, box.suit_cy, box.suit_h)


def rotated_half_turn(ctx):
    """Turn the drawing 180 degrees about the card centre, for the repeated
    indices at the opposite corners (call between save and restore)."""
    ctx.translate(CARD_W, CARD_H)
    ctx.rotate(math.pi)


def paint_corner_indices(ctx, style, rank, suit, boxes):
    for turned in (False, True):
        ctx.save()
        if turned:
            rotated_half_turn(ctx)
        for box in boxes:
            paint_index(ctx, style, rank, suit, box)
        ctx.restore()


# -------------------------------------------------------------------- body --
def paint_body(ctx, style):
    canvas.card_outline(ctx, 1.0)
    ctx.set_source(canvas.vertical_gradient(0, CARD_H, style.body_top, style.body_bottom))
    ctx.fill_preserve()
    ctx.set_source_rgba(*style.edge)
    ctx.set_line_width(2.0)
    ctx.stroke()
    if style.inner_edge[3] > 0:
        canvas.card_outline(ctx, 5.0)
        ctx.set_source_rgba(*style.inner_edge)
        ctx.set_line_width(1.2)
        ctx.stroke()


# ------------------------------------------------------------- pip layouts --
def paint_pips(ctx, style, rank, suit):
    height = pip_height(rank)
    for column, frac in PIP_LAYOUTS[rank]:
        cx = PIP_COLUMNS[column]
        cy = PIP_TOP + (PIP_BOTTOM - PIP_TOP) * frac
        paint_suit(ctx, style, suit, cx, cy, height, rotated=frac > 0.5)


def paint_ace(ctx, style, suit, cy=CARD_H / 2, height=150):
    paint_suit(ctx, style, suit, CARD_W / 2, cy, height)
    if style.layout != "classic":
        return
    # A fine inner line gives the big pip the engraved look of a printed ace.
    # The line is stroked wide and the inner shape filled over it again, so
    # only its outer half shows: a club is three overlapping lobes, and a plain
    # stroke would also trace the lobes' arcs inside the symbol.
    inner_h = height * 0.86
    colour = style.colour(suit)
    ctx.new_path()
    suit_path(ctx, suit, CARD_W / 2, cy, inner_h)
    ctx.set_source_rgba(*with_alpha(style.body_top, 0.6))
    ctx.set_line_width(4.0)
    ctx.stroke()
    ctx.new_path()
    suit_path(ctx, suit, CARD_W / 2, cy, inner_h)
    ctx.set_source(canvas.vertical_gradient(cy - height / 2, cy + height / 2,
                                            mix(colour, WHITE, style.pip_highlight), colour))
    ctx.fill()


# ------------------------------------------------------------ whole faces --
def draw_face(ctx, style, suit, rank):
    paint_body(ctx, style)
    if style.layout == "large":
        _draw_large(ctx, style, suit, rank)
    else:
        _draw_classic(ctx, style, suit, rank)


def _draw_classic(ctx, style, suit, rank):
    if rank >= 11:
        court.draw_court_card(ctx, style, suit, rank)
    elif rank == 1:
        paint_ace(ctx, style, suit)
    else:
        paint_pips(ctx, style, suit=suit, rank=rank)
    paint_corner_indices(ctx, style, rank, suit, (CLASSIC_BIG, CLASSIC_SMALL))


def _draw_large(ctx, style, suit, rank):
    """Large-index set: one huge index top left, a suit top right, and one big
    centred suit (or a court portrait) filling the rest, for small screens."""
    paint_index(ctx, style, rank, suit, LARGE_BIG)
    top_right_h = 50
    paint_suit(ctx, style, suit, CARD_W - 14 - top_right_h * WIDTH_OF_HEIGHT[suit] / 2,
               14 + top_right_h / 2, top_right_h)
    if rank >= 11:
        court.draw_court_medallion(ctx, style, suit, rank)
    else:
        paint_suit(ctx, style, suit, CARD_W / 2, 262, 170)
