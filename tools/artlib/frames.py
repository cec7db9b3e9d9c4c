"""Scalable frames for buttons, panels, bars and markers.

Every frame is meant for nine-slice drawing: the corners (a square of `border`
pixels on each side) are drawn as they are, the edges stretch along one axis
and the middle in both. So everything that must not stretch (rounded corners,
the bottom lip, the drop shadow) lies inside the border, and the middle is a
plain vertical gradient that stretches without showing it.

Frames are drawn at layout scale (one pixel per layout unit); the border is in
pixels of the picture."""

from . import paint

BUTTON_SIZE = (144, 128)
BUTTON_BORDER = 48


def _button(colour, width=BUTTON_SIZE[0], height=BUTTON_SIZE[1], radius=34, lip=10, shadow=5):
    """A raised button: a darker lip below the face gives the pressed-in-3D look
    of mobile games; the face has a soft gradient, a gloss and a light rim."""
    surface, ctx = paint.new_surface(width, height)
    face_bottom = height - shadow - lip
    body = lambda c: paint.rounded_rect(c, 2, 2, width - 4, height - shadow - 2, radius)
    face = lambda c: paint.rounded_rect(c, 2, 2, width - 4, face_bottom - 2, radius)
    paint.drop_shadow(ctx, body, 0, 2.5, 2.5, alpha=0.35)
    body(ctx)
    paint.set_colour(ctx, paint.darken(colour, 0.38))
    ctx.fill()
    face(ctx)
    ctx.set_source(paint.linear(0, 2, 0, face_bottom, [(0, paint.lighten(colour, 0.32)), (0.5, colour),
                                                       (1, paint.darken(colour, 0.08))]))
    ctx.fill()
    ctx.save()
    face(ctx)
    ctx.clip()
    ctx.set_source(paint.linear(0, 2, 0, face_bottom * 0.5, [(0, (1, 1, 1, 0.35)), (1, (1, 1, 1, 0.0))]))
    paint.rounded_rect(ctx, 8, 6, width - 16, face_bottom * 0.45, radius * 0.7)
    ctx.fill()
    ctx.restore()
    paint.inner_highlight(ctx, lambda c: paint.rounded_rect(c, 3.5, 3.5, width - 7, face_bottom - 5, radius - 1.5),
                          1.6, 0.7, 0, face_bottom)
    body(ctx)
    paint.set_colour(ctx, paint.darken(colour, 0.5), 0.6)
    ctx.set_line_width(2)
    ctx.stroke()
    return surface


def _round_button(colour, size=128, lip=8, shadow=5):
    """A round icon button; it scales uniformly, so it is not sliced."""
    surface, ctx = paint.new_surface(size, size)
    r = (size - shadow - 4) / 2.0
    cx = size / 2.0
    cy_body = 2 + r
    body = lambda c: paint.circle(c, cx, cy_body, r)
    face_r = r - lip / 2.0
    face = lambda c: paint.circle(c, cx, cy_body - lip / 2.0, face_r)
    paint.drop_shadow(ctx, body, 0, 2.5, 2.5, alpha=0.35)
    body(ctx)
    paint.set_colour(ctx, paint.darken(colour, 0.38))
    ctx.fill()
    face(ctx)
    top = cy_body - lip / 2.0 - face_r
    ctx.set_source(paint.linear(0, top, 0, top + 2 * face_r, [(0, paint.lighten(colour, 0.32)), (0.5, colour),
                                                              (1, paint.darken(colour, 0.08))]))
    ctx.fill()
    ctx.save()
    face(ctx)
    ctx.clip()
    ctx.save()
    ctx.translate(cx, top + face_r * 0.55)
    ctx.scale(1.0, 0.6)
    paint.circle(ctx, 0, 0, face_r * 0.8)
    ctx.restore()
    ctx.set_source(paint.linear(0, top, 0, top + face_r, [(0, (1, 1, 1, 0.4)), (1, (1, 1, 1, 0.0))]))
    ctx.fill()
    ctx.restore()
    body(ctx)
    paint.set_colour(ctx, paint.darken(colour, 0.5), 0.6)
    ctx.set_line_width(2)
    ctx.stroke()
    return surface


def _panel_light(width=192, height=192, radius=44, margin=14):
    """The white dialog panel: a faint cool gradient, a soft outline and an
    outer shadow kept inside the picture so the panel needs no extra shadow."""
    surface, ctx = paint.new_surface(width, height)
    shape = lambda c: paint.rounded_rect(c, margin, margin - 4, width - 2 * margin, height - 2 * margin, radius)
    paint.drop_shadow(ctx, shape, 0, 4, 6, alpha=0.35)
    shape(ctx)
    ctx.set_source(paint.linear(0, margin, 0, height - margin, [(0, paint.rgb("#ffffff")),
                                                                (1, paint.rgb("#eaf0f6"))]))
    ctx.fill_preserve()
    paint.set_colour(ctx, paint.rgb("#b9c6d6"))
    ctx.set_line_width(3)
    ctx.stroke()
    paint.inner_highlight(ctx, lambda c: paint.rounded_rect(c, margin + 3, margin - 1, width - 2 * margin - 6,
                                                            height - 2 * margin - 6, radius - 3),
                          2.0, 0.9, margin, height - margin)
    return surface


def _panel_dark(width=128, height=128, radius=36, alpha=0.58):
    surface, ctx = paint.new_surface(width, height)
    shape = lambda c: paint.rounded_rect(c, 2, 2, width - 4, height - 4, radius)
    shape(ctx)
    ctx.set_source(paint.linear(0, 0, 0, height, [(0, (0.05, 0.07, 0.12, alpha * 0.9)),
                                                  (1, (0.02, 0.03, 0.06, alpha))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(1, 1, 1, 0.16)
    ctx.set_line_width(2)
    ctx.stroke()
    return surface


def _bar(colour, width=64, height=40, inset=False):
    """Progress bars: the dark inset track and the glossy fill that grows on it."""
    surface, ctx = paint.new_surface(width, height)
    radius = height / 2.0 - 1
    shape = lambda c: paint.rounded_rect(c, 1, 1, width - 2, height - 2, radius)
    shape(ctx)
    if inset:
        ctx.set_source(paint.linear(0, 0, 0, height, [(0, (0, 0, 0, 0.5)), (1, (0, 0, 0, 0.3))]))
        ctx.fill_preserve()
        ctx.set_source_rgba(1, 1, 1, 0.2)
        ctx.set_line_width(1.5)
        ctx.stroke()
        return surface
    ctx.set_source(paint.linear(0, 0, 0, height, [(0, paint.lighten(colour, 0.35)), (0.5, colour),
                                                  (1, paint.darken(colour, 0.2))]))
    ctx.fill()
    ctx.save()
    shape(ctx)
    ctx.clip()
    paint.rounded_rect(ctx, 6, 4, width - 12, height * 0.35, height * 0.17)
    ctx.set_source_rgba(1, 1, 1, 0.35)
    ctx.fill()
    ctx.restore()
    return surface


def _select_frame(colour, width=128, height=128, radius=30, line=6):
    """A glowing outline with a clear middle, laid over the chosen item."""
    surface, ctx = paint.new_surface(width, height)
    shape = lambda c: paint.rounded_rect(c, 14, 14, width - 28, height - 28, radius)

    def ring(c):
        shape(c)
        c.set_line_width(line)
    glow_surface, gctx = paint.new_surface(width, height)
    ring(gctx)
    paint.set_colour(gctx, colour)
    gctx.stroke()
    blurred = paint.blurred_copy(glow_surface, 7)
    ctx.set_source_surface(blurred, 0, 0)
    ctx.paint()
    ctx.paint()
    ring(ctx)
    ctx.set_source(paint.linear(0, 14, 0, height - 14, [(0, paint.lighten(colour, 0.5)), (1, colour)]))
    ctx.stroke()
    return surface


def _tab_marker(colour, width=128, height=96, radius=40):
    """The soft pill behind the chosen tab of a tab bar."""
    surface, ctx = paint.new_surface(width, height)
    shape = lambda c: paint.rounded_rect(c, 6, 6, width - 12, height - 12, radius)
    paint.glow(ctx, shape, 4, colour, 0.5)
    shape(ctx)
    ctx.set_source(paint.linear(0, 6, 0, height - 6, [(0, paint.lighten(colour, 0.35)), (1, colour)]))
    ctx.fill()
    paint.inner_highlight(ctx, lambda c: paint.rounded_rect(c, 7.5, 7.5, width - 15, height - 15, radius - 1.5),
                          1.5, 0.6, 6, height - 6)
    return surface


def _tab_bar(width=128, height=128, radius=36):
    """The bar the main tabs sit on: deep blue, lit along its top edge."""
    surface, ctx = paint.new_surface(width, height)
    shape = lambda c: paint.rounded_rect(c, 2, 6, width - 4, height - 8, radius)
    paint.drop_shadow(ctx, shape, 0, -2, 3, alpha=0.35)
    shape(ctx)
    ctx.set_source(paint.linear(0, 6, 0, height - 2, [(0, paint.rgb("#2c5fa8")), (1, paint.rgb("#16325e"))]))
    ctx.fill()
    paint.inner_highlight(ctx, lambda c: paint.rounded_rect(c, 3.5, 7.5, width - 7, height - 11, radius - 1.5),
                          1.6, 0.5, 6, height)
    return surface


GREEN = paint.rgb("#3cbf4a")
BLUE = paint.rgb("#2f8de4")
ORANGE = paint.rgb("#ff9a1f")
RED = paint.rgb("#ec4a3c")
GREY = paint.rgb("#9aa3ad")
PURPLE = paint.rgb("#9b5de5")
GOLD = paint.rgb("#ffc62e")

# (logical name, drawing function, nine-slice border in px or None)
FRAME_LIST = [
    ("Img/frame/btn_green", lambda: _button(GREEN), BUTTON_BORDER),
    ("Img/frame/btn_blue", lambda: _button(BLUE), BUTTON_BORDER),
    ("Img/frame/btn_orange", lambda: _button(ORANGE), BUTTON_BORDER),
    ("Img/frame/btn_red", lambda: _button(RED), BUTTON_BORDER),
    ("Img/frame/btn_purple", lambda: _button(PURPLE), BUTTON_BORDER),
    ("Img/frame/btn_grey", lambda: _button(GREY), BUTTON_BORDER),
    ("Img/frame/btn_round_green", lambda: _round_button(GREEN), None),
    ("Img/frame/btn_round_blue", lambda: _round_button(BLUE), None),
    ("Img/frame/btn_round_orange", lambda: _round_button(ORANGE), None),
    ("Img/frame/btn_round_red", lambda: _round_button(RED), None),
    ("Img/frame/btn_round_grey", lambda: _round_button(GREY), None),
    ("Img/frame/panel_white", _panel_light, 64),
    ("Img/frame/panel_dark", _panel_dark, 40),
    ("Img/frame/bar_track", lambda: _bar(None, inset=True), 19),
    ("Img/frame/bar_fill_green", lambda: _bar(GREEN), 19),
    ("Img/frame/bar_fill_orange", lambda: _bar(ORANGE), 19),
    ("Img/frame/bar_fill_blue", lambda: _bar(BLUE), 19),
    ("Img/frame/select_marker", lambda: _select_frame(GOLD), 48),
    ("Img/frame/tab_marker", lambda: _tab_marker(paint.rgb("#5fb0ff")), 44),
    ("Img/frame/tab_bar", _tab_bar, 40),
]
