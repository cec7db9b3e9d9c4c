#!/usr/bin/env python3
"""Figures of the game in a real window under a virtual X display (not a test).

Each run starts a fresh Xvfb, starts the game in it with a driver script on the real
clock, watches the screen and the process, and quits. Printed are the medians over the
runs of:

  first content    from starting the process to the first screen grab with the
                   window's pixels on it (the display's root is black)
  RSS / PSS        five seconds after a deal, from /proc/PID/smaps_rollup
  idle CPU         share of one core on the menu, and on a dealt table with the clock
                   running, over eight quiet seconds each
  deal CPU         processor time from the new-game tap until the deal has settled
                   (three seconds), less the dealt table's idle rate over that time,
                   without the live solver's thread ("verdict"), whose search of the
                   settled table is printed on its own line
  deal frames      frames the game ran in those three seconds (from the driver's frame
                   counter; the loop runs frames only while something moves), and the
                   deal's CPU per frame
  threads          the process's threads on the dealt table
  win frames       frames a second and CPU per frame of the win on the real clock, in
                   the window fitted to the display and in a window of 1080x2340 (on a
                   display big enough for it): a saved game whose every card shows its
                   face is continued from the home tab and finished with the
                   auto-complete button; the span runs from that tap through the cards
                   flying home and the celebration until just before the game-over
                   dialog, and its CPU is less the idle rate of that table
  installed size   the content folder plus the game's binary stripped of its symbols
                   (once, not per run)

With --soak SECONDS one more run plays deals for that long (new deal from the pause
dialog, a few stock taps, again) and prints the RSS sampled every half minute, to see
whether memory grows with play.

Programs given with --peer (when installed) are measured the same way as far as they
can be without driving them: first content, memory and idle CPU after start-up.

Usage: benchmarks/window_figures.py [--binary build/klondike] [--runs 5] [--renderer auto]
                                    [--peer COMMAND]... [--soak SECONDS] [--win-only]
"""
import argparse
import ctypes
import ctypes.util
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

SCREEN_W, SCREEN_H = 1280, 1024
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class Screen:
    """Grabs the root window of a display through Xlib."""

    def __init__(self, display):
        self.x = ctypes.CDLL(ctypes.util.find_library("X11"))
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XGetImage.restype = ctypes.POINTER(XImage)
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                     ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XFree.argtypes = [ctypes.c_void_p]
        self.display = None
        for _ in range(200):
            self.display = self.x.XOpenDisplay(display.encode())
            if self.display:
                break
            time.sleep(0.01)
        if not self.display:
            raise RuntimeError("cannot open display " + display)
        self.root = self.x.XDefaultRootWindow(self.display)

    def lit_share(self, step=37):
        """The share of sampled pixels that are not black."""
        image = self.x.XGetImage(self.display, self.root, 0, 0, SCREEN_W, SCREEN_H, 0xFFFFFFFF, 2)
        if not image:
            return 0.0
        img = image.contents
        raw = ctypes.string_at(img.data, img.bytes_per_line * img.height)
        self.x.XFree(img.data)
        self.x.XFree(image)
        samples = raw[::4 * step]
        return 1.0 - samples.count(0) / max(1, len(samples))


# The live solver's worker names itself so; its searches are the verdict's, not the deal's.
VERDICT_THREAD = "verdict"


def thread_name(pid, task):
    try:
        with open(f"/proc/{pid}/task/{task}/comm") as f:
            return f.read().strip()
    except (FileNotFoundError, ProcessLookupError):
        return ""


def cpu_seconds(pid, only=None, leave_out=None):
    """Processor time of the threads of the process (those named `only`, or all but those
    named `leave_out`), in nanoseconds where the kernel keeps scheduler statistics (clock
    ticks of 10 ms are too coarse for idle figures)."""
    total = 0.0
    try:
        for task in os.listdir(f"/proc/{pid}/task"):
            name = thread_name(pid, task) if only or leave_out else ""
            if (only and name != only) or (leave_out and name == leave_out):
                continue
            try:
                with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                    total += int(f.read().split()[0]) / 1e9
            except FileNotFoundError:
                continue  # the thread ended while the others were read
        return total
    except (FileNotFoundError, ProcessLookupError):
        pass
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def memory_mib(pid):
    figures = {}
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            parts = line.split()
            if parts[0] in ("Rss:", "Pss:"):
                figures[parts[0][:-1]] = int(parts[1]) / 1024
    return figures.get("Rss", 0.0), figures.get("Pss", 0.0)


def thread_count(pid):
    return len(os.listdir(f"/proc/{pid}/task"))


# Answers, by number: 2 the start-up advert closed (the menu shows), 3 the menu's quiet
# seconds over, 5 the deal settled, 6 the first game's how-to-play closed (the clock runs).
SCRIPT = """wait 6
tap CloseAdvert
wait 10
tap PQMainHomePanel/m_NewGameBtn
wait 3
tap PQGameplayPanel/m_CloseBtn
wait 12
quit
"""


def start_xvfb(width=SCREEN_W, height=SCREEN_H):
    """A fresh virtual display of the measuring size: (its process, its name)."""
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{width}x{height}x24",
                             "-br", "-nolisten", "tcp"], pass_fds=[write_fd],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    with os.fdopen(read_fd) as f:
        return xvfb, ":" + f.readline().strip()


def one_run(binary, renderer, env_extra):
    work = tempfile.mkdtemp(prefix="klondike-figures-")
    try:
        script = os.path.join(work, "script.txt")
        with open(script, "w") as f:
            f.write(SCRIPT)
        xvfb, display = start_xvfb()
        try:
            return measure(binary, renderer, env_extra, work, script, display)
        finally:
            xvfb.terminate()
            xvfb.wait()
    finally:
        shutil.rmtree(work, ignore_errors=True)


def measure(binary, renderer, env_extra, work, script, display):
    screen = Screen(display)
    env = dict(os.environ, DISPLAY=display, **env_extra)
    args = [binary, "--script", script, "--data-dir", os.path.join(work, "data")]
    if renderer:
        args += ["--renderer", renderer]
    start = time.monotonic()
    game = subprocess.Popen(args, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    answers = []
    answered = threading.Condition()

    def read_answers():
        for line in game.stdout:
            with answered:
                answers.append((time.monotonic(), line))
                answered.notify_all()

    reader = threading.Thread(target=read_answers, daemon=True)
    reader.start()

    def wait_answers(count):
        with answered:
            answered.wait_for(lambda: len(answers) >= count or game.poll() is not None, timeout=60)
            return answers[count - 1][0] if len(answers) >= count else None

    first_content = None
    while time.monotonic() - start < 10 and first_content is None:
        if screen.lit_share() > 0.02:
            first_content = time.monotonic() - start
        else:
            time.sleep(0.005)
    figures = {"first content (ms)": first_content * 1000 if first_content else float("nan")}
    pid = game.pid

    def rate_over(begin, seconds):
        time.sleep(max(0.0, begin - time.monotonic()))
        c0, t0 = cpu_seconds(pid), time.monotonic()
        time.sleep(seconds)
        return (cpu_seconds(pid) - c0) / (time.monotonic() - t0)

    tapped = wait_answers(2)  # the start-up advert closed: the menu shows
    figures["idle CPU, menu (%)"] = rate_over(tapped + 1.0, 8.0) * 100
    wait_answers(3)
    before_deal = cpu_seconds(pid, leave_out=VERDICT_THREAD)
    verdict_before = cpu_seconds(pid, only=VERDICT_THREAD)
    settled = wait_answers(5)  # the new-game tap and three seconds
    deal_frames = frame_of(answers[4][1]) - frame_of(answers[2][1])
    # Once the cards have settled the live solver searches the new table on its own
    # thread; that search is counted apart, since it is not the deal's work and its
    # length depends on the deal (from nothing to the whole 2 s budget).
    deal_cpu = cpu_seconds(pid, leave_out=VERDICT_THREAD) - before_deal
    verdict_cpu = cpu_seconds(pid, only=VERDICT_THREAD) - verdict_before
    time.sleep(max(0.0, settled + 2.0 - time.monotonic()))  # five seconds after the tap
    figures["RSS 5 s after a deal (MiB)"], figures["PSS 5 s after a deal (MiB)"] = memory_mib(pid)
    figures["threads"] = thread_count(pid)
    closed = wait_answers(6)
    table_rate = rate_over(max(settled + 2.5, closed + 1.0), 8.0)
    figures["idle CPU, dealt table (%)"] = table_rate * 100
    figures["deal CPU (ms)"] = (deal_cpu - table_rate * 3.0) * 1000
    figures["deal frames"] = deal_frames
    figures["deal CPU per frame (ms)"] = figures["deal CPU (ms)"] / max(1, deal_frames)
    figures["verdict search CPU after the deal (ms)"] = verdict_cpu * 1000
    game.wait(timeout=60)
    return figures


def frame_of(answer_line):
    return json.loads(answer_line).get("frame", 0)


# The win is measured in a window of the size the game is laid out for, on a display
# that holds it.
WIN_SIZE = (1080, 2340)
WIN_DISPLAY = (1200, 2400)
WIN_POLL_SECONDS = 0.25
WIN_POLLS = 100
# The game-over dialog (with its advert) opens this long after the win; the span ends
# half a second before it.
WIN_TO_DIALOG_SECONDS = 5.0


def finished_table_record():
    """A saved game whose every card shows its face: four columns of king to ace in
    alternating colours, the foundations, stock and waste empty. Continued, it offers
    the auto-complete button."""
    def run_of(first, second):
        return [{"card": (first if (13 - rank) % 2 == 0 else second) + str(rank), "up": True}
                for rank in range(13, 0, -1)]
    record = {"version": 1, "drawThree": False, "levelGame": False, "level": 0,
              "deal": [suit + str(rank) for suit in "CDHS" for rank in range(1, 14)],
              "columns": [run_of("C", "D"), run_of("D", "C"), run_of("H", "S"), run_of("S", "H"), [], [], []],
              "foundations": [[], [], [], []], "reserved": [False] * 4, "stock": [], "waste": [], "wasteRows": [],
              "jokerUsed": False, "moves": 120, "score": 400, "maxStep": 0, "seconds": 300.0, "undo": [],
              "undoUsed": False, "scored": []}
    return json.dumps(record, separators=(",", ":"))


def store_finished_table(binary, data_dir):
    """Writes the finished table into a fresh data folder through the driver's own
    preference command, as a game killed one tap from the end would have left it."""
    script = f"setpref SavedGame string {finished_table_record()}\nquit\n"
    subprocess.run([binary, "--headless", "--data-dir", data_dir], input=script, text=True, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)


# Answers, from 0: 4 the continued table shows, 5 its three quiet seconds are over, 7 the
# first frame after the auto-complete tap; then pairs of a wait and a look at the win's
# banner, which shows from the win until the game-over dialog.
WIN_SCRIPT = ("wait 6\ntap CloseAdvert\nwait 1\ntap PQMainHomePanel/m_ContinueBtn\nwait 3\nwait 3\n"
              "tap PQGamePanel/m_AutoCompleteBtn\nwait 0\n" +
              f"wait {WIN_POLL_SECONDS}\nnode PQGamePanel/m_GameoverAnimationObj\n" * WIN_POLLS + "quit\n")


def one_win_run(binary, renderer, size):
    """Frames a second and CPU per frame of the win, in a window of `size` (None: fitted
    to the usual display)."""
    work = tempfile.mkdtemp(prefix="klondike-win-")
    try:
        data_dir = os.path.join(work, "data")
        store_finished_table(binary, data_dir)
        script = os.path.join(work, "script.txt")
        with open(script, "w") as f:
            f.write(WIN_SCRIPT)
        xvfb, display = start_xvfb(*WIN_DISPLAY) if size else start_xvfb()
        try:
            args = [binary, "--script", script, "--data-dir", data_dir]
            if size:
                args += ["--size", f"{size[0]}x{size[1]}"]
            if renderer:
                args += ["--renderer", renderer]
            return measure_win(args, dict(os.environ, DISPLAY=display))
        finally:
            xvfb.terminate()
            xvfb.wait()
    finally:
        shutil.rmtree(work, ignore_errors=True)


def measure_win(args, env):
    """The cards flying home (auto-complete tap to the win) and the celebration (the win
    to half a second before the game-over dialog): for each, frames a second and CPU per
    frame less the table's idle rate."""
    game = subprocess.Popen(args, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    answers = []  # (answer, processor seconds when it came)
    for line in game.stdout:
        answers.append((json.loads(line), cpu_seconds(game.pid)))
    game.wait(timeout=60)
    if len(answers) < 8 + 2 * WIN_POLLS:
        return None
    (quiet_from, cpu_quiet_from), (quiet_to, cpu_quiet_to) = answers[4], answers[5]
    idle_rate = (cpu_quiet_to - cpu_quiet_from) / max(1e-6, quiet_to["t"] - quiet_from["t"])
    polls = [(answers[8 + 2 * k], answers[9 + 2 * k][0]) for k in range(WIN_POLLS)]
    # The win is first seen at the first look that finds the banner; the frame before it
    # still belongs to the cards flying home.
    won = next((k for k, (_, banner) in enumerate(polls) if banner.get("activeInHierarchy")), None)
    if not won:
        return None
    won_at = polls[won][0][0]["t"]
    before_dialog = [k for k, ((wait, _), _) in enumerate(polls) if wait["t"] <= won_at + WIN_TO_DIALOG_SECONDS - 0.5]

    def span(first, last):
        (a, cpu_a), (b, cpu_b) = first, last
        seconds, frames = b["t"] - a["t"], b["frame"] - a["frame"]
        cpu = cpu_b - cpu_a - idle_rate * seconds
        return frames / seconds, cpu / max(1, frames) * 1000

    home = span(answers[7], polls[won - 1][0])
    celebration = span(polls[won - 1][0], polls[before_dialog[-1]][0])
    return {"flying home": home, "celebration": celebration}


def win_figures(label, measured):
    """The win's figures of one run as flat keys ("win frames, ... fps" and "... CPU")."""
    figures = {}
    for phase in ("flying home", "celebration"):
        fps, cpu = measured[phase] if measured else (float("nan"), float("nan"))
        figures[f"win frames, {label}, {phase} fps"] = fps
        figures[f"win frames, {label}, {phase} CPU"] = cpu
    return figures


def installed_size_mib(binary):
    """The content folder next to the binary plus the binary stripped of its symbols."""
    content = os.path.join(os.path.dirname(binary), "content")
    total = 0
    for folder, _, files in os.walk(content):
        total += sum(os.path.getsize(os.path.join(folder, name)) for name in files)
    with tempfile.TemporaryDirectory() as work:
        stripped = os.path.join(work, "klondike")
        subprocess.run(["strip", "-o", stripped, binary], check=True)
        binary_size = os.path.getsize(stripped)
    return total / 2**20, binary_size / 2**20


def soak_script(seconds):
    """Deals again and again for about `seconds`: each round is about eight seconds."""
    lines = ["wait 6", "tap CloseAdvert", "wait 4", "tap PQMainHomePanel/m_NewGameBtn", "wait 3",
             "tap PQGameplayPanel/m_CloseBtn", "wait 1"]
    for _ in range(max(1, int(seconds // 8))):
        lines += ["tap PQGamePanel/m_GamePauseBtn", "wait 0.7", "tap PQPausePanel/m_NewDealBtn", "wait 1",
                  "tap CloseAdvert", "wait 2.5"]
        lines += ["tap stock", "wait 0.4"] * 5
    lines.append("quit")
    return "\n".join(lines) + "\n"


def soak(binary, seconds):
    """RSS every half minute over `seconds` of dealing: (seconds since start, MiB) pairs."""
    work = tempfile.mkdtemp(prefix="klondike-soak-")
    xvfb, display = start_xvfb()
    try:
        script = os.path.join(work, "script.txt")
        with open(script, "w") as f:
            f.write(soak_script(seconds))
        game = subprocess.Popen([binary, "--script", script, "--data-dir", os.path.join(work, "data")],
                                env=dict(os.environ, DISPLAY=display), stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        start = time.monotonic()
        samples = []
        time.sleep(15)  # start-up and the first deal
        while game.poll() is None:
            try:
                samples.append((time.monotonic() - start, memory_mib(game.pid)[0]))
            except (FileNotFoundError, ProcessLookupError):
                break
            time.sleep(30)
        game.wait(timeout=60)
        return samples
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)


def one_peer_run(command):
    """First content, memory after six seconds and idle CPU of another program."""
    xvfb, display = start_xvfb()
    try:
        screen = Screen(display)
        start = time.monotonic()
        peer = subprocess.Popen(command, shell=True, env=dict(os.environ, DISPLAY=display),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        first = None
        while time.monotonic() - start < 10 and first is None:
            if screen.lit_share() > 0.02:
                first = time.monotonic() - start
            else:
                time.sleep(0.005)
        time.sleep(max(0.0, start + 6 - time.monotonic()))
        rss, pss = memory_mib(peer.pid)
        c0 = cpu_seconds(peer.pid)
        time.sleep(8.0)
        idle = (cpu_seconds(peer.pid) - c0) / 8.0
        peer.terminate()
        peer.wait(timeout=10)
        return {"first content (ms)": first * 1000 if first else float("nan"), "RSS 6 s after start (MiB)": rss,
                "PSS 6 s after start (MiB)": pss, "idle CPU after start (%)": idle * 100}
    finally:
        xvfb.terminate()
        xvfb.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", default="build/klondike")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--renderer", default="", help="gpu, software or auto (default: the game's own choice)")
    parser.add_argument("--soak", type=float, default=0, help="also deal for this many seconds, RSS sampled")
    parser.add_argument("--win-only", action="store_true", help="measure only the win's frames")
    parser.add_argument("--peer", action="append", default=[],
                        help="another installed program to measure beside the game, as a shell command "
                             "(repeatable; run only when its first word is installed)")
    options = parser.parse_args()
    if not shutil.which("Xvfb"):
        sys.exit("Xvfb is not installed")
    runs = []
    binary_path = os.path.abspath(options.binary)
    for number in range(options.runs):
        figures = {} if options.win_only else one_run(binary_path, options.renderer, {})
        for label, size in (("fitted window", None), (f"{WIN_SIZE[0]}x{WIN_SIZE[1]}", WIN_SIZE)):
            figures.update(win_figures(label, one_win_run(binary_path, options.renderer, size)))
        runs.append(figures)
        print(f"run {number + 1}: " + ", ".join(f"{k} {v:.1f}" for k, v in runs[-1].items()), file=sys.stderr)
    print(f"| figure | median of {len(runs)} runs |")
    print("|---|---|")
    for key in runs[0]:
        if key.startswith("win frames"):
            continue
        print(f"| {key} | {statistics.median(run[key] for run in runs):.1f} |")
    for key in runs[0]:
        if key.startswith("win frames") and key.endswith("fps"):
            name = key[:-len(" fps")]
            fps = statistics.median(run[key] for run in runs)
            cpu = statistics.median(run[name + " CPU"] for run in runs)
            print(f"| {name}: fps, CPU per frame | {fps:.1f} fps, {cpu:.1f} ms |")
    if options.win_only:
        return
    content, binary = installed_size_mib(binary_path)
    print(f"| installed size (MiB): content + stripped binary | {content:.1f} + {binary:.1f} = {content + binary:.1f} |")
    if options.soak > 0:
        samples = soak(binary_path, options.soak)
        print(f"\n| seconds of dealing | RSS (MiB) |")
        print("|---|---|")
        for at, rss in samples:
            print(f"| {at:.0f} | {rss:.1f} |")
        if len(samples) >= 3:
            # After the first minute every picture a deal needs has been drawn once.
            # A single sample may fall on a deal or a search under way, so the growth
            # compares the medians of the first and the last three samples.
            settled = [rss for at, rss in samples if at >= 60] or [samples[-1][1]]
            first, last = statistics.median(settled[:3]), statistics.median(settled[-3:])
            print(f"\ngrowth after the first minute (medians of three samples): {last - first:+.1f} MiB")
    for command in options.peer:
        if not shutil.which(command.split()[0]):
            print(f"{command.split()[0]} is not installed: left out", file=sys.stderr)
            continue
        peer_runs = [one_peer_run(command) for _ in range(options.runs)]
        print(f"\n| {command} | median of {len(peer_runs)} runs |")
        print("|---|---|")
        for key in peer_runs[0]:
            print(f"| {key} | {statistics.median(run[key] for run in peer_runs):.1f} |")


if __name__ == "__main__":
    main()
