"""Card geometry and the low-level drawing helpers every picture shares.

The board lays cards out at 140 x 196 layout units; the pictures are drawn at
twice that so they stay sharp when the window scales the board up.
"""

import math
import sys

import cairo

PIXELS_PER_UNIT = 2
CARD_W = 140 * PIXELS_PER_UNIT
CARD_H = 196 * PIXELS_PER_UNIT
CORNER_R = 18                 # px; about the curvature of a printed playing card

# Parts of a card that stay visible when cards overlap on the board: a face-up
# column shows the top 70 units of each covered card, the waste the left 50.
COLUMN_STRIP_H = 70 * PIXELS_PER_UNIT
WASTE_STRIP_W = 50 * PIXELS_PER_UNIT

SANS = "DejaVu Sans"
SERIF = "DejaVu Serif"


def rgb(hex_colour, alpha=1.0):
    """'#rrggbb' -> (r, g, b, a) floats, so palettes can be written as web colours."""
    value = hex_colour.lstrip("#")
    return (int(value[0:2], 16) / 255.0, int(value[2:4], 16) / 255.0,
            int(value[4:6], 16) / 255.0, alpha)


def mix(colour_a, colour_b, t):
    """Linear blend of two rgba tuples; t = 0 gives a, 1 gives b."""
    return tuple(a + (b - a) * t for a, b in zip(colour_a, colour_b))


def with_alpha(colour, alpha):
    return (colour[0], colour[1], colour[2], alpha)


def new_card_surface(width=CARD_W, height=CARD_H):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    ctx = cairo.Context(surface)
    apply_font_options(ctx)
    return surface, ctx


def apply_font_options(ctx):
    """Fixed font rendering: without this, fontconfig's per-machine hinting
    settings would change the pixels from one build host to the next."""
    options = cairo.FontOptions()
    options.set_antialias(cairo.ANTIALIAS_GRAY)
    options.set_hint_style(cairo.HINT_STYLE_NONE)
    options.set_hint_metrics(cairo.HINT_METRICS_OFF)
    ctx.set_font_options(options)


def rounded_rect(ctx, x, y, w, h, r):
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def rounded_polygon(ctx, points, r):
    """A closed polygon whose corners are rounded with radius r (clamped to half
    the shorter neighbouring edge so short edges never fold over)."""
    n = len(points)
    ctx.new_sub_path()
    for i in range(n):
        px, py = points[i - 1]
        cx, cy = points[i]
        nx, ny = points[(i + 1) % n]
        d_in = math.hypot(cx - px, cy - py)
        d_out = math.hypot(nx - cx, ny - cy)
        rr = min(r, d_in / 2, d_out / 2)
        ax, ay = cx + (px - cx) * rr / d_in, cy + (py - cy) * rr / d_in
        bx, by = cx + (nx - cx) * rr / d_out, cy + (ny - cy) * rr / d_out
        if i == 0:
            ctx.move_to(ax, ay)
        else:
            ctx.line_to(ax, ay)
        # Control points at 55 % towards the corner approximate a circular arc.
        k = 0.55
        ctx.curve_to(ax + (cx - ax) * k, ay + (cy - ay) * k,
                     bx + (cx - bx) * k, by + (cy - by) * k, bx, by)
    ctx.close_path()


def card_outline(ctx, inset=0.0):
    rounded_rect(ctx, inset, inset, CARD_W - 2 * inset, CARD_H - 2 * inset,
                 max(1.0, CORNER_R - inset))


def vertical_gradient(y0, y1, top, bottom):
    gradient = cairo.LinearGradient(0, y0, 0, y1)
    gradient.add_color_stop_rgba(0, *top)
    gradient.add_color_stop_rgba(1, *bottom)
    return gradient


def radial_gradient(cx, cy, r_inner, r_outer, inner, outer):
    gradient = cairo.RadialGradient(cx, cy, r_inner, cx, cy, r_outer)
    gradient.add_color_stop_rgba(0, *inner)
    gradient.add_color_stop_rgba(1, *outer)
    return gradient


# ---------------------------------------------------------------- lettering --
# Text is turned into paths and filled, so it antialiases exactly like the
# vector shapes and needs no glyph cache.

_CAP_HEIGHT = {SANS: 0.729, SERIF: 0.729}


def set_font(ctx, family, bold, size):
    weight = cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL
    ctx.select_font_face(family, cairo.FONT_SLANT_NORMAL, weight)
    ctx.set_font_size(size)


def font_size_for_cap(family, cap_height):
    return cap_height / _CAP_HEIGHT[family]


def text_ink_width(ctx, text):
    return ctx.text_extents(text).width


def text_path_tight(ctx, text, left, baseline, tracking=0.0):
    """Lay text out glyph by glyph by its ink, `tracking` px apart. Digits in
    the index ("10") would otherwise sit a full tabular advance apart and the
    index would need far more width than it has."""
    x = left
    for char in text:
        ext = ctx.text_extents(char)
        ctx.move_to(x - ext.x_bearing, baseline)
        ctx.text_path(char)
        x += ext.width + tracking
    return x - tracking - left


def tight_width(ctx, text, tracking=0.0):
    return sum(ctx.text_extents(c).width for c in text) + tracking * (len(text) - 1)


def centred_text_path(ctx, text, cx, baseline, tracking=0.0, max_width=None,
                      max_descent=None):
    """Add the path of `text` centred on cx, sitting on `baseline`.

    It is squeezed horizontally only if wider than max_width, and vertically
    (about the top of its ink) only if its ink hangs more than max_descent below
    the baseline: DejaVu's J and Q dip well under the line, and in a corner
    index that would run into the suit symbol beneath the rank."""
    width = tight_width(ctx, text, tracking)
    squeeze_x = 1.0
    if max_width is not None and width > max_width:
        squeeze_x = max_width / width
    extents = [ctx.text_extents(c) for c in text]
    ink_top = min(e.y_bearing for e in extents)
    ink_bottom = max(e.y_bearing + e.height for e in extents)
    squeeze_y = 1.0
    if max_descent is not None and ink_bottom > max_descent:
        squeeze_y = (max_descent - ink_top) / (ink_bottom - ink_top)
    ctx.save()
    ctx.translate(cx, baseline + ink_top)
    ctx.scale(squeeze_x, squeeze_y)
    ctx.translate(0, -ink_top)
    text_path_tight(ctx, text, -width / 2, 0, tracking)
    ctx.restore()
    return width * squeeze_x


# --------------------------------------------------------------- font check --
# Advance widths (per 1000 units of em) of a few glyphs of each DejaVu face the
# art uses. Cairo falls back silently to another face when a family is missing,
# so the only dependable test is to measure what it actually picked.
_FONT_FINGERPRINTS = {
    (SANS, False): (988.77, 277.83),
    (SANS, True): (1103.03, 342.77),
    (SERIF, True): (1123.05, 379.88),
}


def check_fonts():
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, 4, 4)
    ctx = cairo.Context(surface)
    apply_font_options(ctx)
    missing = []
    for (family, bold), expected in sorted(_FONT_FINGERPRINTS.items()):
        set_font(ctx, family, bold, 1000)
        measured = (ctx.text_extents("W").x_advance, ctx.text_extents("i").x_advance)
        if any(abs(m - e) > 2.0 for m, e in zip(measured, expected)):
            missing.append(family + (" Bold" if bold else ""))
    if missing:
        sys.stderr.write(
            "error: cairo could not find the font(s) %s; install the Debian package "
            "'fonts-dejavu-core' (apt-get install fonts-dejavu-core)\n" % ", ".join(missing))
        sys.exit(2)
