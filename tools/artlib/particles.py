"""Particle sprites: one per particle theme, and one per suit for the burst that
plays when a card reaches a foundation.

Sprites are small and soft-edged: they are drawn many times, scaled and faded
by the emitter, so a gentle glow around a clear shape reads best."""

import math

from .deps import require
from . import paint
from . import shapes

np = require("numpy")

SIZE = 64
UNITS = 100.0     # every sprite is designed on a 100-unit square


def _canvas():
    return paint.icon_canvas(SIZE, UNITS)


def _halo(ctx, colour, alpha, radius=48):
    ctx.set_source(paint.radial(50, 50, 0, radius, [(0, paint.with_alpha(colour, alpha)),
                                                    (1, paint.with_alpha(colour, 0))]))
    ctx.paint()


def snow():
    surface, ctx = _canvas()
    _halo(ctx, paint.WHITE, 0.35)
    ctx.set_source_rgba(1, 1, 1, 0.95)
    ctx.set_line_width(5.5)
    shapes.snowflake_strokes(ctx, 50, 50, 70)
    ctx.stroke()
    paint.circle(ctx, 50, 50, 6)
    ctx.fill()
    return surface


def star():
    surface, ctx = _canvas()
    _halo(ctx, paint.rgb("#fff2b0"), 0.5)
    path = lambda c: paint.star_path(c, 50, 52, 36, 16, 5, round_tips=0.5)
    path(ctx)
    ctx.set_source(paint.radial(50, 48, 0, 38, [(0, paint.rgb("#ffffff")), (0.5, paint.rgb("#fff3a8")),
                                                (1, paint.rgb("#ffc933"))]))
    ctx.fill()
    return surface


def heart():
    surface, ctx = _canvas()
    _halo(ctx, paint.rgb("#ff8fb8"), 0.35)
    paint.heart_path(ctx, 50, 52, 64)
    ctx.set_source(paint.radial(40, 38, 0, 46, [(0, paint.rgb("#ffc2d8")), (0.55, paint.rgb("#ff5b92")),
                                                (1, paint.rgb("#e0306e"))]))
    ctx.fill()
    paint.circle(ctx, 36, 38, 6)
    ctx.set_source_rgba(1, 1, 1, 0.7)
    ctx.fill()
    return surface


def petal():
    surface, ctx = _canvas()
    shapes.petal_path(ctx, 50, 50, 72, 0.35)
    ctx.set_source(paint.radial(50, 80, 0, 60, [(0, paint.rgb("#ffd6e4")), (0.7, paint.rgb("#ffb3cc")),
                                                (1, paint.rgb("#f58db0"))]))
    ctx.fill()
    ctx.set_source_rgba(0.95, 0.5, 0.65, 0.6)
    ctx.set_line_width(1.5)
    for dx in (-6, 0, 6):
        ctx.move_to(50 + dx * 0.3, 78)
        ctx.curve_to(50 + dx, 65, 50 + dx * 1.6, 50, 50 + dx * 2.2, 34)
        ctx.stroke()
    return surface


def leaf():
    surface, ctx = _canvas()
    shapes.maple_leaf_path(ctx, 50, 48, 84, 0.2)
    ctx.set_source(paint.linear(20, 20, 80, 80, [(0, paint.rgb("#ffb347")), (0.5, paint.rgb("#f07a22")),
                                                 (1, paint.rgb("#c8381c"))]))
    ctx.fill()
    ctx.set_source_rgba(0.5, 0.18, 0.05, 0.6)
    ctx.set_line_width(2.2)
    ctx.move_to(50 - math.sin(0.2) * 40, 48 + math.cos(0.2) * 40)
    ctx.line_to(50 + math.sin(0.2) * 36, 48 - math.cos(0.2) * 36)
    ctx.stroke()
    return surface


def bubble():
    surface, ctx = _canvas()
    paint.circle(ctx, 50, 50, 40)
    ctx.set_source(paint.radial(50, 50, 0, 40, [(0, (0.8, 0.95, 1, 0.05)), (0.75, (0.8, 0.95, 1, 0.18)),
                                                (0.93, (0.9, 0.98, 1, 0.75)), (1, (0.9, 0.98, 1, 0.0))]))
    ctx.fill()
    ctx.save()
    ctx.translate(36, 34)
    ctx.rotate(-0.7)
    ctx.scale(1.0, 0.55)
    paint.circle(ctx, 0, 0, 11)
    ctx.restore()
    ctx.set_source_rgba(1, 1, 1, 0.85)
    ctx.fill()
    paint.circle(ctx, 64, 68, 4)
    ctx.set_source_rgba(1, 1, 1, 0.5)
    ctx.fill()
    return surface


def sparkle():
    surface, ctx = _canvas()
    _halo(ctx, paint.rgb("#fff8d0"), 0.45, 40)
    shapes.sparkle_path(ctx, 50, 50, 92, 0.1)
    ctx.set_source(paint.radial(50, 50, 0, 46, [(0, (1, 1, 1, 1)), (0.5, (1, 0.97, 0.8, 0.95)),
                                                (1, (1, 0.9, 0.6, 0.4))]))
    ctx.fill()
    shapes.sparkle_path(ctx, 50, 50, 46, 0.14, math.pi / 4)
    ctx.set_source_rgba(1, 1, 1, 0.8)
    ctx.fill()
    return surface


CONFETTI_COLOURS = ["#ff5757", "#ffd23f", "#3ecf6e", "#4aa8ff", "#c06bff", "#ff8a3d"]


def confetti():
    """A little cluster of coloured paper bits: emitters draw one texture per
    particle, so the cluster is what makes a single texture read as confetti."""
    surface, ctx = _canvas()
    pieces = [(30, 30, 0.5, 0), (68, 28, -0.8, 1), (50, 55, 0.2, 2), (28, 72, 1.1, 3),
              (72, 70, -0.3, 4), (52, 84, 0.9, 5)]
    for x, y, angle, colour_index in pieces:
        colour = paint.rgb(CONFETTI_COLOURS[colour_index])
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(angle)
        if colour_index % 3 == 2:
            paint.circle(ctx, 0, 0, 7)
        else:
            paint.rounded_rect(ctx, -10, -5, 20, 10, 2)
        ctx.set_source(paint.linear(0, -6, 0, 6, [(0, paint.lighten(colour, 0.3)), (1, colour)]))
        ctx.fill()
        ctx.restore()
    return surface


THEMES = [snow, star, heart, petal, leaf, bubble, sparkle, confetti]
THEME_NAMES = ["snow", "stars", "hearts", "petals", "leaves", "bubbles", "sparkles", "confetti"]

# Landing burst colours: the red suits warm, the black suits a cool silver so
# they still shine on dark tables.
SUIT_COLOURS = {"S": ("#e9f0ff", "#5a6f9e"), "H": ("#ffd1d6", "#e5283c"),
                "C": ("#e6fff0", "#3f7f6a"), "D": ("#ffe0c8", "#f0552a")}


def suit_burst(suit):
    surface, ctx = _canvas()
    light, deep = (paint.rgb(c) for c in SUIT_COLOURS[suit])
    _halo(ctx, paint.lighten(deep, 0.4), 0.55)
    path = lambda c: paint.suit_path(c, suit, 50, 50, 66)
    paint.glow(ctx, path, 5, paint.WHITE, 0.8)
    path(ctx)
    ctx.set_source(paint.radial(42, 36, 0, 50, [(0, light), (1, deep)]))
    ctx.fill()
    return surface
