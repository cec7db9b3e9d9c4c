"""The four face sets as style objects: colours, lettering and layout choices.

The drawing code in faces.py and court.py reads everything set-specific from
here, so a set differs from another only by data.
"""

from dataclasses import dataclass, field

from . import canvas
from .canvas import rgb
from .suits import CLUBS, DIAMONDS, HEARTS, SPADES

CLASSIC_RED = rgb("#c8162b")
CLASSIC_BLACK = rgb("#17191e")


@dataclass(frozen=True)
class CourtPalette:
    """Colours of the drawn court figures; the robe takes the suit colour."""
    panel_top: tuple
    panel_bottom: tuple
    panel_pattern: tuple      # faint lattice behind the figure
    frame: tuple
    outline: tuple            # the printed black line around every shape
    gold: tuple
    gold_shade: tuple
    skin: tuple
    skin_shade: tuple
    ermine: tuple
    hair_king: tuple
    hair_queen: tuple
    hair_jack: tuple
    lips: tuple
    steel: tuple
    robe_darken: float        # how far the suit colour is darkened for the gown
    # Second robe colour (lining, sleeves) chosen per suit so the four courts
    # of one rank are told apart at a glance.
    accent: dict = field(default_factory=dict)


@dataclass(frozen=True)
class FaceStyle:
    number: int               # the face set, 1..4
    title: str
    layout: str               # "classic" (corner indices, pips) or "large"
    body_top: tuple
    body_bottom: tuple
    edge: tuple
    inner_edge: tuple         # a hairline inside the edge; alpha 0 for none
    suit_colour: dict
    rank_font: str
    rank_bold: bool
    glow: bool                # neon halo around indices and pips
    pip_highlight: float      # how much lighter a pip is at its top (0 = flat)
    court: CourtPalette

    def colour(self, suit):
        return self.suit_colour[suit]


_CLASSIC_COURT = CourtPalette(
    panel_top=rgb("#fff8e6"), panel_bottom=rgb("#f6e9c8"),
    panel_pattern=rgb("#c9a75a", 0.16), frame=rgb("#2b2118"),
    outline=rgb("#2b1d14"), gold=rgb("#f0b92f"), gold_shade=rgb("#b8801a"),
    skin=rgb("#f7d6b8"), skin_shade=rgb("#e2ac86"), ermine=rgb("#fbfaf6"),
    hair_king=rgb("#e8e4da"), hair_queen=rgb("#e3a73a"), hair_jack=rgb("#8a4b22"),
    lips=rgb("#c63f4a"), steel=rgb("#c9d2dc"), robe_darken=0.0,
    accent={CLUBS: rgb("#2f5fae"), DIAMONDS: rgb("#f0b92f"),
            HEARTS: rgb("#2f5fae"), SPADES: rgb("#c8162b")},
)

_DARK_COURT = CourtPalette(
    panel_top=rgb("#262c3c"), panel_bottom=rgb("#181c27"),
    panel_pattern=rgb("#7d8cb0", 0.12), frame=rgb("#8f9bbd"),
    outline=rgb("#0a0c12"), gold=rgb("#ffd45e"), gold_shade=rgb("#c9932a"),
    skin=rgb("#f2cfb2"), skin_shade=rgb("#d49f7d"), ermine=rgb("#eef3ff"),
    hair_king=rgb("#dfe4ee"), hair_queen=rgb("#f2b64b"), hair_jack=rgb("#b0672e"),
    lips=rgb("#ff5a7a"), steel=rgb("#c9d6ea"), robe_darken=0.35,
    accent={CLUBS: rgb("#8a5cff"), DIAMONDS: rgb("#ffd45e"),
            HEARTS: rgb("#8a5cff"), SPADES: rgb("#ff5a7a")},
)

_CLASSIC_COLOURS = {CLUBS: CLASSIC_BLACK, SPADES: CLASSIC_BLACK,
                    DIAMONDS: CLASSIC_RED, HEARTS: CLASSIC_RED}

CLASSIC = FaceStyle(
    number=1, title="Classic", layout="classic",
    body_top=rgb("#fffefb"), body_bottom=rgb("#f4f1e9"),
    edge=rgb("#000000", 0.38), inner_edge=rgb("#000000", 0.0),
    suit_colour=_CLASSIC_COLOURS, rank_font=canvas.SANS, rank_bold=True,
    glow=False, pip_highlight=0.22, court=_CLASSIC_COURT)

LARGE = FaceStyle(
    number=2, title="Large index", layout="large",
    body_top=rgb("#ffffff"), body_bottom=rgb("#f3f3f0"),
    edge=rgb("#000000", 0.40), inner_edge=rgb("#000000", 0.0),
    suit_colour=_CLASSIC_COLOURS, rank_font=canvas.SANS, rank_bold=True,
    glow=False, pip_highlight=0.18, court=_CLASSIC_COURT)

FOUR_COLOUR = FaceStyle(
    number=3, title="Four colour", layout="classic",
    body_top=rgb("#fffefb"), body_bottom=rgb("#f4f1e9"),
    edge=rgb("#000000", 0.38), inner_edge=rgb("#000000", 0.0),
    suit_colour={SPADES: CLASSIC_BLACK, HEARTS: CLASSIC_RED,
                 CLUBS: rgb("#17873a"), DIAMONDS: rgb("#1458c8")},
    rank_font=canvas.SANS, rank_bold=True, glow=False, pip_highlight=0.22,
    court=CourtPalette(**{**_CLASSIC_COURT.__dict__,
                          "accent": {CLUBS: rgb("#f0b92f"), DIAMONDS: rgb("#c8162b"),
                                     HEARTS: rgb("#2f5fae"), SPADES: rgb("#c8162b")}}))

DARK = FaceStyle(
    number=4, title="Dark", layout="classic",
    body_top=rgb("#232838"), body_bottom=rgb("#131620"),
    edge=rgb("#000000", 0.55), inner_edge=rgb("#9fb0d8", 0.35),
    suit_colour={CLUBS: rgb("#4fe3ff"), SPADES: rgb("#4fe3ff"),
                 DIAMONDS: rgb("#ff4f79"), HEARTS: rgb("#ff4f79")},
    rank_font=canvas.SANS, rank_bold=True, glow=True, pip_highlight=0.30,
    court=_DARK_COURT)

FACE_SETS = (CLASSIC, LARGE, FOUR_COLOUR, DARK)
