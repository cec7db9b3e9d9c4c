"""Nature and decoration shapes shared by the tables and the particle sprites."""

import math

from .paint import circle


def maple_leaf_path(ctx, cx, cy, size, angle=0.0):
    """A five-lobed leaf about `size` across, pointing up before rotation."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    s = size / 2.0
    # Lobe tips and the notches between them, walked clockwise from the top.
    outline = [(0.0, -1.0), (0.18, -0.55), (0.55, -0.72), (0.45, -0.28), (0.95, -0.2),
               (0.6, 0.12), (0.72, 0.42), (0.25, 0.32), (0.08, 0.62), (0.08, 0.98)]
    points = outline + [(-x, y) for x, y in reversed(outline)]
    ctx.new_sub_path()
    ctx.move_to(points[0][0] * s, points[0][1] * s)
    count = len(points)
    for i in range(1, count + 1):
        x0, y0 = points[i - 1]
        x1, y1 = points[i % count]
        mx, my = (x0 + x1) / 2.0, (y0 + y1) / 2.0
        # Bulge every edge slightly outwards so the leaf reads as soft, not spiky.
        bulge = 0.08
        nx, ny = mx * (1 + bulge), my * (1 + bulge)
        ctx.curve_to(nx * s, ny * s, nx * s, ny * s, x1 * s, y1 * s)
    ctx.close_path()
    ctx.restore()


def petal_path(ctx, cx, cy, size, angle=0.0):
    """A blossom petal with the little notch at its tip."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    s = size / 2.0
    ctx.new_sub_path()
    ctx.move_to(0, s * 0.95)
    ctx.curve_to(-s * 0.95, s * 0.35, -s * 0.8, -s * 0.75, -s * 0.18, -s * 0.92)
    ctx.line_to(0, -s * 0.72)
    ctx.line_to(s * 0.18, -s * 0.92)
    ctx.curve_to(s * 0.8, -s * 0.75, s * 0.95, s * 0.35, 0, s * 0.95)
    ctx.close_path()
    ctx.restore()


def sparkle_path(ctx, cx, cy, size, thinness=0.18, angle=0.0):
    """A four-pointed twinkle with concave sides."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    s = size / 2.0
    w = s * thinness
    ctx.new_sub_path()
    ctx.move_to(0, -s)
    ctx.curve_to(w, -w, w, -w, s, 0)
    ctx.curve_to(w, w, w, w, 0, s)
    ctx.curve_to(-w, w, -w, w, -s, 0)
    ctx.curve_to(-w, -w, -w, -w, 0, -s)
    ctx.close_path()
    ctx.restore()


def snowflake_strokes(ctx, cx, cy, size, angle=0.0):
    """Six arms with two pairs of side branches, as a path to be stroked."""
    s = size / 2.0
    for arm in range(6):
        a = angle + arm * math.pi / 3.0
        ux, uy = math.cos(a), math.sin(a)
        ctx.move_to(cx, cy)
        ctx.line_to(cx + ux * s, cy + uy * s)
        for along, length in ((0.45, 0.28), (0.72, 0.2)):
            bx, by = cx + ux * s * along, cy + uy * s * along
            for side in (-1, 1):
                b = a + side * math.pi / 4.0
                ctx.move_to(bx, by)
                ctx.line_to(bx + math.cos(b) * s * length, by + math.sin(b) * s * length)


def pine_branch(ctx, x0, y0, x1, y1, needle, colour_fn, rng, density=1.0):
    """A pine branch from (x0, y0) to (x1, y1) with needles on both sides.

    Needles are short strokes angled forward; `colour_fn(t)` gives the colour of
    a needle at fraction t along the branch so the tips can be lighter."""
    length = math.hypot(x1 - x0, y1 - y0)
    angle = math.atan2(y1 - y0, x1 - x0)
    count = int(length / needle * 9 * density)
    ctx.set_line_width(needle * 0.16)
    for i in range(count):
        t = i / float(max(1, count - 1))
        px, py = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
        taper = 1.0 - 0.55 * t
        for side in (-1, 1):
            spread = side * (0.75 + rng.uniform(-0.2, 0.2))
            a = angle + spread
            n = needle * taper * rng.uniform(0.8, 1.15)
            r, g, b = colour_fn(t + rng.uniform(-0.1, 0.1))
            ctx.set_source_rgba(r, g, b, 1.0)
            ctx.move_to(px, py)
            ctx.line_to(px + math.cos(a) * n, py + math.sin(a) * n)
            ctx.stroke()


def bauble(ctx, cx, cy, r, colour):
    """A glossy round ornament with its cap."""
    from .paint import radial, lighten, darken
    ctx.set_source_rgba(0.8, 0.7, 0.35, 1)
    ctx.rectangle(cx - r * 0.25, cy - r * 1.2, r * 0.5, r * 0.35)
    ctx.fill()
    circle(ctx, cx, cy, r)
    ctx.set_source(radial(cx - r * 0.35, cy - r * 0.35, 0, r * 1.4,
                          [(0.0, lighten(colour, 0.6)), (0.4, colour), (1.0, darken(colour, 0.5))]))
    ctx.fill()
    circle(ctx, cx - r * 0.35, cy - r * 0.4, r * 0.22)
    ctx.set_source_rgba(1, 1, 1, 0.55)
    ctx.fill()
