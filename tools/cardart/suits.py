"""The four suit symbols as vector paths.

Each shape is defined in a unit box centred on the origin (about 1 wide and 1
tall, y pointing down) and scaled to the requested height, so a pip, an index
symbol and an emblem on a court robe are the same outline at different sizes.
"""

import math

CLUBS, DIAMONDS, HEARTS, SPADES = "C", "D", "H", "S"
SUIT_LETTERS = (CLUBS, DIAMONDS, HEARTS, SPADES)
RED_SUITS = (DIAMONDS, HEARTS)


def _symmetric(ctx, top, half):
    ctx.move_to(top[0], top[1])
    # Right side, top to bottom.
    for c1, c2, end in half:
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], end[0], end[1])
    # Left side, bottom to top: each segment reversed and mirrored.
    starts = [top] + [seg[2] for seg in half[:-1]]
    for (c1, c2, _end), start in zip(reversed(half), reversed(starts)):
        ctx.curve_to(-c2[0], c2[1], -c1[0], c1[1], -start[0], start[1])
    ctx.close_path()


def _heart(ctx):
    # Top notch, round lobe, long side sweeping into the bottom point.
    top = (0.0, -0.30)
    half = [
        ((0.05, -0.42), (0.14, -0.49), (0.26, -0.49)),
        ((0.40, -0.49), (0.52, -0.38), (0.52, -0.19)),
        ((0.52, 0.07), (0.22, 0.26), (0.0, 0.49)),
    ]
    _symmetric(ctx, top, half)


def _diamond(ctx):
    # Slightly concave sides read as a printed diamond rather than a plain square.
    top = (0.0, -0.52)
    half = [
        ((0.11, -0.31), (0.24, -0.15), (0.39, 0.0)),
        ((0.24, 0.15), (0.11, 0.31), (0.0, 0.52)),
    ]
    _symmetric(ctx, top, half)


def _stem(ctx, join_y, half_width):
    """The flared foot under a spade or club, traced as its own closed shape."""
    ctx.move_to(0.035, join_y)
    ctx.curve_to(0.05, join_y + 0.12, 0.10, 0.43, half_width, 0.50)
    ctx.line_to(-half_width, 0.50)
    ctx.curve_to(-0.10, 0.43, -0.05, join_y + 0.12, -0.035, join_y)
    ctx.close_path()


def _spade(ctx):
    top = (0.0, -0.50)
    half = [
        ((0.12, -0.31), (0.48, -0.14), (0.48, 0.11)),
        ((0.48, 0.28), (0.36, 0.37), (0.24, 0.37)),
        ((0.14, 0.37), (0.06, 0.32), (0.0, 0.25)),
    ]
    _symmetric(ctx, top, half)
    _stem(ctx, 0.20, 0.19)


def _club(ctx):
    # Three lobes, a filler so no gap shows between them, and the stem. All
    # sub-paths wind the same way, so the non-zero fill rule takes their union.
    r = 0.225
    for cx, cy in ((0.0, -0.265), (-0.255, 0.075), (0.255, 0.075)):
        ctx.new_sub_path()
        ctx.arc(cx, cy, r, 0, 2 * math.pi)
        ctx.close_path()
    ctx.new_sub_path()
    ctx.arc(0.0, 0.0, 0.15, 0, 2 * math.pi)
    ctx.close_path()
    _stem(ctx, 0.05, 0.19)


_SHAPES = {HEARTS: _heart, DIAMONDS: _diamond, SPADES: _spade, CLUBS: _club}

# The unit shapes differ a little in visual weight; these widths keep a row of
# mixed symbols looking like one family (a diamond is naturally narrower).
WIDTH_OF_HEIGHT = {HEARTS: 1.04, DIAMONDS: 0.78, SPADES: 0.96, CLUBS: 0.96}


def suit_path(ctx, suit, cx, cy, height, rotation=0.0):
    """Append the outline of `suit` centred on (cx, cy), `height` px tall."""
    ctx.save()
    ctx.translate(cx, cy)
    if rotation:
        ctx.rotate(rotation)
    ctx.scale(height, height)
    _SHAPES[suit](ctx)
    ctx.restore()


def fill_suit(ctx, suit, cx, cy, height, source, rotation=0.0):
    """Fill a suit symbol with an rgba tuple or a cairo pattern."""
    ctx.new_path()
    suit_path(ctx, suit, cx, cy, height, rotation)
    if isinstance(source, tuple):
        ctx.set_source_rgba(*source)
    else:
        ctx.set_source(source)
    ctx.fill()
