"""Small drawing vocabulary on top of cairo: colours, surfaces, shapes,
gradients, blurs and the layered "soft gradient" look every icon shares.

Coordinates follow cairo (y down). Colours are (r, g, b) or (r, g, b, a) tuples
of floats in 0..1; `rgb("#3a7")` reads the usual hex notation."""

import math

from .deps import require

cairo = require("cairo")
np = require("numpy")

WHITE = (1.0, 1.0, 1.0)
BLACK = (0.0, 0.0, 0.0)


# --- colours -------------------------------------------------------------------

def rgb(text):
    text = text.lstrip("#")
    if len(text) == 3:
        text = "".join(ch * 2 for ch in text)
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def lighten(colour, t):
    return mix(colour, WHITE, t)


def darken(colour, t):
    return mix(colour, BLACK, t)


def with_alpha(colour, alpha):
    return (colour[0], colour[1], colour[2], alpha)


def set_colour(ctx, colour, alpha=None):
    if alpha is None:
        alpha = colour[3] if len(colour) > 3 else 1.0
    ctx.set_source_rgba(colour[0], colour[1], colour[2], alpha)


# --- surfaces ------------------------------------------------------------------

def new_surface(width, height, opaque=False):
    """A blank surface and a context set up for the best antialiasing."""
    fmt = cairo.FORMAT_RGB24 if opaque else cairo.FORMAT_ARGB32
    surface = cairo.ImageSurface(fmt, int(width), int(height))
    ctx = cairo.Context(surface)
    ctx.set_antialias(cairo.ANTIALIAS_BEST)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    return surface, ctx


def icon_canvas(size_px, units=100.0, height_px=None):
    """A square (or given height) canvas whose drawing space is `units` wide, so
    every icon is designed once on a 100-unit grid and rendered at any size."""
    height_px = size_px if height_px is None else height_px
    surface, ctx = new_surface(size_px, height_px)
    scale = size_px / units
    ctx.scale(scale, scale)
    return surface, ctx


def surface_array(surface):
    """A (h, w, 4) uint8 view of an image surface (B, G, R, A premultiplied)."""
    surface.flush()
    stride = surface.get_stride()
    data = np.ndarray(shape=(surface.get_height(), stride // 4, 4), dtype=np.uint8,
                      buffer=surface.get_data())
    return data[:, :surface.get_width(), :]


def surface_from_rgb(array):
    """An opaque surface from a float (h, w, 3) RGB array in 0..1."""
    height, width = array.shape[:2]
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, width, height)
    view = surface_array(surface)
    clipped = np.clip(array * 255.0 + 0.5, 0, 255).astype(np.uint8)
    view[:, :, 0] = clipped[:, :, 2]
    view[:, :, 1] = clipped[:, :, 1]
    view[:, :, 2] = clipped[:, :, 0]
    view[:, :, 3] = 255
    surface.mark_dirty()
    return surface


def _box_blur(values, radius, axis):
    if radius < 1:
        return values
    pad = [(0, 0)] * values.ndim
    pad[axis] = (radius + 1, radius)
    padded = np.pad(values, pad, mode="constant")
    summed = np.cumsum(padded, axis=axis)
    upper = np.take(summed, np.arange(2 * radius + 1, summed.shape[axis]), axis=axis)
    lower = np.take(summed, np.arange(0, summed.shape[axis] - 2 * radius - 1), axis=axis)
    return (upper - lower) / (2 * radius + 1)


def blur_array(values, radius):
    """Three box passes per axis: close to a Gaussian of sigma ~ radius / 1.7."""
    box = max(1, int(round(radius / 1.7)))
    out = values.astype(np.float32)
    for _ in range(3):
        out = _box_blur(out, box, 0)
        out = _box_blur(out, box, 1)
    return out


def blurred_copy(surface, radius):
    """A blurred copy of an ARGB surface (blurring premultiplied data is exact)."""
    source = surface_array(surface).astype(np.float32)
    result = cairo.ImageSurface(cairo.FORMAT_ARGB32, surface.get_width(), surface.get_height())
    view = surface_array(result)
    view[:, :, :] = np.clip(blur_array(source, radius) + 0.5, 0, 255).astype(np.uint8)
    result.mark_dirty()
    return result


# --- paths ---------------------------------------------------------------------

def rounded_rect(ctx, x, y, w, h, r):
    r = max(0.0, min(r, w / 2.0, h / 2.0))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def circle(ctx, cx, cy, r):
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.close_path()


def star_path(ctx, cx, cy, outer, inner, points=5, rotation=-math.pi / 2, round_tips=0.0):
    """A star; `round_tips` (0..1) softens the points for the friendly look."""
    ctx.new_sub_path()
    corners = []
    for i in range(points * 2):
        radius = outer if i % 2 == 0 else inner
        angle = rotation + i * math.pi / points
        corners.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    if round_tips <= 0:
        ctx.move_to(*corners[0])
        for point in corners[1:]:
            ctx.line_to(*point)
        ctx.close_path()
        return
    count = len(corners)
    for i in range(count):
        prev_pt, point, next_pt = corners[i - 1], corners[i], corners[(i + 1) % count]
        t = round_tips * (0.5 if i % 2 == 0 else 0.25)
        a = (point[0] + (prev_pt[0] - point[0]) * t, point[1] + (prev_pt[1] - point[1]) * t)
        b = (point[0] + (next_pt[0] - point[0]) * t, point[1] + (next_pt[1] - point[1]) * t)
        if i == 0:
            ctx.move_to(*a)
        else:
            ctx.line_to(*a)
        ctx.curve_to(point[0], point[1], point[0], point[1], *b)
    ctx.close_path()


def heart_path(ctx, cx, cy, size):
    """A heart whose bounding box is about `size` wide, centred on (cx, cy)."""
    s = size / 2.0
    ctx.new_sub_path()
    ctx.move_to(cx, cy + s * 0.95)
    ctx.curve_to(cx - s * 0.35, cy + s * 0.55, cx - s * 1.05, cy + s * 0.15, cx - s * 1.0, cy - s * 0.35)
    ctx.curve_to(cx - s * 0.95, cy - s * 0.95, cx - s * 0.2, cy - s * 1.05, cx, cy - s * 0.5)
    ctx.curve_to(cx + s * 0.2, cy - s * 1.05, cx + s * 0.95, cy - s * 0.95, cx + s * 1.0, cy - s * 0.35)
    ctx.curve_to(cx + s * 1.05, cy + s * 0.15, cx + s * 0.35, cy + s * 0.55, cx, cy + s * 0.95)
    ctx.close_path()


def diamond_path(ctx, cx, cy, size):
    s = size / 2.0
    ctx.new_sub_path()
    ctx.move_to(cx, cy - s)
    ctx.curve_to(cx + s * 0.25, cy - s * 0.55, cx + s * 0.5, cy - s * 0.25, cx + s * 0.75, cy)
    ctx.curve_to(cx + s * 0.5, cy + s * 0.25, cx + s * 0.25, cy + s * 0.55, cx, cy + s)
    ctx.curve_to(cx - s * 0.25, cy + s * 0.55, cx - s * 0.5, cy + s * 0.25, cx - s * 0.75, cy)
    ctx.curve_to(cx - s * 0.5, cy - s * 0.25, cx - s * 0.25, cy - s * 0.55, cx, cy - s)
    ctx.close_path()


def spade_path(ctx, cx, cy, size):
    s = size / 2.0
    ctx.new_sub_path()
    ctx.move_to(cx, cy - s * 0.98)
    ctx.curve_to(cx + s * 0.3, cy - s * 0.55, cx + s * 1.0, cy - s * 0.2, cx + s * 0.95, cy + s * 0.3)
    ctx.curve_to(cx + s * 0.9, cy + s * 0.75, cx + s * 0.35, cy + s * 0.8, cx + s * 0.08, cy + s * 0.45)
    ctx.curve_to(cx + s * 0.12, cy + s * 0.7, cx + s * 0.25, cy + s * 0.9, cx + s * 0.4, cy + s * 1.0)
    ctx.line_to(cx - s * 0.4, cy + s * 1.0)
    ctx.curve_to(cx - s * 0.25, cy + s * 0.9, cx - s * 0.12, cy + s * 0.7, cx - s * 0.08, cy + s * 0.45)
    ctx.curve_to(cx - s * 0.35, cy + s * 0.8, cx - s * 0.9, cy + s * 0.75, cx - s * 0.95, cy + s * 0.3)
    ctx.curve_to(cx - s * 1.0, cy - s * 0.2, cx - s * 0.3, cy - s * 0.55, cx, cy - s * 0.98)
    ctx.close_path()


def club_path(ctx, cx, cy, size):
    s = size / 2.0
    lobe = s * 0.43
    circle(ctx, cx, cy - s * 0.5, lobe)
    circle(ctx, cx - s * 0.52, cy + s * 0.12, lobe)
    circle(ctx, cx + s * 0.52, cy + s * 0.12, lobe)
    ctx.new_sub_path()
    ctx.move_to(cx - s * 0.12, cy - s * 0.1)
    ctx.line_to(cx + s * 0.12, cy - s * 0.1)
    ctx.curve_to(cx + s * 0.12, cy + s * 0.55, cx + s * 0.25, cy + s * 0.85, cx + s * 0.42, cy + s * 1.0)
    ctx.line_to(cx - s * 0.42, cy + s * 1.0)
    ctx.curve_to(cx - s * 0.25, cy + s * 0.85, cx - s * 0.12, cy + s * 0.55, cx - s * 0.12, cy - s * 0.1)
    ctx.close_path()


SUIT_PATHS = {"S": spade_path, "H": heart_path, "C": club_path, "D": diamond_path}


def suit_path(ctx, suit, cx, cy, size):
    """The path of a suit symbol ("S", "H", "C", "D") about `size` tall."""
    SUIT_PATHS[suit](ctx, cx, cy, size)


# --- gradients -----------------------------------------------------------------

def _add_stops(pattern, stops):
    for offset, colour in stops:
        alpha = colour[3] if len(colour) > 3 else 1.0
        pattern.add_color_stop_rgba(offset, colour[0], colour[1], colour[2], alpha)
    return pattern


def linear(x0, y0, x1, y1, stops):
    return _add_stops(cairo.LinearGradient(x0, y0, x1, y1), stops)


def radial(cx, cy, r0, r1, stops, fx=None, fy=None):
    fx = cx if fx is None else fx
    fy = cy if fy is None else fy
    return _add_stops(cairo.RadialGradient(fx, fy, r0, cx, cy, r1), stops)


# --- layered effects -----------------------------------------------------------

def _device_extents(ctx, path_fn, pad):
    """The path's bounding box in device pixels, grown by `pad` and clipped to
    the target, so shadows only blur the pixels they can reach."""
    target = ctx.get_target()
    ctx.save()
    ctx.new_path()
    path_fn(ctx)
    x0, y0, x1, y1 = ctx.fill_extents()
    ctx.new_path()
    corners = [ctx.user_to_device(x, y) for x in (x0, x1) for y in (y0, y1)]
    ctx.restore()
    xs = [c[0] for c in corners]
    ys = [c[1] for c in corners]
    left = max(0, int(math.floor(min(xs) - pad)))
    top = max(0, int(math.floor(min(ys) - pad)))
    right = min(target.get_width(), int(math.ceil(max(xs) + pad)))
    bottom = min(target.get_height(), int(math.ceil(max(ys) + pad)))
    return left, top, max(1, right - left), max(1, bottom - top)


def drop_shadow(ctx, path_fn, dx=0.0, dy=3.0, radius=4.0, colour=BLACK, alpha=0.35):
    """A soft shadow of the path; offsets and radius are in user units."""
    scale = ctx.get_matrix().xx
    blur_px = radius * scale
    left, top, width, height = _device_extents(ctx, path_fn, blur_px * 2.2 + 2)
    mask, mctx = new_surface(width, height)
    matrix = ctx.get_matrix()
    mctx.translate(-left, -top)
    mctx.transform(matrix)
    path_fn(mctx)
    mctx.set_source_rgba(0, 0, 0, 1)
    mctx.fill()
    mask = blurred_copy(mask, blur_px)
    ctx.save()
    ctx.identity_matrix()
    set_colour(ctx, colour, alpha)
    ctx.mask_surface(mask, left + dx * scale, top + dy * scale)
    ctx.restore()


def glow(ctx, path_fn, radius, colour, alpha=0.8):
    drop_shadow(ctx, path_fn, 0.0, 0.0, radius, colour, alpha)


def inner_highlight(ctx, path_fn, width, alpha=0.5, top=0.0, bottom=100.0):
    """A thin light rim along the inside top edge (the soft bevel of buttons)."""
    ctx.save()
    path_fn(ctx)
    ctx.clip()
    path_fn(ctx)
    ctx.set_line_width(width * 2)
    ctx.set_source(linear(0, top, 0, bottom, [(0.0, (1, 1, 1, alpha)), (0.5, (1, 1, 1, 0.0))]))
    ctx.stroke()
    ctx.restore()
