"""Writing generated resources into the content folder.

Resources are addressed by their logical path without extension ("Img/icon/coin"),
the same way the game's resource store names them; the writer adds the extension.
It also keeps a list of what it wrote so a generator can print a summary or a
manifest."""

import json
import os


class ContentWriter:
    def __init__(self, root):
        self.root = root
        self.written = []          # (logical path, width, height, extra) in write order

    def _file_path(self, logical, extension):
        path = os.path.join(self.root, *logical.split("/")) + extension
        os.makedirs(os.path.dirname(path), exist_ok=True)
        return path

    def png(self, logical, surface, **extra):
        """Save a cairo surface. Cairo's PNG writer adds no time stamps, so the
        bytes depend only on the pixels."""
        surface.flush()
        path = self._file_path(logical, ".png")
        surface.write_to_png(path)
        self.written.append((logical, surface.get_width(), surface.get_height(), extra))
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
