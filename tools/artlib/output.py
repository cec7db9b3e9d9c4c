"""Writing generated resources into the content folder.

Resources are addressed by their logical path without extension ("Img/icon/coin"),
the same way the game's resource store names them; the writer adds the extension.
It also keeps a list of what it wrote so a generator can print a summary or a
manifest."""

import json
import os
import shutil
import subprocess

# A palette of at most 256 colours, dithered, is chosen only when it keeps at least this
# quality (pngquant's 0-100 scale); a picture it cannot keep that well stays as drawn.
PALETTE_QUALITY = "85-100"
# Opaque pictures at least this many pixels (the table backgrounds, a whole screen) are
# stored as JPEG: a palette shows their soft gradients as bands, and they are by far the
# largest part of the content.
JPEG_MIN_PIXELS = 512 * 512
JPEG_QUALITY = 88


def optimise_png(path):
    """Rewrites a PNG in place as a palette PNG when that keeps PALETTE_QUALITY; left as
    it is when pngquant is not installed. pngquant is deterministic: the same pixels
    always give the same bytes."""
    if not shutil.which("pngquant"):
        return
    smaller = path + ".tmp"
    result = subprocess.run(["pngquant", "--quality", PALETTE_QUALITY, "--speed", "3", "--strip", "--force",
                             "--output", smaller, path], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if result.returncode == 0 and os.path.exists(smaller) and os.path.getsize(smaller) < os.path.getsize(path):
        os.replace(smaller, path)
    elif os.path.exists(smaller):
        os.remove(smaller)


def is_opaque(surface):
    """Every pixel of a cairo ARGB32 surface fully opaque (RGB24 surfaces always are)."""
    import cairo
    if surface.get_format() == cairo.FORMAT_RGB24:
        return True
    if surface.get_format() != cairo.FORMAT_ARGB32:
        return False
    import numpy
    data = numpy.frombuffer(surface.get_data(), dtype=numpy.uint8)
    rows = data.reshape(surface.get_height(), surface.get_stride())
    pixels = rows[:, :surface.get_width() * 4].reshape(surface.get_height(), surface.get_width(), 4)
    return bool((pixels[:, :, 3] == 255).all())  # cairo keeps BGRA in memory on little-endian machines


class ContentWriter:
    def __init__(self, root):
        self.root = root
        self.written = []          # (logical path, width, height, extra) in write order

    def _file_path(self, logical, extension):
        path = os.path.join(self.root, *logical.split("/")) + extension
        os.makedirs(os.path.dirname(path), exist_ok=True)
        return path

    def png(self, logical, surface, **extra):
        """Save a cairo surface: a large opaque picture as JPEG, anything else as a PNG
        with a palette where that keeps its look (see optimise_png). Neither writer
        adds time stamps, so the bytes depend only on the pixels. The game's resource
        store finds either by the logical path."""
        surface.flush()
        width, height = surface.get_width(), surface.get_height()
        png_path = self._file_path(logical, ".png")
        jpeg_path = self._file_path(logical, ".jpg")
        if width * height >= JPEG_MIN_PIXELS and is_opaque(surface):
            path = jpeg_path
            write_jpeg(surface, path)
            stale = png_path  # a PNG left by an older build would be found first
        else:
            path = png_path
            surface.write_to_png(path)
            optimise_png(path)
            stale = jpeg_path
        if os.path.exists(stale):
            os.remove(stale)
        self.written.append((logical, width, height, extra))
        return path

    def manifest(self, logical):
        """Write a JSON list of every picture written so far, with its size and
        any extra facts (nine-slice borders), sorted so the bytes are stable."""
        entries = []
        for name, width, height, extra in sorted(self.written, key=lambda item: item[0]):
            entry = {"path": name, "width": width, "height": height}
            entry.update(extra)
            entries.append(entry)
        path = self._file_path(logical, ".json")
        with open(path, "w", encoding="utf-8", newline="\n") as handle:
            json.dump(entries, handle, indent=1, sort_keys=True)
            handle.write("\n")
        return path


def write_jpeg(surface, path):
    """An opaque cairo surface as a baseline JPEG through Pillow."""
    from . import deps
    image_module = deps.require("PIL.Image")
    image = image_module.frombuffer("RGBA", (surface.get_width(), surface.get_height()), bytes(surface.get_data()),
                                    "raw", "BGRA", surface.get_stride(), 1)
    image.convert("RGB").save(path, "JPEG", quality=JPEG_QUALITY, optimize=True, subsampling="4:2:0")
