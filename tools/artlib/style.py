"""The shared icon look, so every picture of the game belongs to one family:
soft drop shadow, a darker outline all round, a vertical gradient and a top
gloss for coloured items; a white, softly shadowed glyph for symbols that sit
on buttons."""

from .deps import require
from . import paint

cairo = require("cairo")

FONT = "DejaVu Sans"


def outlined(ctx, path_fn, source, outline, width, shadow=0.3, shadow_drop=2.5, shadow_blur=2.5):
    """Fill a (possibly self-overlapping) path with an outline only on its
    outside: stroking at double width first and filling over it hides the
    inner half of the stroke and every internal seam."""
    if shadow:
        paint.drop_shadow(ctx, path_fn, 0, shadow_drop, shadow_blur, alpha=shadow)
    ctx.new_path()
    path_fn(ctx)
    paint.set_colour(ctx, outline)
    ctx.set_line_width(width * 2)
    ctx.stroke_preserve()
    ctx.set_source(source)
    ctx.fill()


def glossy(ctx, path_fn, colour, top, bottom, outline_width=2.6, outline=None, gloss=0.35,
           shadow=0.3, light=0.35, dark=0.18):
    """The coloured-item look on a 100-unit canvas."""
    outline = paint.darken(colour, 0.5) if outline is None else outline
    gradient = paint.linear(0, top, 0, bottom, [(0, paint.lighten(colour, light)), (0.55, colour),
                                                (1, paint.darken(colour, dark))])
    outlined(ctx, path_fn, gradient, outline, outline_width, shadow)
    if gloss > 0:
        add_gloss(ctx, path_fn, top, bottom, gloss)


def add_gloss(ctx, path_fn, top, bottom, strength=0.35):
    ctx.save()
    ctx.new_path()
    path_fn(ctx)
    ctx.clip()
    ctx.set_source(paint.linear(0, top, 0, top + (bottom - top) * 0.5,
                                [(0, (1, 1, 1, strength)), (1, (1, 1, 1, 0))]))
    ctx.paint()
    ctx.restore()


def mask_of(ctx, draw):
    """Render `draw(mctx)` (which fills or strokes in any opaque colour) into a
    surface like ctx's target, in ctx's user space."""
    target = ctx.get_target()
    mask, mctx = paint.new_surface(target.get_width(), target.get_height())
    mctx.set_matrix(ctx.get_matrix())
    mctx.set_source_rgba(0, 0, 0, 1)
    draw(mctx)
    return mask


def paint_mask(ctx, mask, source, dx=0.0, dy=0.0):
    """Paint `source` (a pattern in user space) through a device-space mask."""
    ctx.save()
    ctx.set_source(source)
    ctx.identity_matrix()
    ctx.mask_surface(mask, dx, dy)
    ctx.restore()


def glyph(ctx, draw, colour=paint.WHITE, shadow=0.35, top=10.0, bottom=90.0):
    """A light symbol with a soft shadow under it, for drawing on buttons.
    `draw(c)` fills or strokes the symbol's shape."""
    mask = mask_of(ctx, draw)
    scale = ctx.get_matrix().xx
    if shadow:
        blurred = paint.blurred_copy(mask, 2.0 * scale)
        paint_mask(ctx, blurred, cairo.SolidPattern(0, 0, 0, shadow), 0, 2.2 * scale)
    gradient = paint.linear(0, top, 0, bottom, [(0, paint.lighten(colour, 0.2)), (1, paint.darken(colour, 0.1))])
    paint_mask(ctx, mask, gradient)


def pinned_font_options():
    """Outlines without hinting, so the lettering does not depend on the
    machine's font configuration."""
    options = cairo.FontOptions()
    options.set_hint_style(cairo.HINT_STYLE_NONE)
    options.set_hint_metrics(cairo.HINT_METRICS_OFF)
    options.set_antialias(cairo.ANTIALIAS_GRAY)
    return options


def text_path(ctx, text, cx, cy, size, bold=True, family=FONT):
    """Add the outline of `text`, centred on (cx, cy), to the current path."""
    ctx.select_font_face(family, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_options(pinned_font_options())
    ctx.set_font_size(size)
    extents = ctx.text_extents(text)
    x = cx - extents.width / 2.0 - extents.x_bearing
    y = cy - extents.height / 2.0 - extents.y_bearing
    ctx.move_to(x, y)
    ctx.text_path(text)


def desaturate(surface, lightness=0.18, keep=0.0):
    """A greyed copy of a picture (for passed levels): luminance, pulled a
    little towards white, with `keep` of the original colour left in."""
    np = require("numpy")
    source = paint.surface_array(surface).astype("float32")
    result = cairo.ImageSurface(cairo.FORMAT_ARGB32, surface.get_width(), surface.get_height())
    view = paint.surface_array(result)
    alpha = source[:, :, 3:4]
    grey = source[:, :, 0:1] * 0.114 + source[:, :, 1:2] * 0.587 + source[:, :, 2:3] * 0.299
    grey = grey + (alpha - grey) * lightness        # premultiplied: white is alpha
    mixed = source[:, :, :3] * keep + grey * (1 - keep)
    view[:, :, :3] = np.clip(mixed + 0.5, 0, 255).astype("uint8")
    view[:, :, 3:4] = source[:, :, 3:4].astype("uint8")
    result.mark_dirty()
    return result
