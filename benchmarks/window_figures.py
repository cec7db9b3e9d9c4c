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
                   (three seconds), less the dealt table's idle rate over that time
  deal frames      frames the game ran in those three seconds (from the driver's frame
                   counter; the loop runs frames only while something moves), and the
                   deal's CPU per frame
  threads          the process's threads on the dealt table
  installed size   the content folder plus the game's binary stripped of its symbols
                   (once, not per run)

With --soak SECONDS one more run plays deals for that long (new deal from the pause
dialog, a few stock taps, again) and prints the RSS sampled every half minute, to see
whether memory grows with play.

Programs given with --peer (when installed) are measured the same way as far as they
can be without driving them: first content, memory and idle CPU after start-up.

Usage: benchmarks/window_figures.py [--binary build/klondike] [--runs 5] [--renderer auto]
                                    [--peer COMMAND]... [--soak SECONDS]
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


def cpu_seconds(pid):
    """Processor time of every thread of the process, in nanoseconds where the kernel
    keeps scheduler statistics (clock ticks of 10 ms are too coarse for idle figures)."""
    total = 0.0
    try:
        for task in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0]) / 1e9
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


def start_xvfb():
    """A fresh virtual display of the measuring size: (its process, its name)."""
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{SCREEN_W}x{SCREEN_H}x24",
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
    before_deal = cpu_seconds(pid)
    settled = wait_answers(5)  # the new-game tap and three seconds
    deal_frames = frame_of(answers[4][1]) - frame_of(answers[2][1])
    deal_cpu = cpu_seconds(pid) - before_deal
    time.sleep(max(0.0, settled + 2.0 - time.monotonic()))  # five seconds after the tap
    figures["RSS 5 s after a deal (MiB)"], figures["PSS 5 s after a deal (MiB)"] = memory_mib(pid)
    figures["threads"] = thread_count(pid)
    closed = wait_answers(6)
    table_rate = rate_over(max(settled + 2.5, closed + 1.0), 8.0)
    figures["idle CPU, dealt table (%)"] = table_rate * 100
    figures["deal CPU (ms)"] = (deal_cpu - table_rate * 3.0) * 1000
    figures["deal frames"] = deal_frames
    figures["deal CPU per frame (ms)"] = figures["deal CPU (ms)"] / max(1, deal_frames)
    game.wait(timeout=60)
    return figures


def frame_of(answer_line):
    return json.loads(answer_line).get("frame", 0)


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
    parser.add_argument("--peer", action="append", default=[],
                        help="another installed program to measure beside the game, as a shell command "
                             "(repeatable; run only when its first word is installed)")
    options = parser.parse_args()
    if not shutil.which("Xvfb"):
        sys.exit("Xvfb is not installed")
    runs = []
    for number in range(options.runs):
        runs.append(one_run(os.path.abspath(options.binary), options.renderer, {}))
        print(f"run {number + 1}: " + ", ".join(f"{k} {v:.1f}" for k, v in runs[-1].items()), file=sys.stderr)
    print(f"| figure | median of {len(runs)} runs |")
    print("|---|---|")
    for key in runs[0]:
        print(f"| {key} | {statistics.median(run[key] for run in runs):.1f} |")
    content, binary = installed_size_mib(os.path.abspath(options.binary))
    print(f"| installed size (MiB): content + stripped binary | {content:.1f} + {binary:.1f} = {content + binary:.1f} |")
    if options.soak > 0:
        samples = soak(os.path.abspath(options.binary), options.soak)
        print(f"\n| seconds of dealing | RSS (MiB) |")
        print("|---|---|")
        for at, rss in samples:
            print(f"| {at:.0f} | {rss:.1f} |")
        if len(samples) >= 3:
            # After the first minute every picture a deal needs has been drawn once.
            settled = [rss for at, rss in samples if at >= 60] or [samples[-1][1]]
            print(f"\ngrowth after the first minute: {settled[-1] - settled[0]:+.1f} MiB")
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
