"""Imports of the third-party modules the generators need, with a clear message
naming the Debian package when one is missing (the build runs the system
python, so the fix is always an apt package, never pip)."""

import sys

_PACKAGES = {
    "cairo": "python3-cairo",
    "numpy": "python3-numpy",
    "PIL.Image": "python3-pil",
}


def require(module_name):
    """Import and return a module, or exit non-zero naming its Debian package."""
    try:
        import importlib
        return importlib.import_module(module_name)
    except ImportError:
        package = _PACKAGES.get(module_name, module_name)
        sys.stderr.write(
            "error: the Python module '%s' is missing; install the Debian package "
            "'%s' (apt-get install %s) and run this generator with /usr/bin/python3\n"
            % (module_name, package, package))
        sys.exit(2)


def require_font(family="DejaVu Sans"):
    """Exit non-zero when the fonts the pictures are lettered with are absent.

    Cairo would silently fall back to another face, which would change the
    output from machine to machine, so a missing font is an error."""
    import os
    for path in ("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                 "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"):
        if not os.path.exists(path):
            sys.stderr.write(
                "error: the font file %s is missing; install the Debian package "
                "'fonts-dejavu-core'\n" % path)
            sys.exit(2)
    return family
