"""Vector card art: the faces of the four face sets, the joker, the card backs,
the empty-stock picture and the empty-slot pictures.

Every picture is drawn with cairo from code alone (no font glyph stands in for
a suit symbol, no bitmap is read), so the output is the same bytes on every run.
"""
