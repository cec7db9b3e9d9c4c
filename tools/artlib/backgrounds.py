"""The eleven table backgrounds, one per background theme index.

Each table is built in two layers: a numpy base (gradients, soft large-scale
texture, vignette) and a cairo layer for shapes (stars, leaves, branches).
The middle of the screen, where the cards lie, stays calm and mid-dark so white
cards read well on every table; decoration keeps to the edges."""

import math

from .deps import require
from .noise import fbm, value_noise
from . import paint
from . import shapes

np = require("numpy")
cairo = require("cairo")

WIDTH, HEIGHT = 1080, 2340
PREVIEW_WIDTH, PREVIEW_HEIGHT = 270, 585


# --- numpy building blocks ----------------------------------------------------------

class Field:
    """Normalised pixel coordinates shared by the base layers of one table."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        ys, xs = np.mgrid[0:height, 0:width].astype(np.float32)
        self.x = (xs + 0.5) / width            # 0..1 across
        self.y = (ys + 0.5) / height           # 0..1 down
        self.aspect = height / float(width)


def blend(a, b, t):
    """Per-pixel mix of two colours (each a 3-tuple or an (h, w, 3) array)."""
    t = t[..., None]
    return np.asarray(a, dtype=np.float32) * (1 - t) + np.asarray(b, dtype=np.float32) * t


def vertical(field, top, bottom, curve=1.0):
    return blend(top, bottom, field.y ** curve)


def radial_mix(field, centre, edge, cx=0.5, cy=0.45, reach=0.75):
    dx = (field.x - cx)
    dy = (field.y - cy) * field.aspect * 0.55
    d = np.clip(np.sqrt(dx * dx + dy * dy) / reach, 0, 1)
    return blend(centre, edge, d ** 1.6)


def vignette(field, image, strength=0.35, softness=2.2):
    dx = (field.x - 0.5) * 2.0
    dy = (field.y - 0.5) * 2.0
    d = np.clip(np.sqrt(dx * dx * 0.9 + dy * dy * 0.75), 0, 1.6)
    return image * (1.0 - strength * np.clip(d, 0, 1.4) ** softness)[..., None]


def tint_by(image, amount, colour=(1.0, 1.0, 1.0)):
    """Lighten (amount > 0) towards `colour` or darken (amount < 0) per pixel."""
    amount = amount[..., None]
    light = image + (np.asarray(colour, dtype=np.float32) - image) * np.clip(amount, 0, 1)
    return np.where(amount >= 0, light, image * (1.0 + np.clip(amount, -1, 0)))


def finish(field, image):
    """An opaque cairo surface. No dither: the soft texture already breaks up
    gradient bands, and dither would triple the PNG size."""
    return paint.surface_from_rgb(image)


def felt(field, centre, edge, seed, mottling=0.05):
    """Felt: a lit centre, soft cloudy mottling and a fine but faint nap."""
    image = radial_mix(field, centre, edge)
    clouds = fbm(field.width, field.height, 3, 4, seed)
    image = tint_by(image, clouds * mottling)
    # A finer weave, still smooth at pixel scale so PNG's predictors keep it cheap.
    weave = fbm(field.width, field.height, 70, 2, seed + 7)
    image = tint_by(image, weave * mottling * 0.6)
    return vignette(field, image, 0.38)


def soft_dots(ctx, rng, count, area, radius_range, colour, alpha_range, blur=False):
    """Out-of-focus light dots (bokeh), drawn as radial falloffs."""
    x0, y0, x1, y1 = area
    for _ in range(count):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        r = rng.uniform(*radius_range)
        a = rng.uniform(*alpha_range)
        stops = [(0.0, paint.with_alpha(colour, a)), (0.7, paint.with_alpha(colour, a * 0.8)),
                 (1.0, paint.with_alpha(colour, 0.0))]
        ctx.set_source(paint.radial(x, y, 0, r, stops))
        paint.circle(ctx, x, y, r)
        ctx.fill()


# --- the tables ---------------------------------------------------------------------

def table_green(field):
    return finish(field, felt(field, paint.rgb("#2e9a50"), paint.rgb("#0c4a22"), 11))


def table_blue(field):
    return finish(field, felt(field, paint.rgb("#2f74c4"), paint.rgb("#0b2a5e"), 23))


def table_red(field):
    image = felt(field, paint.rgb("#a8283a"), paint.rgb("#4a0912"), 37, 0.045)
    # A faint argyle lattice of gold lines, as on a card-room cloth.
    period = 0.16
    u = (field.x + field.y * field.aspect) / period
    v = (field.x - field.y * field.aspect) / period
    line = np.minimum(np.abs(u - np.round(u)), np.abs(v - np.round(v)))
    lattice = np.clip(1.0 - line / 0.035, 0, 1) ** 2
    image = tint_by(image, lattice * 0.07, paint.rgb("#ffd27a"))
    return finish(field, vignette(field, image, 0.1))


def table_purple(field):
    image = felt(field, paint.rgb("#7440a8"), paint.rgb("#230c3f"), 41)
    surface = finish(field, image)
    ctx = cairo.Context(surface)
    rng = np.random.RandomState(43)
    soft_dots(ctx, rng, 26, (0, 0, WIDTH, HEIGHT * 0.3), (40, 140), paint.rgb("#e4b8ff"), (0.05, 0.12))
    soft_dots(ctx, rng, 18, (0, HEIGHT * 0.75, WIDTH, HEIGHT), (40, 130), paint.rgb("#ffb8ee"),
              (0.04, 0.1))
    return surface


def table_wood(field):
    rng = np.random.RandomState(53)
    plank_height = 0.105                     # in width units: about 113 px tall planks
    row = np.floor(field.y * field.aspect / plank_height)
    local = (field.y * field.aspect / plank_height) - row
    # Each plank gets its own tone and grain offset.
    tones = rng.uniform(-0.06, 0.06, size=200).astype(np.float32)
    offsets = rng.uniform(0, 50, size=200).astype(np.float32)
    row_index = row.astype(np.int64) % 200
    stretched = value_noise(field.width, field.height, 6, 160, 59)
    grain = np.sin((local * 3.0 + offsets[row_index] + stretched * 2.5 + field.x * 0.8) * 9.0)
    rings = 0.5 + 0.5 * grain
    base = blend(paint.rgb("#9a6336"), paint.rgb("#7e4c24"), rings ** 2.2)
    base = base * (1.0 + tones[row_index])[..., None]
    knots = fbm(field.width, field.height, 4, 3, 61)
    base = tint_by(base, knots * 0.06)
    # Dark seams between planks, with a faint light lip below each seam.
    seam = np.clip(1.0 - np.minimum(local, 1.0 - local) / 0.02, 0, 1)
    base = base * (1.0 - 0.45 * seam ** 1.5)[..., None]
    lip = np.clip(1.0 - np.abs(local - 0.035) / 0.02, 0, 1)
    base = tint_by(base, lip * 0.05)
    light = radial_mix(field, (1.12, 1.08, 1.0), (0.75, 0.72, 0.7), reach=0.85)
    return finish(field, vignette(field, base * light, 0.3))


def table_marble(field):
    # Ridged noise (1 - |n|) makes the branching, crackled veins of stone;
    # a second, sparser ridge gives the few golden veins.
    w, h = field.width, field.height
    warp = fbm(w, h, 2, 4, 72)
    clouds = fbm(w, h, 2, 5, 76)
    ridge = 1.0 - np.abs(fbm(w, h, 3, 5, 80) + warp * 0.3)
    gold = 1.0 - np.abs(fbm(w, h, 2, 4, 84) * 1.2)
    base = radial_mix(field, paint.rgb("#34504c"), paint.rgb("#101a1a"), reach=0.9)
    base = tint_by(base, clouds * 0.18, paint.rgb("#8fb0a6"))
    base = tint_by(base, ridge ** 12 * 0.35, paint.rgb("#d8e8e0"))
    base = tint_by(base, gold ** 60 * 0.4, paint.rgb("#e8d29a"))
    return finish(field, vignette(field, base, 0.3))


def table_night(field):
    base = vertical(field, paint.rgb("#070b26"), paint.rgb("#2b1850"), 0.9)
    nebula = np.clip(fbm(field.width, field.height, 2, 5, 81) * 1.6, -1, 1)
    base = tint_by(base, np.clip(nebula, 0, 1) * 0.18, paint.rgb("#7a5cd6"))
    glow_band = np.exp(-((field.x - 0.2 - field.y * 0.5) ** 2) / 0.02)
    base = tint_by(base, glow_band * np.clip(nebula + 0.5, 0, 1) * 0.12, paint.rgb("#4fa3d9"))
    surface = finish(field, vignette(field, base, 0.25))
    ctx = cairo.Context(surface)
    rng = np.random.RandomState(83)
    for _ in range(260):
        x, y = rng.uniform(0, WIDTH), rng.uniform(0, HEIGHT) ** 1.0
        r = rng.uniform(1.0, 2.8) if rng.uniform() < 0.9 else rng.uniform(3, 4.5)
        a = rng.uniform(0.35, 0.9)
        ctx.set_source(paint.radial(x, y, 0, r * 3, [(0, (1, 1, 1, a)), (0.3, (0.85, 0.9, 1, a * 0.6)),
                                                      (1, (0.8, 0.85, 1, 0))]))
        paint.circle(ctx, x, y, r * 3)
        ctx.fill()
    for _ in range(9):
        x, y, size = rng.uniform(40, WIDTH - 40), rng.uniform(60, HEIGHT - 60), rng.uniform(26, 46)
        ctx.set_source(paint.radial(x, y, 0, size, [(0, (1, 1, 1, 0.9)), (1, (0.7, 0.8, 1, 0))]))
        shapes.sparkle_path(ctx, x, y, size * 2, 0.12)
        ctx.fill()
    # A crescent moon, top right, cut with an offset circle.
    mx, my, mr = WIDTH - 190, 250, 88
    ctx.set_source(paint.radial(mx, my, mr, mr * 2.6, [(0, (1, 0.95, 0.8, 0.22)), (1, (1, 0.95, 0.8, 0))]))
    paint.circle(ctx, mx, my, mr * 2.6)
    ctx.fill()
    ctx.push_group()
    paint.circle(ctx, mx, my, mr)
    ctx.set_source(paint.radial(mx - 20, my - 20, 0, mr * 1.2, [(0, paint.rgb("#fff6d8")),
                                                                (1, paint.rgb("#f0d68c"))]))
    ctx.fill()
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    paint.circle(ctx, mx + 38, my - 24, mr * 0.88)
    ctx.fill()
    ctx.pop_group_to_source()
    ctx.paint()
    return surface


def table_ocean(field):
    base = vertical(field, paint.rgb("#1f9fc4"), paint.rgb("#052a52"), 0.8)
    # Caustic light: ridges of two noise fields, strongest near the surface.
    a = value_noise(field.width, field.height, 9, 20, 91)
    b = value_noise(field.width, field.height, 13, 29, 92)
    ridges = (1.0 - np.abs(a)) ** 8 + (1.0 - np.abs(b)) ** 8
    fade = np.clip(1.0 - field.y * 1.3, 0, 1) ** 1.5
    base = tint_by(base, ridges * fade * 0.16, paint.rgb("#c8f4ff"))
    depth = fbm(field.width, field.height, 3, 3, 93)
    base = tint_by(base, depth * 0.05)
    surface = finish(field, vignette(field, base, 0.28))
    ctx = cairo.Context(surface)
    # Sun rays from above, as long faint wedges.
    for i, (x, spread, alpha) in enumerate(((120, 90, 0.07), (420, 140, 0.06), (700, 110, 0.08),
                                            (960, 80, 0.05))):
        ctx.move_to(x - 30, 0)
        ctx.line_to(x + 30, 0)
        ctx.line_to(x + spread + 200, HEIGHT * 0.7)
        ctx.line_to(x - spread + 200, HEIGHT * 0.7)
        ctx.close_path()
        ctx.set_source(paint.linear(0, 0, 0, HEIGHT * 0.7, [(0, (0.85, 1, 1, alpha)), (1, (0.85, 1, 1, 0))]))
        ctx.fill()
    rng = np.random.RandomState(97)
    for _ in range(40):
        x = rng.uniform(0, WIDTH) if rng.uniform() < 0.5 else rng.choice([rng.uniform(0, 160),
                                                                          rng.uniform(WIDTH - 160, WIDTH)])
        y, r = rng.uniform(HEIGHT * 0.2, HEIGHT), rng.uniform(5, 18)
        paint.circle(ctx, x, y, r)
        ctx.set_source_rgba(0.8, 0.95, 1, 0.10)
        ctx.fill_preserve()
        ctx.set_line_width(1.6)
        ctx.set_source_rgba(0.85, 0.97, 1, 0.35)
        ctx.stroke()
        paint.circle(ctx, x - r * 0.35, y - r * 0.35, r * 0.25)
        ctx.set_source_rgba(1, 1, 1, 0.45)
        ctx.fill()
    return surface


AUTUMN_LEAVES = ["#e8681e", "#c9381c", "#f2a62c", "#a8431a", "#d9892b"]


def _leaf(ctx, rng, x, y, size, alpha):
    colour = paint.rgb(AUTUMN_LEAVES[rng.randint(len(AUTUMN_LEAVES))])
    angle = rng.uniform(-math.pi, math.pi)
    shapes.maple_leaf_path(ctx, x, y, size, angle)
    ctx.set_source(paint.linear(x - size / 2, y - size / 2, x + size / 2, y + size / 2,
                                [(0, paint.with_alpha(paint.lighten(colour, 0.2), alpha)),
                                 (1, paint.with_alpha(paint.darken(colour, 0.25), alpha))]))
    ctx.fill()
    # The midrib, a slightly darker line.
    ctx.set_source_rgba(0.35, 0.12, 0.04, alpha * 0.5)
    ctx.set_line_width(max(1.0, size * 0.025))
    ctx.move_to(x - math.sin(angle) * size * 0.48, y + math.cos(angle) * size * 0.48)
    ctx.line_to(x + math.sin(angle) * size * 0.45, y - math.cos(angle) * size * 0.45)
    ctx.stroke()


def table_autumn(field):
    base = radial_mix(field, paint.rgb("#a5561f"), paint.rgb("#3f1a0b"), reach=0.85)
    clouds = fbm(field.width, field.height, 3, 4, 101)
    base = tint_by(base, clouds * 0.07, paint.rgb("#ffc070"))
    surface = finish(field, vignette(field, base, 0.3))
    rng = np.random.RandomState(103)
    # Far leaves: drawn on their own layer and blurred, as if out of focus.
    far, fctx = paint.new_surface(WIDTH, HEIGHT)
    for _ in range(34):
        x = rng.choice([rng.uniform(-40, 260), rng.uniform(WIDTH - 260, WIDTH + 40)])
        y = rng.uniform(-40, HEIGHT + 40)
        _leaf(fctx, rng, x, y, rng.uniform(70, 140), rng.uniform(0.35, 0.6))
    far = paint.blurred_copy(far, 9)
    ctx = cairo.Context(surface)
    ctx.set_source_surface(far, 0, 0)
    ctx.paint()
    # Near leaves in the corners, sharp, with a soft shadow.
    corner_leaves = [(70, 90, 150), (190, 40, 110), (30, 240, 120), (WIDTH - 80, 110, 160),
                     (WIDTH - 210, 50, 105), (WIDTH - 40, 270, 115), (90, HEIGHT - 120, 160),
                     (230, HEIGHT - 50, 120), (WIDTH - 100, HEIGHT - 140, 150),
                     (WIDTH - 250, HEIGHT - 40, 110)]
    for x, y, size in corner_leaves:
        state = rng.get_state()
        paint.drop_shadow(ctx, lambda c: shapes.maple_leaf_path(c, x, y, size, 0.0), 6, 10, 10, alpha=0.3)
        rng.set_state(state)
        _leaf(ctx, rng, x, y, size, 1.0)
    return surface


def table_sand(field):
    base = radial_mix(field, paint.rgb("#c8a06a"), paint.rgb("#86603a"), reach=0.85)
    warp = fbm(field.width, field.height, 3, 3, 111)
    ripple = np.sin((field.y * field.aspect * 26.0 + field.x * 3.0 + warp * 5.0) * math.pi)
    # Ripples are asymmetric: a gentle windward slope and a sharper lee edge.
    shade = np.where(ripple > 0, np.abs(ripple) ** 3, -np.abs(ripple) ** 0.8 * 0.5)
    base = tint_by(base, shade * 0.06, paint.rgb("#f6e2b8"))
    grain = fbm(field.width, field.height, 60, 2, 113)
    base = tint_by(base, grain * 0.025)
    surface = finish(field, vignette(field, base, 0.32))
    ctx = cairo.Context(surface)
    _starfish(ctx, 130, HEIGHT - 170, 80, 0.4)
    _shell(ctx, WIDTH - 150, HEIGHT - 120, 62, -0.4)
    _shell(ctx, WIDTH - 110, 150, 46, 2.6)
    return surface


def _starfish(ctx, x, y, r, angle):
    path = lambda c: paint.star_path(c, x, y, r, r * 0.42, 5, angle, round_tips=0.9)
    paint.drop_shadow(ctx, path, 5, 8, 8, alpha=0.3)
    path(ctx)
    ctx.set_source(paint.radial(x, y, 0, r, [(0, paint.rgb("#ffb38a")), (1, paint.rgb("#e0643a"))]))
    ctx.fill()
    rng = np.random.RandomState(117)
    for _ in range(40):
        a, d = rng.uniform(0, 2 * math.pi), rng.uniform(0, r * 0.6)
        paint.circle(ctx, x + math.cos(a) * d, y + math.sin(a) * d, 2.4)
        ctx.set_source_rgba(1, 0.9, 0.8, 0.7)
        ctx.fill()


def _shell(ctx, x, y, size, angle):
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(angle)

    def outline(c):
        c.move_to(0, size * 0.55)
        c.curve_to(-size * 0.9, size * 0.1, -size * 0.7, -size * 0.7, 0, -size * 0.6)
        c.curve_to(size * 0.7, -size * 0.7, size * 0.9, size * 0.1, 0, size * 0.55)
        c.close_path()
    paint.drop_shadow(ctx, outline, 4, 6, 6, alpha=0.3)
    outline(ctx)
    ctx.set_source(paint.linear(0, -size * 0.6, 0, size * 0.55,
                                [(0, paint.rgb("#fff1df")), (1, paint.rgb("#e6b48a"))]))
    ctx.fill()
    ctx.set_source_rgba(0.75, 0.5, 0.35, 0.6)
    ctx.set_line_width(size * 0.04)
    for k in range(-3, 4):
        ctx.move_to(0, size * 0.5)
        ctx.line_to(k * size * 0.2, -size * 0.55 + abs(k) * size * 0.06)
        ctx.stroke()
    ctx.restore()


LIGHT_COLOURS = ["#ff4a4a", "#ffd23f", "#46d66b", "#4aa8ff", "#ff8ad8", "#ff9a2e"]


def _needle_colour(t):
    t = min(1.0, max(0.0, t))
    return paint.mix(paint.rgb("#0e3d26"), paint.rgb("#3f8a4f"), t)


def _string_of_lights(ctx, x0, y0, x1, y1, sag, count, rng):
    """A wire hanging between two points with glowing bulbs along it."""
    points = []
    for i in range(81):
        t = i / 80.0
        points.append((x0 + (x1 - x0) * t, y0 + (y1 - y0) * t + sag * 4 * t * (1 - t)))
    ctx.set_source_rgba(0.1, 0.12, 0.1, 0.9)
    ctx.set_line_width(3)
    ctx.move_to(*points[0])
    for point in points[1:]:
        ctx.line_to(*point)
    ctx.stroke()
    for i in range(count):
        t = (i + 0.5) / count
        px, py = points[int(t * 80)]
        colour = paint.rgb(LIGHT_COLOURS[i % len(LIGHT_COLOURS)])
        ctx.set_source(paint.radial(px, py + 16, 0, 60, [(0, paint.with_alpha(colour, 0.55)),
                                                         (1, paint.with_alpha(colour, 0.0))]))
        paint.circle(ctx, px, py + 16, 60)
        ctx.fill()
        ctx.set_source_rgba(0.2, 0.22, 0.2, 1)
        ctx.rectangle(px - 5, py - 2, 10, 9)
        ctx.fill()
        ctx.save()
        ctx.translate(px, py + 18)
        ctx.scale(1.0, 1.35)
        paint.circle(ctx, 0, 0, 9.5)
        ctx.restore()
        ctx.set_source(paint.radial(px - 2, py + 14, 0, 14, [(0, paint.lighten(colour, 0.75)), (1, colour)]))
        ctx.fill()


def _snow_drift(ctx, top, bumps, rng):
    ctx.move_to(-10, HEIGHT + 10)
    ctx.line_to(-10, top)
    step = (WIDTH + 20) / float(bumps)
    for i in range(bumps):
        x = -10 + step * (i + 1)
        ctx.curve_to(x - step * 0.7, top - rng.uniform(30, 70), x - step * 0.3, top - rng.uniform(0, 40),
                     x, top + rng.uniform(-15, 15))
    ctx.line_to(WIDTH + 10, HEIGHT + 10)
    ctx.close_path()


def table_winter(field):
    base = vertical(field, paint.rgb("#0b2344"), paint.rgb("#1d5a7e"), 1.1)
    clouds = fbm(field.width, field.height, 3, 4, 121)
    base = tint_by(base, np.clip(clouds, 0, 1) * 0.1, paint.rgb("#b5d8ff"))
    surface = finish(field, vignette(field, base, 0.25))
    ctx = cairo.Context(surface)
    rng = np.random.RandomState(123)
    # Soft falling snow over the whole table, kept faint in the middle.
    for _ in range(220):
        x, y, r = rng.uniform(0, WIDTH), rng.uniform(0, HEIGHT), rng.uniform(2, 7)
        edge = min(x, WIDTH - x) / (WIDTH / 2.0)
        a = rng.uniform(0.35, 0.8) * (1.0 - 0.6 * (1 - abs(edge - 1.0)) * (1 if 0.3 < y / HEIGHT < 0.8 else 0))
        ctx.set_source(paint.radial(x, y, 0, r * 1.8, [(0, (1, 1, 1, a)), (0.6, (1, 1, 1, a * 0.7)),
                                                       (1, (1, 1, 1, 0))]))
        paint.circle(ctx, x, y, r * 1.8)
        ctx.fill()
    # Snow drifts at the foot of the table.
    for top, shade, bumps in ((HEIGHT - 150, "#cfe3f2", 5), (HEIGHT - 90, "#f4fbff", 4)):
        _snow_drift(ctx, top, bumps, rng)
        ctx.set_source(paint.linear(0, top - 60, 0, HEIGHT, [(0, paint.rgb("#ffffff")), (1, paint.rgb(shade))]))
        ctx.fill()
    # Pine boughs reaching in from both top corners, with a string of lights.
    for side in (-1, 1):
        ox = 0 if side < 0 else WIDTH
        for (length, angle, y0) in ((520, 0.32, -30), (430, 0.12, 90), (380, 0.55, -60), (300, -0.05, 200)):
            x1 = ox - side * math.cos(angle) * length
            y1 = y0 + math.sin(angle) * length
            ctx.set_source_rgba(0.25, 0.16, 0.08, 1)
            ctx.set_line_width(10)
            ctx.move_to(ox + side * 20, y0)
            ctx.line_to(x1, y1)
            ctx.stroke()
            shapes.pine_branch(ctx, ox + side * 20, y0, x1, y1, 46, _needle_colour, rng)
            # Snow caps on the upper side of each bough.
            for k in range(6):
                t = 0.15 + 0.13 * k
                sx, sy = ox + side * 20 + (x1 - ox - side * 20) * t, y0 + (y1 - y0) * t
                ctx.save()
                ctx.translate(sx, sy - 16)
                ctx.scale(1.0, 0.45)
                paint.circle(ctx, 0, 0, rng.uniform(16, 26))
                ctx.restore()
                ctx.set_source_rgba(1, 1, 1, 0.92)
                ctx.fill()
        for offset, y, radius, colour in ((250, 330, 30, "#d8242f"), (140, 260, 24, "#f0b429")):
            bx = ox - side * offset
            ctx.set_source_rgba(0.85, 0.75, 0.4, 0.9)
            ctx.set_line_width(2)
            ctx.move_to(bx, 150)
            ctx.line_to(bx, y - radius * 1.2)
            ctx.stroke()
            shapes.bauble(ctx, bx, y, radius, paint.rgb(colour))
    _string_of_lights(ctx, -20, 40, WIDTH + 20, 40, 150, 11, rng)
    return surface


TABLES = [table_green, table_blue, table_red, table_purple, table_wood, table_marble,
          table_night, table_ocean, table_autumn, table_sand, table_winter]

THEME_NAMES = ["green felt", "blue felt", "red felt", "purple felt", "wood", "marble",
               "night sky", "ocean", "autumn", "sand", "winter festive"]


def render_table(index):
    return TABLES[index](Field(WIDTH, HEIGHT))


def preview_of(surface, width=PREVIEW_WIDTH, height=PREVIEW_HEIGHT):
    """A smaller copy for the theme screen, filtered so thin lines survive."""
    preview, ctx = paint.new_surface(width, height, opaque=True)
    ctx.scale(width / float(surface.get_width()), height / float(surface.get_height()))
    ctx.set_source_surface(surface, 0, 0)
    ctx.get_source().set_filter(cairo.FILTER_GOOD)
    ctx.paint()
    return preview
