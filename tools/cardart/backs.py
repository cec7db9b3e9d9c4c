"""The nine card backs and the picture of an empty stock.

Every back is a white-bordered card with a patterned inner panel; the patterns
are ordinary cairo drawing, and the ones that scatter stars or snowflakes use a
fixed seed so the pictures come out identical on every run.
"""

import math
import random

import cairo

from . import canvas
from .canvas import CARD_H, CARD_W, mix, rgb, with_alpha
from .suits import CLUBS, DIAMONDS, HEARTS, SPADES, suit_path

WHITE = rgb("#ffffff")
BLACK = rgb("#000000")

BORDER = 13                 # px of white card border around the pattern
PANEL = (BORDER, BORDER, CARD_W - 2 * BORDER, CARD_H - 2 * BORDER)
PANEL_R = 9
CX, CY = CARD_W / 2, CARD_H / 2


# ----------------------------------------------------------- shared parts --
def _panel_path(ctx, inset=0.0):
    x, y, w, h = PANEL
    canvas.rounded_rect(ctx, x + inset, y + inset, w - 2 * inset, h - 2 * inset,
                        max(2.0, PANEL_R - inset))


def _fill(ctx, colour):
    ctx.set_source_rgba(*colour)
    ctx.fill()


def _stroke(ctx, colour, width):
    ctx.set_source_rgba(*colour)
    ctx.set_line_width(width)
    ctx.stroke()


def _star_path(ctx, cx, cy, r_out, r_in, points=5, rotation=-math.pi / 2):
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rotation + math.pi * i / points
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        if i == 0:
            ctx.move_to(x, y)
        else:
            ctx.line_to(x, y)
    ctx.close_path()


def _medallion(ctx, ring, ground, symbols, radius=44):
    """A round centre emblem with the four suits, used on the classic backs."""
    ctx.new_path()
    ctx.arc(CX, CY, radius, 0, 2 * math.pi)
    ctx.set_source(canvas.vertical_gradient(CY - radius, CY + radius,
                                            mix(ground, WHITE, 0.12), ground))
    ctx.fill_preserve()
    _stroke(ctx, ring, 4)
    ctx.new_path()
    ctx.arc(CX, CY, radius - 7, 0, 2 * math.pi)
    _stroke(ctx, with_alpha(ring, 0.7), 1.5)
    for (dx, dy), suit in zip(((0, -1), (1, 0), (0, 1), (-1, 0)),
                              (SPADES, HEARTS, CLUBS, DIAMONDS)):
        ctx.new_path()
        suit_path(ctx, suit, CX + dx * 17, CY + dy * 17, 17)
        _fill(ctx, symbols)


# ---------------------------------------------------------------- patterns --
def _blue_lattice(ctx):
    x, y, w, h = PANEL
    ctx.set_source(canvas.vertical_gradient(y, y + h, rgb("#2850a8"), rgb("#15306e")))
    ctx.paint()
    step = 22
    ctx.new_path()
    for k in range(-CARD_H, CARD_W + CARD_H, step):
        ctx.move_to(k, 0)
        ctx.line_to(k + CARD_H, CARD_H)
        ctx.move_to(k, 0)
        ctx.line_to(k - CARD_H, CARD_H)
    _stroke(ctx, rgb("#7da2ea", 0.55), 2.2)
    # Small diamonds where the lattice lines cross.
    ctx.new_path()
    for row in range(-1, 2 * CARD_H // step + 2):
        for col in range(-1, CARD_W // step + 2):
            px = col * step + (step / 2 if row % 2 else 0)
            py = row * step / 2
            ctx.move_to(px, py - 4)
            ctx.line_to(px + 4, py)
            ctx.line_to(px, py + 4)
            ctx.line_to(px - 4, py)
            ctx.close_path()
    _fill(ctx, rgb("#c4d6fa", 0.9))
    _medallion(ctx, rgb("#e8eefc"), rgb("#1d3f8f"), rgb("#e8eefc"))


def _red_diamonds(ctx):
    x, y, w, h = PANEL
    ctx.set_source_rgba(*rgb("#a8122a"))
    ctx.paint()
    dw, dh = 28, 36
    for row in range(-1, int(CARD_H / (dh / 2)) + 2):
        for col in range(-1, int(CARD_W / dw) + 2):
            px = col * dw + (dw / 2 if row % 2 else 0)
            py = row * dh / 2
            ctx.new_path()
            ctx.move_to(px, py - dh / 2)
            ctx.line_to(px + dw / 2, py)
            ctx.line_to(px, py + dh / 2)
            ctx.line_to(px - dw / 2, py)
            ctx.close_path()
            shade = rgb("#c9253e") if (row + col) % 2 else rgb("#b8182f")
            ctx.set_source(canvas.vertical_gradient(py - dh / 2, py + dh / 2,
                                                    mix(shade, WHITE, 0.1), shade))
            ctx.fill_preserve()
            _stroke(ctx, rgb("#f3c9a0", 0.55), 1.2)
    ctx.new_path()
    for row in range(-1, int(CARD_H / (dh / 2)) + 2):
        for col in range(-1, int(CARD_W / dw) + 2):
            px = col * dw + (dw / 2 if row % 2 else 0)
            py = row * dh / 2
            ctx.new_sub_path()
            ctx.arc(px, py, 2.2, 0, 2 * math.pi)
    _fill(ctx, rgb("#ffe2b8", 0.85))
    _medallion(ctx, rgb("#ffe7c4"), rgb("#8f0d22"), rgb("#ffe7c4"))


def _green_waves(ctx):
    x, y, w, h = PANEL
    ctx.set_source(canvas.vertical_gradient(y, y + h, rgb("#14855b"), rgb("#0a4a34")))
    ctx.paint()
    wavelength, amplitude, spacing = 56.0, 7.0, 13.0
    for row in range(-2, int(CARD_H / spacing) + 3):
        base = row * spacing
        ctx.new_path()
        phase = (row % 4) * wavelength / 4
        for i in range(0, CARD_W + 8, 4):
            yy = base + amplitude * math.sin(2 * math.pi * (i + phase) / wavelength)
            if i == 0:
                ctx.move_to(i, yy)
            else:
                ctx.line_to(i, yy)
        colour = rgb("#58d6a0", 0.55) if row % 2 else rgb("#e9fff5", 0.28)
        _stroke(ctx, colour, 3.0 if row % 2 else 1.6)
    # A lens-shaped centre band with a leaf motif gives the back a focal point.
    ctx.new_path()
    ctx.move_to(x + 10, CY)
    ctx.curve_to(CX - 40, CY - 70, CX + 40, CY - 70, x + w - 10, CY)
    ctx.curve_to(CX + 40, CY + 70, CX - 40, CY + 70, x + 10, CY)
    ctx.close_path()
    ctx.set_source_rgba(*rgb("#0b5a3e", 0.92))
    ctx.fill_preserve()
    _stroke(ctx, rgb("#bff3da", 0.9), 2.5)
    for side in (-1, 1):
        ctx.new_path()
        ctx.move_to(CX, CY)
        ctx.curve_to(CX + side * 20, CY - 22, CX + side * 50, CY - 18, CX + side * 66, CY)
        ctx.curve_to(CX + side * 50, CY + 18, CX + side * 20, CY + 22, CX, CY)
        ctx.close_path()
        _fill(ctx, rgb("#58d6a0", 0.9))
        ctx.new_path()
        ctx.move_to(CX + side * 4, CY)
        ctx.line_to(CX + side * 62, CY)
        _stroke(ctx, rgb("#0b5a3e"), 1.5)


def _purple_stars(ctx):
    x, y, w, h = PANEL
    ctx.set_source(canvas.radial_gradient(CX, CY, 10, 240, rgb("#7b3fc4"), rgb("#2a0f55")))
    ctx.paint()
    rng = random.Random(8)
    # Jittered grid: evenly spread but not regular, like a night sky.
    cell = 26
    for row in range(int(h / cell) + 1):
        for col in range(int(w / cell) + 1):
            sx = x + col * cell + rng.uniform(3, cell - 3)
            sy = y + row * cell + rng.uniform(3, cell - 3)
            size = rng.choice((2.2, 3.0, 4.0, 5.5, 7.5))
            alpha = rng.uniform(0.55, 1.0)
            ctx.new_path()
            if size < 3.5:
                ctx.arc(sx, sy, size * 0.5, 0, 2 * math.pi)
            else:
                _star_path(ctx, sx, sy, size, size * 0.42, 5, rng.uniform(0, math.pi))
            _fill(ctx, rgb("#ffe9a6", alpha))
    # Big centre star with a halo.
    for r, a in ((60, 0.10), (46, 0.14), (34, 0.2)):
        ctx.new_path()
        ctx.arc(CX, CY, r, 0, 2 * math.pi)
        _fill(ctx, rgb("#d9b8ff", a))
    ctx.new_path()
    _star_path(ctx, CX, CY, 40, 16)
    ctx.set_source(canvas.vertical_gradient(CY - 40, CY + 40, rgb("#fff6cf"), rgb("#f4c54a")))
    ctx.fill_preserve()
    _stroke(ctx, rgb("#fff8e0"), 1.5)


def _gold_deco(ctx):
    x, y, w, h = PANEL
    ctx.set_source(canvas.vertical_gradient(y, y + h, rgb("#1d1912"), rgb("#0e0c08")))
    ctx.paint()
    gold = rgb("#d8ab4a")
    r = 22
    # Rows of fans (scallops), the signature art-deco ground.
    for row in range(-1, int(CARD_H / (r * 0.9)) + 2):
        for col in range(-1, int(CARD_W / (2 * r)) + 2):
            fx = col * 2 * r + (r if row % 2 else 0)
            fy = row * r * 0.9
            ctx.new_path()
            ctx.arc(fx, fy, r, math.pi, 2 * math.pi)
            ctx.close_path()
            _fill(ctx, rgb("#17140e"))
            for k, rr in enumerate((r - 1.5, r - 7, r - 12.5)):
                ctx.new_path()
                ctx.arc(fx, fy, rr, math.pi, 2 * math.pi)
                _stroke(ctx, with_alpha(gold, 0.95 - k * 0.2), 1.6)
            ctx.new_path()
            for a in range(1, 6):
                ang = math.pi + math.pi * a / 6
                ctx.move_to(fx + 3 * math.cos(ang), fy + 3 * math.sin(ang))
                ctx.line_to(fx + (r - 13) * math.cos(ang), fy + (r - 13) * math.sin(ang))
            _stroke(ctx, with_alpha(gold, 0.6), 1.0)
    # Stepped diamond centre piece with a sunburst.
    ctx.save()
    ctx.new_path()
    ctx.move_to(CX, CY - 84)
    ctx.line_to(CX + 62, CY)
    ctx.line_to(CX, CY + 84)
    ctx.line_to(CX - 62, CY)
    ctx.close_path()
    ctx.set_source_rgba(*rgb("#0e0c08"))
    ctx.fill_preserve()
    _stroke(ctx, gold, 3)
    ctx.new_path()
    ctx.move_to(CX, CY - 72)
    ctx.line_to(CX + 53, CY)
    ctx.line_to(CX, CY + 72)
    ctx.line_to(CX - 53, CY)
    ctx.close_path()
    ctx.clip_preserve()
    _stroke(ctx, with_alpha(gold, 0.8), 1.2)
    ctx.new_path()
    for a in range(24):
        ang = 2 * math.pi * a / 24
        ctx.move_to(CX, CY)
        ctx.line_to(CX + 100 * math.cos(ang), CY + 100 * math.sin(ang))
    _stroke(ctx, with_alpha(gold, 0.45), 1.2)
    ctx.restore()
    ctx.new_path()
    ctx.arc(CX, CY, 16, 0, 2 * math.pi)
    ctx.set_source(canvas.vertical_gradient(CY - 16, CY + 16, rgb("#f7dc92"), rgb("#b8862c")))
    ctx.fill_preserve()
    _stroke(ctx, rgb("#0e0c08"), 1.5)


def _tartan(ctx):
    x, y, w, h = PANEL
    ctx.set_source_rgba(*rgb("#1c5a34"))
    ctx.paint()
    sett = 72   # one repeat of the weave, in px
    # (offset within the sett, width, colour): the same bands run both ways.
    bands = ((0, 24, rgb("#0f2a5c", 0.55)), (30, 3, rgb("#e0c040", 0.8)),
             (40, 10, rgb("#b21c2c", 0.55)), (58, 2, rgb("#ffffff", 0.45)),
             (64, 6, rgb("#0f2a5c", 0.45)))
    for start in range(-sett, CARD_W + sett, sett):
        for offset, width, colour in bands:
            ctx.rectangle(start + offset, 0, width, CARD_H)
            _fill(ctx, colour)
    for start in range(-sett, CARD_H + sett, sett):
        for offset, width, colour in bands:
            ctx.rectangle(0, start + offset, CARD_W, width)
            _fill(ctx, colour)
    # Twill: fine diagonal hairlines make the crossings read as woven cloth.
    ctx.new_path()
    for k in range(-CARD_H, CARD_W, 4):
        ctx.move_to(k, CARD_H)
        ctx.line_to(k + CARD_H, 0)
    _stroke(ctx, rgb("#000000", 0.12), 1.0)


def _dots(ctx):
    x, y, w, h = PANEL
    ctx.set_source(canvas.vertical_gradient(y, y + h, rgb("#f06a4f"), rgb("#d2452f")))
    ctx.paint()
    step = 26
    ctx.new_path()
    for row in range(-1, int(CARD_H / (step / 2)) + 2):
        for col in range(-1, int(CARD_W / step) + 2):
            px = col * step + (step / 2 if row % 2 else 0)
            py = row * step / 2
            ctx.new_sub_path()
            ctx.arc(px, py, 6.5, 0, 2 * math.pi)
    _fill(ctx, rgb("#fff3e2", 0.95))
    ctx.new_path()
    for row in range(-1, int(CARD_H / (step / 2)) + 2):
        for col in range(-1, int(CARD_W / step) + 2):
            px = col * step + (0 if row % 2 else step / 2)
            py = row * step / 2
            ctx.new_sub_path()
            ctx.arc(px, py, 2.4, 0, 2 * math.pi)
    _fill(ctx, rgb("#ffd4a8", 0.8))
    # A cream oval window with a ring of dots.
    ctx.save()
    ctx.translate(CX, CY)
    ctx.scale(1.0, 1.3)
    ctx.new_path()
    ctx.arc(0, 0, 54, 0, 2 * math.pi)
    ctx.restore()
    _fill(ctx, rgb("#fff3e2"))
    for i in range(20):
        a = 2 * math.pi * i / 20
        ctx.new_path()
        ctx.arc(CX + 44 * math.cos(a), CY + 57 * math.sin(a), 3.6, 0, 2 * math.pi)
        _fill(ctx, rgb("#e0543c"))
    ctx.new_path()
    suit_path(ctx, HEARTS, CX, CY, 46)
    _fill(ctx, rgb("#e0543c"))


def _rosette(ctx):
    x, y, w, h = PANEL
    ctx.set_source(canvas.vertical_gradient(y, y + h, rgb("#1f4f7a"), rgb("#10304f")))
    ctx.paint()
    teal = rgb("#6fd0d6")
    # Ground: a tiling of small six-petal rosettes on a hexagonal grid.
    r = 12
    dx, dy = 2 * r * math.cos(math.pi / 6) * 2, r * 3
    ctx.new_path()
    for row in range(-1, int(CARD_H / dy) + 2):
        for col in range(-1, int(CARD_W / dx) + 2):
            px = col * dx + (dx / 2 if row % 2 else 0)
            py = row * dy
            for k in range(6):
                a = math.pi / 3 * k
                ctx.new_sub_path()
                ctx.arc(px + r * math.cos(a), py + r * math.sin(a), r, 0, 2 * math.pi)
    _stroke(ctx, with_alpha(teal, 0.22), 1.1)
    # Centre: a large twelve-petal rosette of overlapping circles.
    ctx.new_path()
    ctx.arc(CX, CY, 84, 0, 2 * math.pi)
    _fill(ctx, rgb("#10304f", 0.95))
    ctx.new_path()
    ctx.arc(CX, CY, 84, 0, 2 * math.pi)
    _stroke(ctx, rgb("#f2c46b"), 3)
    ctx.save()
    ctx.new_path()
    ctx.arc(CX, CY, 80, 0, 2 * math.pi)
    ctx.clip()
    ctx.new_path()
    for k in range(12):
        a = 2 * math.pi * k / 12
        ctx.new_sub_path()
        ctx.arc(CX + 38 * math.cos(a), CY + 38 * math.sin(a), 38, 0, 2 * math.pi)
    _stroke(ctx, rgb("#f2c46b", 0.85), 1.6)
    ctx.new_path()
    for k in range(12):
        a = 2 * math.pi * k / 12 + math.pi / 12
        ctx.new_sub_path()
        ctx.arc(CX + 20 * math.cos(a), CY + 20 * math.sin(a), 20, 0, 2 * math.pi)
    _stroke(ctx, with_alpha(teal, 0.9), 1.3)
    ctx.restore()
    ctx.new_path()
    ctx.arc(CX, CY, 7, 0, 2 * math.pi)
    _fill(ctx, rgb("#f2c46b"))
    # Quarter rosettes in the corners echo the centre.
    for qx, qy in ((x, y), (x + w, y), (x, y + h), (x + w, y + h)):
        ctx.new_path()
        for k in range(12):
            a = 2 * math.pi * k / 12
            ctx.new_sub_path()
            ctx.arc(qx + 22 * math.cos(a), qy + 22 * math.sin(a), 22, 0, 2 * math.pi)
        _stroke(ctx, rgb("#f2c46b", 0.7), 1.4)


def _snowflake(ctx, cx, cy, size, angle, colour, width):
    ctx.new_path()
    for k in range(6):
        a = angle + math.pi / 3 * k
        ca, sa = math.cos(a), math.sin(a)
        ctx.move_to(cx, cy)
        ctx.line_to(cx + size * ca, cy + size * sa)
        for t, branch in ((0.45, 0.32), (0.72, 0.22)):
            bx, by = cx + size * t * ca, cy + size * t * sa
            for side in (-1, 1):
                b = a + side * math.pi / 4
                ctx.move_to(bx, by)
                ctx.line_to(bx + size * branch * math.cos(b), by + size * branch * math.sin(b))
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    _stroke(ctx, colour, width)


def _winter(ctx):
    x, y, w, h = PANEL
    ctx.set_source(canvas.vertical_gradient(y, y + h, rgb("#16386e"), rgb("#3f7fc2")))
    ctx.paint()
    rng = random.Random(10)
    cell = 34
    for row in range(int(h / cell) + 1):
        for col in range(int(w / cell) + 1):
            sx = x + col * cell + rng.uniform(4, cell - 4)
            sy = y + row * cell + rng.uniform(4, cell - 4)
            size = rng.choice((4, 6, 8, 11))
            alpha = rng.uniform(0.45, 0.95)
            if math.hypot(sx - CX, sy - (CY - 14)) < 52 + size:
                continue  # keep the centre disc clear for the big flake
            if size <= 4:
                ctx.new_path()
                ctx.arc(sx, sy, 1.8, 0, 2 * math.pi)
                _fill(ctx, rgb("#ffffff", alpha))
            else:
                _snowflake(ctx, sx, sy, size, rng.uniform(0, math.pi), rgb("#ffffff", alpha),
                           1.4 if size < 10 else 1.8)
    # Snow drifts along the bottom.
    for k, (top, colour) in enumerate(((y + h - 46, rgb("#d7ebfb")), (y + h - 30, rgb("#ffffff")))):
        ctx.new_path()
        ctx.move_to(x, y + h)
        ctx.line_to(x, top + 10)
        ctx.curve_to(x + 60, top - 14 + k * 8, x + 120, top + 18, CX + 20, top + 4)
        ctx.curve_to(x + w - 60, top - 10, x + w - 30, top + 6 - k * 10, x + w, top)
        ctx.line_to(x + w, y + h)
        ctx.close_path()
        _fill(ctx, colour)
    # A large snowflake in a frosty disc.
    ctx.new_path()
    ctx.arc(CX, CY - 14, 52, 0, 2 * math.pi)
    _fill(ctx, rgb("#ffffff", 0.16))
    ctx.new_path()
    ctx.arc(CX, CY - 14, 52, 0, 2 * math.pi)
    _stroke(ctx, rgb("#ffffff", 0.6), 2)
    _snowflake(ctx, CX, CY - 14, 42, -math.pi / 2, rgb("#ffffff"), 4.0)


# Back name -> (title for the review sheet, pattern). The names and their order
# are those the skin manager loads; index 1 ("b4") is the back of a fresh install.
BACKS = (
    ("b2", "Blue lattice", _blue_lattice),
    ("b4", "Red diamonds", _red_diamonds),
    ("b7", "Green waves", _green_waves),
    ("b8", "Purple stars", _purple_stars),
    ("b3", "Gold deco", _gold_deco),
    ("b5", "Tartan", _tartan),
    ("b6", "Dots", _dots),
    ("b9", "Rosette", _rosette),
    ("b10", "Winter", _winter),
)


def draw_back(ctx, pattern):
    canvas.card_outline(ctx, 1.0)
    ctx.set_source(canvas.vertical_gradient(0, CARD_H, rgb("#ffffff"), rgb("#f1f0ec")))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb("#000000", 0.38))
    ctx.set_line_width(2.0)
    ctx.stroke()
    ctx.save()
    ctx.new_path()
    _panel_path(ctx)
    ctx.clip()
    pattern(ctx)
    ctx.restore()
    # A light rule just inside the panel edge frames the pattern.
    ctx.new_path()
    _panel_path(ctx, 5)
    _stroke(ctx, rgb("#ffffff", 0.55), 1.5)
    ctx.new_path()
    _panel_path(ctx)
    _stroke(ctx, rgb("#000000", 0.25), 1.0)


# ------------------------------------------------------------ empty stock --
def draw_empty_stock(ctx):
    """A faint card outline with a circular arrow: tap to turn the waste over."""
    canvas.card_outline(ctx, 3.0)
    ctx.set_source_rgba(*rgb("#ffffff", 0.08))
    ctx.fill_preserve()
    ctx.set_source_rgba(*rgb("#ffffff", 0.5))
    ctx.set_line_width(4.0)
    ctx.stroke()
    radius, width = 44, 11
    start, end = math.radians(-62), math.radians(214)
    colour = rgb("#ffffff", 0.6)
    ctx.new_path()
    ctx.arc(CX, CY, radius, start, end - 0.12)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    _stroke(ctx, colour, width)
    # Arrow head where the arc ends, pointing the way the arc runs.
    ex, ey = CX + radius * math.cos(end), CY + radius * math.sin(end)
    tx, ty = -math.sin(end), math.cos(end)       # direction of travel
    nx, ny = math.cos(end), math.sin(end)        # outward normal
    length, half = 26, 19
    ctx.new_path()
    ctx.move_to(ex + tx * length, ey + ty * length)
    ctx.line_to(ex + nx * half, ey + ny * half)
    ctx.line_to(ex - nx * half, ey - ny * half)
    ctx.close_path()
    _fill(ctx, colour)
