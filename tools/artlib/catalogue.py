"""The list of every interface picture the game uses, with its resource path and
layout size, and the renderers that turn the list into surfaces.

Icons are rendered at twice their layout size (ICON_SCALE) so they stay sharp
when the window scales the canvas up; pictures that the layout shows at their
own pixel size (the grade badges, the nine-slice frames) are drawn at layout
scale instead."""

from . import backgrounds, badges, frames, icons, paint, particles
from .style import desaturate

ICON_SCALE = 2

# (resource path, layout width, layout height, drawing function on a 100-unit-wide canvas)
ICONS = [
    ("Img/icon/prop_undo", 110, 110, icons.prop_undo),
    ("Img/icon/prop_hint", 110, 110, icons.prop_hint),
    ("Img/icon/prop_joker", 110, 110, icons.prop_joker),
    ("Img/icon/prop_magic", 110, 110, icons.prop_magic),
    ("Img/icon/wand_stroke", 320, 96, icons.wand_stroke),
    ("Img/icon/coin", 64, 64, icons.coin),
    ("Img/icon/star_on", 80, 80, icons.star_on),
    ("Img/icon/star_off", 80, 80, icons.star_off),
    ("Img/icon/hand", 110, 110, icons.hand),
    ("Img/icon/spinner", 80, 80, icons.spinner),
    ("Img/icon/lock", 64, 64, icons.lock),
    ("Img/icon/ad_badge", 72, 48, icons.ad_badge),
    ("Img/icon/check", 64, 64, icons.check),
    ("Img/icon/no_hint", 120, 120, icons.no_hint),
    ("Img/icon/notice_dot", 32, 32, icons.notice_dot),
    ("Img/icon/pause", 64, 64, icons.pause),
    ("Img/icon/menu", 64, 64, icons.menu),
    ("Img/icon/gear", 64, 64, icons.gear),
    ("Img/icon/close", 64, 64, icons.close),
    ("Img/icon/close_button", 80, 80, icons.close_button),
    ("Img/icon/arrow_left", 64, 64, icons.arrow_left),
    ("Img/icon/arrow_right", 64, 64, icons.arrow_right),
    ("Img/icon/replay", 64, 64, icons.replay),
    ("Img/icon/plus", 48, 48, icons.plus),
    ("Img/icon/home", 64, 64, icons.home_glyph),
    ("Img/icon/sound", 64, 64, icons.sound),
    ("Img/icon/music", 64, 64, icons.music),
    ("Img/icon/vibrate", 64, 64, icons.vibrate),
    ("Img/icon/language", 64, 64, icons.language),
    ("Img/icon/help", 64, 64, icons.help_glyph),
    ("Img/icon/rate", 64, 64, icons.rate_glyph),
    ("Img/icon/brightness", 64, 64, icons.brightness),
    ("Img/icon/cards3", 96, 96, icons.cards3),
    ("Img/icon/switch_on", 120, 65, icons.switch_on),
    ("Img/icon/switch_off", 120, 65, icons.switch_off),
    ("Img/icon/slider_knob", 56, 56, icons.slider_knob),
    ("Img/tab/home", 96, 96, icons.tab_home),
    ("Img/tab/travel", 96, 96, icons.tab_travel),
    ("Img/tab/stats", 96, 96, icons.tab_stats),
    ("Img/tab/tasks", 96, 96, icons.tab_tasks),
    ("Img/tab/theme", 96, 96, icons.tab_theme),
    ("Img/tab/shop", 96, 96, icons.tab_shop),
    ("Img/tab/settings", 96, 96, icons.tab_settings),
    ("Img/tab/theme_background", 96, 96, icons.theme_background),
    ("Img/tab/theme_cardface", 96, 96, icons.theme_cardface),
    ("Img/tab/theme_cardback", 96, 96, icons.theme_cardback),
    ("Img/tab/theme_effect", 96, 96, icons.theme_effect),
    ("Img/travel/cell_normal", 150, 150, badges.cell_normal),
    ("Img/travel/cell_gray", 150, 150, badges.cell_gray),
    ("Img/travel/current_level", 110, 110, icons.current_level),
    ("Img/logo/title", 720, 240, badges.title_logo),
]
ICONS += [("Img/travel/num_bg_%d" % i, 64, 38, lambda c, k=i: badges.number_plate(c, paint.rgb(badges.NUMBER_COLOURS[k])))
          for i in range(6)]
ICONS += [("Img/travel/num_bg_gray", 64, 38, lambda c: badges.number_plate(c, paint.rgb("#9aa3ad")))]

# Design widths differ from 100 units for the wide pictures, so each keeps its proportions.
DESIGN_WIDTH = {"Img/logo/title": 300.0}

GRADE_SIZE = 200          # grade badges are shown at their own pixel size
WINDOW_ICON_SIZE = 256


def render_icon(draw, layout_w, layout_h, scale=ICON_SCALE, units=100.0):
    width, height = layout_w * scale, layout_h * scale
    surface, ctx = paint.icon_canvas(width, units, height)
    draw(ctx)
    return surface


def icon_pictures():
    """(path, surface, extra facts) for every icon, then the greyed travel icons."""
    for path, layout_w, layout_h, draw in ICONS:
        units = DESIGN_WIDTH.get(path, 100.0)
        yield path, render_icon(draw, layout_w, layout_h, units=units), {"layout": [layout_w, layout_h]}
    for kind, draw in enumerate(icons.REWARD_KINDS):
        surface = render_icon(draw, 100, 100)
        yield "Img/travel/reward_%d" % kind, surface, {"layout": [100, 100]}
        yield "Img/travel/reward_%d_gray" % kind, desaturate(surface, 0.25), {"layout": [100, 100]}


def grade_pictures():
    for rank in range(1, 6):
        surface, ctx = paint.icon_canvas(GRADE_SIZE)
        badges.grade_badge(ctx, rank)
        yield "Img/levelImg/lv%d" % rank, surface, {}


def window_icon():
    surface, ctx = paint.icon_canvas(WINDOW_ICON_SIZE)
    badges.window_icon(ctx)
    return surface


def frame_pictures():
    for path, draw, border in frames.FRAME_LIST:
        extra = {} if border is None else {"slice": [border, border, border, border]}
        yield path, draw(), extra


def particle_pictures():
    for index, draw in enumerate(particles.THEMES):
        yield "Img/particle/particle_%d" % index, draw(), {"theme": particles.THEME_NAMES[index]}
    for suit in "SHCD":
        yield "Img/effect/land_%s" % suit, particles.suit_burst(suit), {}


def background_pictures():
    for index in range(len(backgrounds.TABLES)):
        table = backgrounds.render_table(index)
        name = backgrounds.THEME_NAMES[index]
        yield "Img/background/bg_%d" % index, table, {"theme": name}
        yield "Img/background/preview_%d" % index, backgrounds.preview_of(table), {"theme": name}
