"""Every picture this generator makes: its resource path and how to draw it.

Resource paths follow the names the game's skin manager loads, without the
file extension (the writer adds ".png"):
  faces  Skin/CardUp/CardUpSkin_<set>/<suit><rank>_<set>   set 1..4, suit C D H S, rank 1..13
  joker  Skin/CardUp/Joker
  backs  Skin/CardBack/<name>                                b2 b4 b7 b8 b3 b5 b6 b9 b10
  stock  Skin/CardBack/empty                                 the stock once it is empty
  slots  Img/slot_foundation, Img/slot_column                empty foundation / column
"""

from collections import namedtuple

from . import backs, canvas, extras, faces, styles
from .suits import SUIT_LETTERS

Job = namedtuple("Job", "logical kind args")

JOKER = "Skin/CardUp/Joker"
EMPTY_STOCK = "Skin/CardBack/empty"
SLOT_FOUNDATION = "Img/slot_foundation"
SLOT_COLUMN = "Img/slot_column"


def face_path(set_number, suit, rank):
    return "Skin/CardUp/CardUpSkin_%d/%s%d_%d" % (set_number, suit, rank, set_number)


def back_path(name):
    return "Skin/CardBack/" + name


def face_jobs(set_number):
    # Canonical order: clubs ace to king, then diamonds, hearts, spades.
    return [Job(face_path(set_number, suit, rank), "face", (set_number, suit, rank))
            for suit in SUIT_LETTERS for rank in range(1, 14)]


def all_jobs():
    jobs = []
    for style in styles.FACE_SETS:
        jobs.extend(face_jobs(style.number))
    jobs.append(Job(JOKER, "joker", ()))
    jobs.extend(Job(back_path(name), "back", (name,)) for name, _title, _draw in backs.BACKS)
    jobs.append(Job(EMPTY_STOCK, "empty", ()))
    jobs.append(Job(SLOT_FOUNDATION, "slot", ("A",)))
    jobs.append(Job(SLOT_COLUMN, "slot", ("K",)))
    return jobs


_BACK_PATTERNS = {name: draw for name, _title, draw in backs.BACKS}
_STYLES = {style.number: style for style in styles.FACE_SETS}


def render(job):
    """Draw one picture; returns the cairo surface."""
    surface, ctx = canvas.new_card_surface()
    if job.kind == "face":
        set_number, suit, rank = job.args
        faces.draw_face(ctx, _STYLES[set_number], suit, rank)
    elif job.kind == "joker":
        extras.draw_joker(ctx)
    elif job.kind == "back":
        backs.draw_back(ctx, _BACK_PATTERNS[job.args[0]])
    elif job.kind == "empty":
        backs.draw_empty_stock(ctx)
    elif job.kind == "slot":
        extras.draw_slot(ctx, job.args[0])
    else:
        raise ValueError("unknown picture kind " + job.kind)
    surface.flush()
    return surface
