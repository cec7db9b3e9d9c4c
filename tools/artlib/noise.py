"""Smooth deterministic noise for table textures.

Large-scale, low-contrast noise keeps the tables from looking flat while still
compressing well in PNG; fine per-pixel grain would double the file sizes."""

from .deps import require

np = require("numpy")


def _cubic_weights(t):
    # Catmull-Rom weights for the four neighbours of a sample at fraction t.
    t2, t3 = t * t, t * t * t
    return (-0.5 * t3 + t2 - 0.5 * t,
            1.5 * t3 - 2.5 * t2 + 1.0,
            -1.5 * t3 + 2.0 * t2 + 0.5 * t,
            0.5 * t3 - 0.5 * t2)


def _resample_axis(grid, size, axis):
    cells = grid.shape[axis] - 3
    pos = (np.arange(size, dtype=np.float64) + 0.5) / size * cells
    index = np.floor(pos).astype(np.int64)
    frac = pos - index
    weights = _cubic_weights(frac)
    out = 0.0
    for k in range(4):
        taken = np.take(grid, index + k, axis=axis)
        shape = [1] * grid.ndim
        shape[axis] = size
        out = out + taken * weights[k].reshape(shape)
    return out


def value_noise(width, height, cells_x, cells_y, seed):
    """Smooth noise in roughly -1..1 with `cells_x` x `cells_y` features."""
    rng = np.random.RandomState(seed)
    grid = rng.uniform(-1.0, 1.0, size=(cells_y + 3, cells_x + 3))
    along_x = _resample_axis(grid, width, 1)
    return _resample_axis(along_x, height, 0).astype(np.float32)


def fbm(width, height, base_cells, octaves, seed, persistence=0.5, aspect=None):
    """Fractal sum of value noise; `base_cells` features across the width at
    the coarsest octave, each octave twice as fine and `persistence` as strong."""
    aspect = height / float(width) if aspect is None else aspect
    total = np.zeros((height, width), dtype=np.float32)
    amplitude, norm = 1.0, 0.0
    cells = float(base_cells)
    for octave in range(octaves):
        cx = max(1, int(round(cells)))
        cy = max(1, int(round(cells * aspect)))
        total += amplitude * value_noise(width, height, cx, cy, seed + 101 * octave)
        norm += amplitude
        amplitude *= persistence
        cells *= 2.0
    return total / norm

