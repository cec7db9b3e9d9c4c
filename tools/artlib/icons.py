"""Icons: props, currency, markers, glyphs for buttons, tab and settings icons.

Each icon is designed on a 100-unit square (y down) and rendered at twice its
layout size so it stays sharp when the canvas scales up."""

import math

from . import paint
from . import shapes
from .style import add_gloss, glossy, glyph, outlined, text_path

GOLD = paint.rgb("#ffc22e")
GOLD_DEEP = paint.rgb("#c77d0a")
INK = paint.rgb("#3b2a1a")


# --- props ----------------------------------------------------------------------------

def _arrow_ring(ctx, cx, cy, outer, inner, start, end, head_len, head_half):
    """A ring segment from angle `start` clockwise to `end` (radians), with an
    arrowhead at the `start` end pointing against the sweep."""
    mid = (outer + inner) / 2.0
    ux, uy = math.cos(start), math.sin(start)
    tx, ty = math.sin(start), -math.cos(start)      # tangent pointing against the sweep
    ctx.new_sub_path()
    ctx.arc(cx, cy, outer, start, end)
    ctx.arc_negative(cx, cy, inner, end, start)
    base_in = (cx + ux * (mid - head_half), cy + uy * (mid - head_half))
    base_out = (cx + ux * (mid + head_half), cy + uy * (mid + head_half))
    tip = (cx + ux * mid + tx * head_len, cy + uy * mid + ty * head_len)
    ctx.line_to(*base_in)
    ctx.line_to(*tip)
    ctx.line_to(*base_out)
    ctx.close_path()


def prop_undo(ctx):
    path = lambda c: _arrow_ring(c, 54, 54, 36, 20, -math.pi / 2, math.pi * 0.85, 26, 20)
    glossy(ctx, path, paint.rgb("#36a3ff"), 14, 92)


def _bulb(c):
    c.new_sub_path()
    c.arc(50, 40, 27, math.radians(140), math.radians(400))
    c.curve_to(66, 62, 63, 66, 62, 72)
    c.line_to(38, 72)
    c.curve_to(37, 66, 34, 62, 29.3, 57.4)
    c.close_path()


def _bulb_base(ctx, grey=False):
    base = lambda c: paint.rounded_rect(c, 36, 70, 28, 20, 6)
    metal = paint.rgb("#9aa6b2") if not grey else paint.rgb("#8f959b")
    glossy(ctx, base, metal, 70, 90, outline=paint.rgb("#4c5661"))
    ctx.set_source_rgba(0.3, 0.35, 0.4, 0.7)
    ctx.set_line_width(2)
    for y in (76.5, 82.5):
        ctx.move_to(38, y)
        ctx.line_to(62, y)
        ctx.stroke()


def prop_hint(ctx, lit=True):
    if lit:
        ctx.set_source(paint.radial(50, 40, 10, 50, [(0, (1, 0.95, 0.5, 0.6)), (1, (1, 0.95, 0.5, 0))]))
        ctx.paint()
        ctx.set_source_rgba(1, 0.85, 0.2, 1)
        ctx.set_line_width(4.5)
        for angle in (-150, -120, -90, -60, -30):
            a = math.radians(angle)
            ctx.move_to(50 + math.cos(a) * 34, 40 + math.sin(a) * 34)
            ctx.line_to(50 + math.cos(a) * 44, 40 + math.sin(a) * 44)
            ctx.stroke()
    _bulb_base(ctx, not lit)
    colour = paint.rgb("#ffd43b") if lit else paint.rgb("#b8c0c8")
    glossy(ctx, _bulb, colour, 13, 72, outline=paint.darken(colour, 0.45))
    ctx.set_source_rgba(1, 1, 1, 0.7 if lit else 0.5)
    ctx.set_line_width(3)
    ctx.move_to(44, 70)
    ctx.curve_to(42, 58, 46, 50, 50, 54)
    ctx.curve_to(54, 50, 58, 58, 56, 70)
    ctx.stroke()


def _hat_lobe(points):
    def path(c):
        c.new_sub_path()
        c.move_to(*points[0])
        c.curve_to(*points[1], *points[2], *points[3])
        c.curve_to(*points[4], *points[5], *points[6])
        c.close_path()
    return path


def prop_joker(ctx):
    lobes = [
        (_hat_lobe([(22, 68), (10, 56), (2, 40), (10, 26), (28, 24), (44, 40), (50, 66)]), "#e63946", 24),
        (_hat_lobe([(78, 68), (90, 56), (98, 40), (90, 26), (72, 24), (56, 40), (50, 66)]), "#2bb673", 24),
        (_hat_lobe([(30, 68), (32, 36), (42, 18), (50, 10), (58, 18), (68, 36), (70, 68)]), "#8e44ec", 10),
    ]
    for path, colour, top in lobes:
        glossy(ctx, path, paint.rgb(colour), top, 70, shadow=0.25)
    band = lambda c: paint.rounded_rect(c, 20, 64, 60, 18, 8)
    glossy(ctx, band, GOLD, 64, 82, outline=GOLD_DEEP)
    for x, y in ((10, 26), (90, 26), (50, 10)):
        bell = lambda c, x=x, y=y: paint.circle(c, x, y, 7.5)
        glossy(ctx, bell, GOLD, y - 7, y + 7, outline=GOLD_DEEP)
    for x in (32, 50, 68):
        paint.diamond_path(ctx, x, 73, 9)
        ctx.set_source_rgba(0.85, 0.2, 0.25, 1)
        ctx.fill()


def _wand(ctx, x0, y0, x1, y1, width):
    """A black wand with white ends, from handle (x0, y0) to tip (x1, y1)."""
    angle = math.atan2(y1 - y0, x1 - x0)
    length = math.hypot(x1 - x0, y1 - y0)
    ctx.save()
    ctx.translate(x0, y0)
    ctx.rotate(angle)
    body = lambda c: paint.rounded_rect(c, 0, -width / 2, length, width, width / 2)
    outlined(ctx, body, paint.linear(0, -width / 2, 0, width / 2,
                                     [(0, paint.rgb("#5a5f73")), (0.5, paint.rgb("#1d2030")),
                                      (1, paint.rgb("#0c0d14"))]), paint.rgb("#06070c"), 1.5)
    for start, span in ((0, length * 0.16), (length * 0.84, length * 0.16)):
        cap = lambda c, s=start, w=span: paint.rounded_rect(c, s, -width / 2, w, width, width / 2)
        cap(ctx)
        ctx.set_source(paint.linear(0, -width / 2, 0, width / 2, [(0, paint.rgb("#ffffff")),
                                                                  (1, paint.rgb("#c9d2de"))]))
        ctx.fill()
    ctx.restore()


def _gold_star(ctx, cx, cy, outer, inner_ratio=0.48):
    path = lambda c: paint.star_path(c, cx, cy, outer, outer * inner_ratio, 5, round_tips=0.55)
    glossy(ctx, path, GOLD, cy - outer, cy + outer, outline=GOLD_DEEP, outline_width=2.2)


def _twinkle(ctx, x, y, size, alpha=1.0):
    shapes.sparkle_path(ctx, x, y, size, 0.14)
    ctx.set_source_rgba(1, 1, 0.92, alpha)
    ctx.fill()


def prop_magic(ctx):
    ctx.set_source(paint.radial(72, 28, 0, 34, [(0, (1, 0.9, 0.5, 0.6)), (1, (1, 0.9, 0.5, 0))]))
    ctx.paint()
    _wand(ctx, 18, 84, 62, 40, 11)
    _gold_star(ctx, 70, 30, 20)
    _twinkle(ctx, 34, 26, 16)
    _twinkle(ctx, 88, 58, 12)
    _twinkle(ctx, 50, 14, 9, 0.8)


def wand_stroke(ctx):
    """The wand that sweeps over the board (a 320 x 96 picture: 100 x 30 units)."""
    _wand(ctx, 4, 17, 82, 15, 6.5)
    ctx.set_source(paint.radial(88, 14, 0, 14, [(0, (1, 0.95, 0.6, 0.7)), (1, (1, 0.95, 0.6, 0))]))
    ctx.paint()
    _gold_star(ctx, 88, 14, 10)
    _twinkle(ctx, 74, 5, 7)
    _twinkle(ctx, 97, 25, 5)
    _twinkle(ctx, 70, 25, 4, 0.8)


# --- currency and markers ----------------------------------------------------------------

def coin(ctx):
    rim = lambda c: paint.circle(c, 50, 50, 44)
    glossy(ctx, rim, paint.rgb("#ffb703"), 6, 94, outline=paint.rgb("#b86e00"), gloss=0)
    face = lambda c: paint.circle(c, 50, 50, 34)
    face(ctx)
    ctx.set_source(paint.linear(0, 16, 0, 84, [(0, paint.rgb("#ffe27a")), (1, paint.rgb("#ffbd2e"))]))
    ctx.fill()
    face(ctx)
    ctx.set_source_rgba(0.72, 0.43, 0, 0.6)
    ctx.set_line_width(2.5)
    ctx.stroke()
    star = lambda c: paint.star_path(c, 50, 52, 21, 10, 5, round_tips=0.5)
    star(ctx)
    ctx.set_source(paint.linear(0, 30, 0, 74, [(0, paint.rgb("#d98a00")), (1, paint.rgb("#b86e00"))]))
    ctx.fill()
    paint.star_path(ctx, 50, 51, 21, 10, 5, round_tips=0.5)
    ctx.set_source_rgba(1, 0.95, 0.7, 0.5)
    ctx.set_line_width(1.2)
    ctx.stroke()
    add_gloss(ctx, rim, 6, 94, 0.45)


def star_on(ctx):
    ctx.set_source(paint.radial(50, 52, 10, 50, [(0, (1, 0.9, 0.4, 0.45)), (1, (1, 0.9, 0.4, 0))]))
    ctx.paint()
    _gold_star(ctx, 50, 53, 42)


def star_off(ctx):
    path = lambda c: paint.star_path(c, 50, 53, 42, 20, 5, round_tips=0.55)
    glossy(ctx, path, paint.rgb("#8e9bb0"), 11, 95, outline=paint.rgb("#56627a"), gloss=0.15, light=0.15)


def _hand_shape(c):
    paint.rounded_rect(c, 36, 6, 17, 56, 8.5)          # index finger
    paint.rounded_rect(c, 30, 40, 50, 44, 15)          # palm and curled fingers
    c.save()
    c.translate(30, 58)
    c.rotate(-0.6)
    paint.rounded_rect(c, -14, -7, 28, 14, 7)          # thumb
    c.restore()


def hand(ctx):
    ctx.save()
    ctx.translate(50, 48)
    ctx.rotate(-0.25)
    ctx.scale(0.9, 0.9)
    ctx.translate(-54, -50)
    outlined(ctx, _hand_shape, paint.linear(0, 6, 0, 84, [(0, paint.rgb("#ffffff")), (1, paint.rgb("#dfe6ee"))]),
             paint.rgb("#2d3440"), 3.0, shadow=0.35)
    ctx.set_source_rgba(0.18, 0.2, 0.25, 0.55)
    ctx.set_line_width(2.2)
    for x in (55, 67):
        ctx.move_to(x, 46)
        ctx.line_to(x, 58)
        ctx.stroke()
    cuff = lambda c: paint.rounded_rect(c, 34, 82, 42, 14, 4)
    glossy(ctx, cuff, paint.rgb("#2f8de4"), 82, 96, outline=paint.rgb("#1b4f86"), shadow=0)
    ctx.restore()


def spinner(ctx):
    for i in range(12):
        a = -math.pi / 2 + i * math.pi / 6
        alpha = 0.15 + 0.85 * (i / 11.0)
        ctx.save()
        ctx.translate(50 + math.cos(a) * 34, 50 + math.sin(a) * 34)
        ctx.rotate(a)
        paint.rounded_rect(ctx, -9, -4.5, 18, 9, 4.5)
        ctx.restore()
        ctx.set_source_rgba(1, 1, 1, alpha)
        ctx.fill()


def lock(ctx):
    ctx.set_line_cap(1)
    shackle = lambda c: (c.new_sub_path(), c.arc(50, 40, 17, math.pi, 2 * math.pi), c.line_to(67, 52),
                         c.line_to(59, 52), c.line_to(59, 40), c.arc_negative(50, 40, 9, 0, math.pi),
                         c.line_to(41, 52), c.line_to(33, 52), c.close_path())
    glossy(ctx, shackle, paint.rgb("#b4bfcc"), 22, 52, outline=paint.rgb("#4c5661"))
    body = lambda c: paint.rounded_rect(c, 22, 46, 56, 44, 11)
    glossy(ctx, body, GOLD, 46, 90, outline=GOLD_DEEP)
    ctx.set_source_rgba(0.35, 0.2, 0.02, 0.9)
    paint.circle(ctx, 50, 63, 6)
    ctx.fill()
    ctx.move_to(46.5, 64)
    ctx.line_to(53.5, 64)
    ctx.line_to(55, 78)
    ctx.line_to(45, 78)
    ctx.close_path()
    ctx.fill()


def ad_badge(ctx):
    """A small "watch an advert" badge: play triangle and the letters AD (drawn
    on a 100 x 66 unit canvas)."""
    body = lambda c: paint.rounded_rect(c, 4, 4, 92, 56, 16)
    glossy(ctx, body, paint.rgb("#ff7a1a"), 4, 60, outline=paint.rgb("#a33b00"))
    play = lambda c: paint.circle(c, 28, 32, 16)
    play(ctx)
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.fill()
    ctx.move_to(23, 23)
    ctx.line_to(37, 32)
    ctx.line_to(23, 41)
    ctx.close_path()
    ctx.set_source(paint.linear(0, 23, 0, 41, [(0, paint.rgb("#ff9a3d")), (1, paint.rgb("#e25a00"))]))
    ctx.fill()
    glyph(ctx, lambda c: (text_path(c, "AD", 66, 32, 30), c.fill()), top=18, bottom=46)


def check(ctx):
    disc = lambda c: paint.circle(c, 50, 50, 42)
    glossy(ctx, disc, paint.rgb("#3cbf4a"), 8, 92, outline=paint.rgb("#1e7a2a"))

    def mark(c):
        c.set_line_width(11)
        c.set_line_cap(1)
        c.set_line_join(1)
        c.move_to(30, 52)
        c.line_to(44, 66)
        c.line_to(71, 37)
        c.stroke()
    glyph(ctx, mark, top=37, bottom=66)


def no_hint(ctx):
    prop_hint(ctx, lit=False)
    ring = lambda c: (paint.circle(c, 50, 50, 44), paint.circle(c, 50, 50, 35))

    def slashed_ring(c):
        c.set_fill_rule(1)          # even-odd: the inner circle becomes a hole
        ring(c)
        c.fill()
        c.set_fill_rule(0)
        c.save()
        c.translate(50, 50)
        c.rotate(math.pi / 4)
        c.rectangle(-38, -4.5, 76, 9)
        c.restore()
        c.fill()
    from .style import mask_of, paint_mask
    mask = mask_of(ctx, slashed_ring)
    scale = ctx.get_matrix().xx
    paint_mask(ctx, paint.blurred_copy(mask, 2 * scale), paint.cairo.SolidPattern(0, 0, 0, 0.3), 0, 2 * scale)
    paint_mask(ctx, mask, paint.linear(0, 6, 0, 94, [(0, paint.rgb("#ff6b5e")), (1, paint.rgb("#d62a1e"))]))


def notice_dot(ctx):
    dot = lambda c: paint.circle(c, 50, 50, 40)
    glossy(ctx, dot, paint.rgb("#ff3b30"), 10, 90, outline=paint.rgb("#ffffff"), outline_width=5)


def current_level(ctx):
    """The bobbing marker on the current travel-map level: a map pin with a star."""
    def pin(c):
        c.new_sub_path()
        c.arc(50, 38, 30, math.radians(150), math.radians(390))
        c.curve_to(76, 62, 58, 76, 50, 94)
        c.curve_to(42, 76, 24, 62, 24, 53)
        c.close_path()
    glossy(ctx, pin, paint.rgb("#ff4d4d"), 8, 94, outline=paint.rgb("#9e1a1a"))
    paint.circle(ctx, 50, 38, 19)
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.fill()
    paint.star_path(ctx, 50, 39.5, 14, 6.5, 5, round_tips=0.5)
    ctx.set_source(paint.linear(0, 25, 0, 53, [(0, paint.rgb("#ffd43b")), (1, paint.rgb("#f0a000"))]))
    ctx.fill()


# --- white glyphs for buttons ---------------------------------------------------------------

def _bars(c, rects):
    for x, y, w, h in rects:
        paint.rounded_rect(c, x, y, w, h, min(w, h) / 2.0)
    c.fill()


def pause(ctx):
    glyph(ctx, lambda c: _bars(c, [(27, 20, 16, 60), (57, 20, 16, 60)]))


def menu(ctx):
    glyph(ctx, lambda c: _bars(c, [(18, 22, 64, 12), (18, 44, 64, 12), (18, 66, 64, 12)]))


def _gear_path(c, cx=50, cy=50, outer=44, inner=33, hole=14, teeth=8):
    c.new_sub_path()
    step = 2 * math.pi / teeth
    for i in range(teeth):
        a = i * step - math.pi / 2
        for da, r in ((-0.30, inner), (-0.17, outer), (0.17, outer), (0.30, inner)):
            x, y = cx + math.cos(a + da * step * 1.6) * r, cy + math.sin(a + da * step * 1.6) * r
            if i == 0 and da == -0.30:
                c.move_to(x, y)
            else:
                c.line_to(x, y)
        c.arc(cx, cy, inner, a + 0.30 * step * 1.6, a + step - 0.30 * step * 1.6)
    c.close_path()
    c.new_sub_path()
    c.arc_negative(cx, cy, hole, 2 * math.pi, 0)
    c.close_path()


def gear(ctx):
    def draw(c):
        c.set_line_width(5)
        _gear_path(c)
        c.fill_preserve()
        c.stroke()          # rounds the teeth slightly
    glyph(ctx, draw)


def close(ctx):
    def draw(c):
        c.set_line_width(15)
        c.set_line_cap(1)
        c.move_to(26, 26)
        c.line_to(74, 74)
        c.move_to(74, 26)
        c.line_to(26, 74)
        c.stroke()
    glyph(ctx, draw)


def close_button(ctx):
    disc = lambda c: paint.circle(c, 50, 50, 44)
    glossy(ctx, disc, paint.rgb("#ec4a3c"), 6, 94, outline=paint.rgb("#8c1d14"))

    def draw(c):
        c.set_line_width(12)
        c.set_line_cap(1)
        c.move_to(34, 34)
        c.line_to(66, 66)
        c.move_to(66, 34)
        c.line_to(34, 66)
        c.stroke()
    glyph(ctx, draw, top=30, bottom=70)


def _chevron(c, direction):
    c.set_line_width(14)
    c.set_line_cap(1)
    c.set_line_join(1)
    x0, x1 = (62, 36) if direction < 0 else (38, 64)
    c.move_to(x0, 20)
    c.line_to(x1, 50)
    c.line_to(x0, 80)
    c.stroke()


def arrow_left(ctx):
    glyph(ctx, lambda c: _chevron(c, -1))


def arrow_right(ctx):
    glyph(ctx, lambda c: _chevron(c, 1))


def replay(ctx):
    def draw(c):
        c.save()
        c.translate(100, 0)
        c.scale(-1, 1)       # the undo arrow mirrored turns forwards
        _arrow_ring(c, 52, 54, 36, 22, -math.pi / 2, math.pi * 0.85, 24, 18)
        c.restore()
        c.fill()
    glyph(ctx, draw)


def plus(ctx):
    glyph(ctx, lambda c: _bars(c, [(40, 14, 20, 72), (14, 40, 72, 20)]))


def home_glyph(ctx):
    def draw(c):
        c.set_line_join(1)
        c.set_line_width(6)
        c.move_to(50, 12)
        c.line_to(90, 48)
        c.line_to(78, 48)
        c.line_to(78, 86)
        c.line_to(58, 86)
        c.line_to(58, 64)
        c.line_to(42, 64)
        c.line_to(42, 86)
        c.line_to(22, 86)
        c.line_to(22, 48)
        c.line_to(10, 48)
        c.close_path()
        c.fill_preserve()
        c.stroke()
    glyph(ctx, draw)


# --- settings glyphs -------------------------------------------------------------------------

def _speaker(c):
    c.move_to(14, 38)
    c.line_to(30, 38)
    c.line_to(50, 18)
    c.line_to(50, 82)
    c.line_to(30, 62)
    c.line_to(14, 62)
    c.close_path()


def sound(ctx):
    def draw(c):
        c.set_line_join(1)
        c.set_line_width(6)
        _speaker(c)
        c.fill_preserve()
        c.stroke()
        c.set_line_width(7)
        c.set_line_cap(1)
        for r in (16, 30):
            c.new_sub_path()
            c.arc(52, 50, r, -0.8, 0.8)
            c.stroke()
    glyph(ctx, draw)


def music(ctx):
    def draw(c):
        c.save()
        c.translate(30, 74)
        c.scale(1.3, 1.0)
        paint.circle(c, 0, 0, 11)
        c.restore()
        c.save()
        c.translate(70, 66)
        c.scale(1.3, 1.0)
        paint.circle(c, 0, 0, 11)
        c.restore()
        c.fill()
        c.rectangle(38, 20, 8, 55)
        c.rectangle(78, 12, 8, 55)
        c.fill()
        c.move_to(38, 20)
        c.line_to(86, 10)
        c.line_to(86, 24)
        c.line_to(38, 34)
        c.close_path()
        c.fill()
    glyph(ctx, draw)


def vibrate(ctx):
    def draw(c):
        c.set_fill_rule(1)
        paint.rounded_rect(c, 32, 12, 36, 76, 8)
        paint.rounded_rect(c, 38, 20, 24, 56, 3)
        c.fill()
        c.set_fill_rule(0)
        c.set_line_width(6)
        c.set_line_cap(1)
        for side in (-1, 1):
            x = 50 + side * 28
            c.move_to(x, 30)
            c.line_to(x + side * 6, 40)
            c.line_to(x, 50)
            c.line_to(x + side * 6, 60)
            c.line_to(x, 70)
            c.stroke()
    glyph(ctx, draw)


def language(ctx):
    def draw(c):
        c.set_line_width(6)
        paint.circle(c, 50, 50, 38)
        c.stroke()
        c.save()
        c.translate(50, 50)
        c.scale(0.45, 1.0)
        paint.circle(c, 0, 0, 38)
        c.restore()
        c.stroke()
        c.move_to(12, 50)
        c.line_to(88, 50)
        c.move_to(18, 31)
        c.line_to(82, 31)
        c.move_to(18, 69)
        c.line_to(82, 69)
        c.move_to(50, 12)
        c.line_to(50, 88)
        c.stroke()
    glyph(ctx, draw)


def _mini_card(ctx, x, y, angle, suit, scale=1.0, back=False):
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(angle)
    ctx.scale(scale, scale)
    card = lambda c: paint.rounded_rect(c, -17, -24, 34, 48, 5)
    if back:
        outlined(ctx, card, paint.linear(0, -24, 0, 24, [(0, paint.rgb("#4a7fe0")), (1, paint.rgb("#2a54b4"))]),
                 paint.rgb("#ffffff"), 2.2, shadow=0.3, shadow_drop=1.5, shadow_blur=2)
        # A lattice inside an inset border, as on a classic card back.
        ctx.save()
        paint.rounded_rect(ctx, -13, -20, 26, 40, 3)
        ctx.clip()
        ctx.set_source_rgba(1, 1, 1, 0.45)
        ctx.set_line_width(1.4)
        for k in range(-8, 9):
            ctx.move_to(-13 + k * 5, -20)
            ctx.line_to(-13 + k * 5 + 40, 20)
            ctx.move_to(13 - k * 5, -20)
            ctx.line_to(13 - k * 5 - 40, 20)
        ctx.stroke()
        ctx.restore()
        paint.rounded_rect(ctx, -13, -20, 26, 40, 3)
        ctx.set_source_rgba(1, 1, 1, 0.8)
        ctx.set_line_width(1.4)
        ctx.stroke()
    else:
        outlined(ctx, card, paint.linear(0, -24, 0, 24, [(0, paint.rgb("#ffffff")), (1, paint.rgb("#e6ebf2"))]),
                 paint.rgb("#5b6675"), 1.4, shadow=0.3, shadow_drop=1.5, shadow_blur=2)
        red = suit in "HD"
        paint.suit_path(ctx, suit, 0, 3, 20)
        ctx.set_source_rgba(*((0.86, 0.15, 0.2) if red else (0.12, 0.13, 0.18)), 1)
        ctx.fill()
        text_path(ctx, "A", -9, -14, 11)
        ctx.fill()
    ctx.restore()


def cards3(ctx):
    _mini_card(ctx, 32, 54, -0.35, "C")
    _mini_card(ctx, 50, 48, 0.0, "H")
    _mini_card(ctx, 68, 54, 0.35, "S")


def help_glyph(ctx):
    glyph(ctx, lambda c: (text_path(c, "?", 50, 50, 80), c.fill()))


def rate_glyph(ctx):
    glyph(ctx, lambda c: (paint.star_path(c, 50, 53, 42, 20, 5, round_tips=0.55), c.fill()))


def _switch(ctx, on):
    """An on/off switch on a 100 x 54 unit canvas."""
    track = lambda c: paint.rounded_rect(c, 4, 6, 92, 44, 22)
    colour = paint.rgb("#3cbf4a") if on else paint.rgb("#aab3bd")
    glossy(ctx, track, colour, 6, 50, outline=paint.darken(colour, 0.4), gloss=0.15, light=0.0, dark=0.0)
    ctx.save()
    track(ctx)
    ctx.clip()
    ctx.set_source(paint.linear(0, 6, 0, 22, [(0, (0, 0, 0, 0.25)), (1, (0, 0, 0, 0))]))
    ctx.paint()
    ctx.restore()
    knob_x = 73 if on else 27
    knob = lambda c: paint.circle(c, knob_x, 28, 18)
    glossy(ctx, knob, paint.rgb("#ffffff"), 10, 46, outline=paint.rgb("#9aa3ad"), outline_width=1.5,
           light=0.0, dark=0.12)


def switch_on(ctx):
    _switch(ctx, True)


def switch_off(ctx):
    _switch(ctx, False)


def slider_knob(ctx):
    knob = lambda c: paint.circle(c, 50, 48, 40)
    glossy(ctx, knob, paint.rgb("#ffffff"), 8, 88, outline=paint.rgb("#2f8de4"), outline_width=4, dark=0.12)
    paint.circle(ctx, 50, 48, 14)
    ctx.set_source(paint.linear(0, 34, 0, 62, [(0, paint.rgb("#5fb0ff")), (1, paint.rgb("#1f6fc4"))]))
    ctx.fill()


def brightness(ctx):
    def draw(c):
        paint.circle(c, 50, 50, 18)
        c.fill()
        c.set_line_width(7)
        c.set_line_cap(1)
        for i in range(8):
            a = i * math.pi / 4
            c.move_to(50 + math.cos(a) * 28, 50 + math.sin(a) * 28)
            c.line_to(50 + math.cos(a) * 40, 50 + math.sin(a) * 40)
        c.stroke()
    glyph(ctx, draw)


# --- tab icons (coloured) --------------------------------------------------------------------

def tab_home(ctx):
    wall = lambda c: paint.rounded_rect(c, 22, 44, 56, 44, 6)
    glossy(ctx, wall, paint.rgb("#fff1d6"), 44, 88, outline=paint.rgb("#9a6a3a"))
    door = lambda c: paint.rounded_rect(c, 42, 60, 16, 28, 5)
    glossy(ctx, door, paint.rgb("#b5651d"), 60, 88, outline=paint.rgb("#6b3a10"), shadow=0)

    def roof(c):
        c.move_to(50, 10)
        c.line_to(92, 48)
        c.line_to(8, 48)
        c.close_path()
    c = ctx
    c.set_line_join(1)
    glossy(ctx, roof, paint.rgb("#ff6b3d"), 10, 48, outline=paint.rgb("#a3341a"), outline_width=3.5)
    chimney = lambda c: paint.rounded_rect(c, 66, 16, 10, 18, 2)
    glossy(ctx, chimney, paint.rgb("#c0503a"), 16, 34, outline=paint.rgb("#7a2a1a"), shadow=0)


def tab_travel(ctx):
    def panel(c, x0, x1, y_top0, y_top1):
        c.move_to(x0, y_top0)
        c.line_to(x1, y_top1)
        c.line_to(x1, y_top1 + 60)
        c.line_to(x0, y_top0 + 60)
        c.close_path()
    colours = ["#a8e6a1", "#e9f7d4", "#a8e6a1"]
    spans = [(12, 38, 26, 20), (38, 62, 20, 26), (62, 88, 26, 20)]
    for (x0, x1, t0, t1), colour in zip(spans, colours):
        glossy(ctx, lambda c, a=(x0, x1, t0, t1): panel(c, *a), paint.rgb(colour), 20, 86,
               outline=paint.rgb("#4f8a4a"), gloss=0.15, shadow=0.2)
    ctx.set_source_rgba(0.85, 0.35, 0.25, 0.9)
    ctx.set_line_width(2.5)
    ctx.set_dash([4, 4])
    ctx.move_to(20, 70)
    ctx.curve_to(35, 50, 50, 78, 64, 46)
    ctx.stroke()
    ctx.set_dash([])

    def pin(c):
        c.new_sub_path()
        c.arc(66, 30, 15, math.radians(150), math.radians(390))
        c.curve_to(79, 42, 70, 50, 66, 60)
        c.curve_to(62, 50, 53, 42, 53, 37.5)
        c.close_path()
    glossy(ctx, pin, paint.rgb("#ff4d4d"), 15, 60, outline=paint.rgb("#9e1a1a"))
    paint.circle(ctx, 66, 30, 6)
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.fill()


def tab_stats(ctx):
    base = lambda c: paint.rounded_rect(c, 10, 82, 80, 8, 4)
    glossy(ctx, base, paint.rgb("#6c7a8c"), 82, 90, outline=paint.rgb("#3b4552"))
    for x, top, colour in ((16, 50, "#36a3ff"), (40, 24, "#3cbf4a"), (64, 38, "#ff9a1f")):
        bar = lambda c, x=x, top=top: paint.rounded_rect(c, x, top, 20, 82 - top, 5)
        glossy(ctx, bar, paint.rgb(colour), top, 82)


def tab_tasks(ctx):
    board = lambda c: paint.rounded_rect(c, 18, 14, 64, 80, 9)
    glossy(ctx, board, paint.rgb("#c98a4b"), 14, 94, outline=paint.rgb("#6b4220"))
    paper = lambda c: paint.rounded_rect(c, 25, 24, 50, 63, 4)
    paper(ctx)
    ctx.set_source(paint.linear(0, 24, 0, 87, [(0, paint.rgb("#ffffff")), (1, paint.rgb("#e8edf3"))]))
    ctx.fill()
    clip = lambda c: paint.rounded_rect(c, 36, 8, 28, 14, 5)
    glossy(ctx, clip, paint.rgb("#9aa6b2"), 8, 22, outline=paint.rgb("#4c5661"))
    for i, y in enumerate((38, 54, 70)):
        ctx.set_source_rgba(0.24, 0.75, 0.29, 1) if i < 2 else ctx.set_source_rgba(0.7, 0.74, 0.8, 1)
        ctx.set_line_width(4)
        ctx.move_to(30, y)
        ctx.line_to(34, y + 4)
        ctx.line_to(41, y - 4)
        ctx.stroke()
        ctx.set_source_rgba(0.55, 0.6, 0.68, 1)
        ctx.set_line_width(4)
        ctx.move_to(47, y)
        ctx.line_to(68, y)
        ctx.stroke()


def tab_theme(ctx):
    def palette(c):
        c.new_sub_path()
        c.move_to(50, 12)
        c.curve_to(80, 12, 94, 34, 90, 54)
        c.curve_to(86, 72, 70, 66, 64, 74)
        c.curve_to(58, 84, 66, 90, 52, 90)
        c.curve_to(24, 90, 8, 70, 10, 48)
        c.curve_to(12, 26, 30, 12, 50, 12)
        c.close_path()
        c.set_fill_rule(1)          # even-odd: the thumb hole is cut out
        paint.circle(c, 66, 60, 7)
    glossy(ctx, palette, paint.rgb("#f3d2a2"), 12, 90, outline=paint.rgb("#9a6a3a"))
    ctx.set_fill_rule(0)
    for x, y, colour in ((30, 40, "#ff4d4d"), (48, 28, "#ffd43b"), (68, 34, "#3cbf4a"), (28, 62, "#36a3ff"),
                         (46, 72, "#9b5de5")):
        blob = lambda c, x=x, y=y: paint.circle(c, x, y, 8)
        glossy(ctx, blob, paint.rgb(colour), y - 8, y + 8, outline_width=1.2, shadow=0.2)


def tab_shop(ctx):
    ctx.set_line_width(6)
    ctx.set_source_rgba(0.55, 0.25, 0.05, 1)
    ctx.new_sub_path()
    ctx.arc(50, 36, 16, math.pi, 2 * math.pi)
    ctx.stroke()

    def bag(c):
        c.move_to(20, 34)
        c.line_to(80, 34)
        c.line_to(86, 88)
        c.line_to(14, 88)
        c.close_path()
    ctx.set_line_join(1)
    glossy(ctx, bag, paint.rgb("#ff9a1f"), 34, 88, outline=paint.rgb("#a3520a"), outline_width=3)
    paint.star_path(ctx, 50, 62, 14, 6.5, 5, round_tips=0.5)
    ctx.set_source_rgba(1, 1, 1, 0.95)
    ctx.fill()


def tab_settings(ctx):
    glossy(ctx, lambda c: (c.set_fill_rule(1), _gear_path(c)), paint.rgb("#7d8da3"), 6, 94,
           outline=paint.rgb("#3b4552"))
    ctx.set_fill_rule(0)


# --- theme screen tabs -------------------------------------------------------------------------

def theme_background(ctx):
    frame = lambda c: paint.rounded_rect(c, 8, 18, 84, 66, 8)
    glossy(ctx, frame, paint.rgb("#ffffff"), 18, 84, outline=paint.rgb("#5b6675"), gloss=0)
    ctx.save()
    paint.rounded_rect(ctx, 15, 25, 70, 52, 4)
    ctx.clip()
    ctx.set_source(paint.linear(0, 25, 0, 77, [(0, paint.rgb("#7fd0ff")), (1, paint.rgb("#cdefff"))]))
    ctx.paint()
    paint.circle(ctx, 68, 40, 7)
    ctx.set_source_rgb(1, 0.85, 0.25)
    ctx.fill()
    ctx.move_to(10, 80)
    ctx.curve_to(30, 44, 44, 50, 56, 66)
    ctx.curve_to(66, 56, 78, 54, 92, 80)
    ctx.close_path()
    ctx.set_source(paint.linear(0, 50, 0, 80, [(0, paint.rgb("#5ccf5c")), (1, paint.rgb("#2f9a3a"))]))
    ctx.fill()
    ctx.restore()


def theme_cardface(ctx):
    _mini_card(ctx, 38, 52, -0.22, "S", 1.35)
    _mini_card(ctx, 62, 50, 0.2, "H", 1.35)


def theme_cardback(ctx):
    _mini_card(ctx, 50, 50, 0.0, "S", 1.6, back=True)


def theme_effect(ctx):
    for x, y, size, colour in ((40, 56, 56, "#ffd43b"), (72, 28, 30, "#ff8ad8"), (74, 74, 24, "#7fd0ff"),
                               (22, 24, 20, "#ffffff")):
        path = lambda c, x=x, y=y, s=size: shapes.sparkle_path(c, x, y, s, 0.16)
        glossy(ctx, path, paint.rgb(colour), y - size / 2, y + size / 2, outline_width=1.6, gloss=0.2)


# --- reward kinds of the travel map ------------------------------------------------------------

def _coin_at(ctx, x, y, r):
    disc = lambda c: paint.circle(c, x, y, r)
    glossy(ctx, disc, paint.rgb("#ffb703"), y - r, y + r, outline=paint.rgb("#b86e00"), outline_width=2)
    paint.star_path(ctx, x, y + 0.5, r * 0.5, r * 0.24, 5, round_tips=0.5)
    ctx.set_source_rgba(0.78, 0.47, 0, 1)
    ctx.fill()


def reward_coins(ctx):
    for x, y in ((34, 66), (66, 66), (50, 40)):
        _coin_at(ctx, x, y, 22)


def _gift(ctx, x, y, w, h, colour, ribbon):
    lid_h = h * 0.28
    box = lambda c: paint.rounded_rect(c, x - w / 2 + 4, y - h / 2 + lid_h, w - 8, h - lid_h, 5)
    glossy(ctx, box, colour, y - h / 2 + lid_h, y + h / 2, outline=paint.darken(colour, 0.5))
    lid = lambda c: paint.rounded_rect(c, x - w / 2, y - h / 2, w, lid_h + 2, 5)
    glossy(ctx, lid, colour, y - h / 2, y - h / 2 + lid_h, outline=paint.darken(colour, 0.5))
    ctx.rectangle(x - 6, y - h / 2, 12, h - 1)
    ctx.set_source(paint.linear(0, y - h / 2, 0, y + h / 2, [(0, paint.lighten(ribbon, 0.3)), (1, ribbon)]))
    ctx.fill()
    for side in (-1, 1):
        loop = lambda c, s=side: (c.save(), c.translate(x + s * 11, y - h / 2 - 6), c.rotate(s * 0.5),
                                  c.scale(1.0, 0.6), paint.circle(c, 0, 0, 11), c.restore())
        glossy(ctx, loop, ribbon, y - h / 2 - 14, y - h / 2, outline=paint.darken(ribbon, 0.45), outline_width=2)


def reward_box(ctx):
    _gift(ctx, 50, 58, 64, 56, paint.rgb("#e63946"), GOLD)


def reward_big_box(ctx):
    """A treasure chest, open, with a golden glow: the bigger of the two boxes."""
    ctx.set_source(paint.radial(50, 40, 5, 48, [(0, (1, 0.9, 0.4, 0.8)), (1, (1, 0.9, 0.4, 0))]))
    ctx.paint()
    lid = lambda c: (c.new_sub_path(), c.move_to(14, 44), c.curve_to(14, 22, 86, 22, 86, 44), c.close_path())
    glossy(ctx, lid, paint.rgb("#a0622d"), 26, 44, outline=paint.rgb("#5a3310"))
    for x in (22, 50, 78):
        _coin_at(ctx, x, 44, 9)
    body = lambda c: paint.rounded_rect(c, 12, 46, 76, 42, 6)
    glossy(ctx, body, paint.rgb("#b5713a"), 46, 88, outline=paint.rgb("#5a3310"))
    for x in (20, 72):
        strap = lambda c, x=x: c.rectangle(x, 46, 8, 42)
        glossy(ctx, strap, GOLD, 46, 88, outline=GOLD_DEEP, outline_width=1.5, shadow=0)
    latch = lambda c: paint.rounded_rect(c, 42, 50, 16, 18, 4)
    glossy(ctx, latch, GOLD, 50, 68, outline=GOLD_DEEP, outline_width=1.5)


def reward_props(ctx):
    ctx.save()
    ctx.translate(2, 4)
    ctx.scale(0.74, 0.74)
    prop_hint(ctx)
    ctx.restore()
    ctx.save()
    ctx.translate(46, 44)
    ctx.scale(0.52, 0.52)
    disc = lambda c: paint.circle(c, 50, 50, 46)
    glossy(ctx, disc, paint.rgb("#ffffff"), 4, 96, outline=paint.rgb("#1b6fc4"), outline_width=3)
    ctx.translate(12, 10)
    ctx.scale(0.78, 0.78)
    prop_undo(ctx)
    ctx.restore()


def reward_none(ctx):
    """A level that gives nothing but experience: a little pennant."""
    pole = lambda c: paint.rounded_rect(c, 28, 12, 7, 80, 3.5)
    glossy(ctx, pole, paint.rgb("#9aa6b2"), 12, 92, outline=paint.rgb("#4c5661"))

    def flag(c):
        c.move_to(35, 16)
        c.curve_to(52, 10, 62, 24, 82, 18)
        c.line_to(78, 38)
        c.line_to(82, 56)
        c.curve_to(62, 62, 52, 48, 35, 54)
        c.close_path()
    glossy(ctx, flag, paint.rgb("#36a3ff"), 12, 60, outline=paint.rgb("#1b4f86"))
    base = lambda c: paint.rounded_rect(c, 16, 86, 31, 8, 4)
    glossy(ctx, base, paint.rgb("#6c7a8c"), 86, 94, outline=paint.rgb("#3b4552"))


def reward_magic(ctx):
    prop_magic(ctx)


REWARD_KINDS = [reward_coins, reward_box, reward_big_box, reward_props, reward_none, reward_magic]
