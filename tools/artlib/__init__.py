"""Shared helpers for the content generators in tools/.

Everything here is deterministic: the same inputs give the same bytes on every
run, so the build can regenerate content freely and nothing generated needs to
be committed.
"""
