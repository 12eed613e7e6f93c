#!/usr/bin/env python3
"""Quillrun and SuperTux 0.6 measured side by side, in one run.

    scripts/compare-supertux.py [--game build/app/quillrun] [--rounds 3]
                                [--span 5] [--settle 3]

Both games run in a 1280x800 window on one Xvfb of our own (software GL,
llvmpipe), one after the other, each round in a fresh home folder, with
sound off. For every run:

  first frame   exec to the first screen pixel that is not black, found by
                polling the whole screen with XGetImage;
  VmHWM         the peak resident memory from /proc/<pid>/status, read at
                the end of the play span;
  CPU/frame     main-thread CPU time (/proc/<pid>/task/<pid>/schedstat) over
                a fixed span of stage play, divided by the frames drawn in
                that span (X Damage reports on the game's window).

Quillrun is taken into world 1 stage 1 by scripted touches and runs right;
SuperTux starts in world 1's first level, its title card is dismissed
with space and Right is held (xdotool). The
play span starts --settle seconds after the stage is entered. The medians of
the rounds are printed with Quillrun's share of SuperTux's figure.

SuperTux is a yardstick only. The Debian packages this needs (supertux,
xvfb, xauth, xdotool) are installed when missing (with sudo unless root).
"""

import argparse
import ctypes
import ctypes.util
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WIDTH, HEIGHT = 1280, 800
SUPERTUX = "/usr/games/supertux2"
SUPERTUX_LEVEL = "levels/world1/welcome_antarctica.stl"

# Quillrun's way into a stage, in frames of the game (60 a second) and
# design units (2272 x 1280, y up): Play on the title, then the first stage
# block; from STAGE_FRAME on, the run-right button is held and jump is tapped
# now and then, to climb what is in the way.
GAME_TOUCHES = [
    (40, "down", 1136, 450), (44, "up", 1136, 450),
    (130, "down", 641, 790), (134, "up", 641, 790),
]
STAGE_FRAME = 220
RIGHT_BUTTON = (370, 150)
JUMP_BUTTON = (2140, 130)
JUMP_EVERY = 45

# ------------------------------------------------------------------ packages


def ensure_packages():
    wanted = {"Xvfb": "xvfb", "xauth": "xauth", "xdotool": "xdotool"}
    missing = [pkg for tool, pkg in wanted.items() if shutil.which(tool) is None]
    if not os.path.exists(SUPERTUX):
        missing.append("supertux")
    if not missing:
        return
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    print("installing " + " ".join(missing), flush=True)
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    subprocess.run(sudo + ["apt-get", "update", "-q"], check=True, env=env, stdout=subprocess.DEVNULL)
    subprocess.run(sudo + ["apt-get", "install", "-y", "-q", "--no-install-recommends"] + missing,
                   check=True, env=env, stdout=subprocess.DEVNULL)

# ------------------------------------------------------------------------- X


class XImage(ctypes.Structure):
    _fields_ = [
        ("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
        ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
        ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
        ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong),
        ("obdata", ctypes.c_void_p),
        ("create_image", ctypes.c_void_p), ("destroy_image", ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p)),
        ("get_pixel", ctypes.c_void_p), ("put_pixel", ctypes.c_void_p), ("sub_image", ctypes.c_void_p),
        ("add_pixel", ctypes.c_void_p),
    ]


class XDamageNotifyEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p), ("drawable", ctypes.c_ulong), ("damage", ctypes.c_ulong),
        ("level", ctypes.c_int), ("more", ctypes.c_int), ("timestamp", ctypes.c_ulong),
    ]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("damage", XDamageNotifyEvent), ("pad", ctypes.c_long * 24)]


class Screen:
    """A connection to the Xvfb display: screen polling and frame counting."""

    ZPIXMAP = 2
    ALL_PLANES = ctypes.c_ulong(0xFFFFFFFF)
    DAMAGE_RAW_RECTANGLES = 0

    def __init__(self, display):
        self.x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        self.xd = ctypes.CDLL(ctypes.util.find_library("Xdamage") or "libXdamage.so.1")
        x = self.x
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XGetImage.restype = ctypes.POINTER(XImage)
        x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                 ctypes.POINTER(ctypes.c_uint)]
        x.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong)] + \
            [ctypes.POINTER(ctypes.c_int)] * 2 + [ctypes.POINTER(ctypes.c_uint)] * 4
        x.XPending.argtypes = [ctypes.c_void_p]
        x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
        x.XFlush.argtypes = [ctypes.c_void_p]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XConnectionNumber.argtypes = [ctypes.c_void_p]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XSetErrorHandler.argtypes = [ctypes.c_void_p]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.xd.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                                  ctypes.POINTER(ctypes.c_int)]
        self.xd.XDamageCreate.restype = ctypes.c_ulong
        self.xd.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
        self.xd.XDamageDestroy.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        # A window that vanishes under a request is no reason to stop.
        self._ignore_errors = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
        x.XSetErrorHandler(ctypes.cast(self._ignore_errors, ctypes.c_void_p))
        self.dpy = x.XOpenDisplay(display.encode())
        if not self.dpy:
            raise RuntimeError("cannot open display " + display)
        self.root = x.XDefaultRootWindow(self.dpy)
        event_base, error_base = ctypes.c_int(), ctypes.c_int()
        if not self.xd.XDamageQueryExtension(self.dpy, ctypes.byref(event_base), ctypes.byref(error_base)):
            raise RuntimeError("the X server has no Damage extension")
        self.damage_event = event_base.value  # XDamageNotify is 0

    def any_pixel_lit(self):
        image = self.x.XGetImage(self.dpy, self.root, 0, 0, WIDTH, HEIGHT, self.ALL_PLANES, self.ZPIXMAP)
        if not image:
            return False
        try:
            size = image.contents.bytes_per_line * image.contents.height
            pixels = ctypes.string_at(image.contents.data, size)
            return pixels.count(0) != size
        finally:
            image.contents.destroy_image(ctypes.cast(image, ctypes.c_void_p))

    def save_ppm(self, path):
        image = self.x.XGetImage(self.dpy, self.root, 0, 0, WIDTH, HEIGHT, self.ALL_PLANES, self.ZPIXMAP)
        if not image:
            return
        try:
            im = image.contents
            pixels = ctypes.string_at(im.data, im.bytes_per_line * im.height)
            rgb = bytearray()
            for y in range(im.height):
                row = pixels[y * im.bytes_per_line:y * im.bytes_per_line + im.width * 4]
                rgb += bytes(b for i in range(0, len(row), 4) for b in (row[i + 2], row[i + 1], row[i]))
            with open(path, "wb") as out:
                out.write(b"P6 %d %d 255\n" % (im.width, im.height) + bytes(rgb))
        finally:
            image.contents.destroy_image(ctypes.cast(image, ctypes.c_void_p))

    def largest_window(self):
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children = ctypes.POINTER(ctypes.c_ulong)()
        count = ctypes.c_uint()
        if not self.x.XQueryTree(self.dpy, self.root, ctypes.byref(root), ctypes.byref(parent),
                                 ctypes.byref(children), ctypes.byref(count)):
            return None
        best, best_area = None, 0
        for i in range(count.value):
            geometry = [ctypes.c_int(), ctypes.c_int(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(),
                        ctypes.c_uint()]
            if self.x.XGetGeometry(self.dpy, children[i], ctypes.byref(root), *map(ctypes.byref, geometry)):
                area = geometry[2].value * geometry[3].value
                if area > best_area:
                    best, best_area = children[i], area
        if children:
            self.x.XFree(children)
        return best

    def count_frames(self, window, seconds):
        """Drawing operations on `window` over `seconds` (one per presented frame)."""
        damage = self.xd.XDamageCreate(self.dpy, window, self.DAMAGE_RAW_RECTANGLES)
        self.x.XSync(self.dpy, 0)
        self.drain()
        frames = 0
        end = time.monotonic() + seconds
        event = XEvent()
        fd = self.x.XConnectionNumber(self.dpy)
        import select
        while True:
            left = end - time.monotonic()
            if left <= 0:
                break
            while self.x.XPending(self.dpy):
                self.x.XNextEvent(self.dpy, ctypes.byref(event))
                if event.type == self.damage_event and not event.damage.more:
                    frames += 1
            select.select([fd], [], [], min(left, 0.05))
        self.xd.XDamageDestroy(self.dpy, damage)
        self.x.XSync(self.dpy, 0)
        self.drain()
        return frames

    def drain(self):
        event = XEvent()
        while self.x.XPending(self.dpy):
            self.x.XNextEvent(self.dpy, ctypes.byref(event))

    def close(self):
        self.x.XCloseDisplay(self.dpy)


def start_xvfb():
    for number in range(140, 200):
        if os.path.exists("/tmp/.X11-unix/X%d" % number) or os.path.exists("/tmp/.X%d-lock" % number):
            continue
        server = subprocess.Popen(["Xvfb", ":%d" % number, "-screen", "0", "%dx%dx24" % (WIDTH, HEIGHT),
                                   "-br", "-nolisten", "tcp", "-noreset"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists("/tmp/.X11-unix/X%d" % number):
                return server, ":%d" % number
            if server.poll() is not None:
                break
            time.sleep(0.05)
        server.kill()
    raise RuntimeError("no free display for Xvfb")

# --------------------------------------------------------------------- runs


def proc_field(pid, name):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith(name + ":"):
                return int(line.split()[1])  # kB
    return 0


def main_thread_cpu_ns(pid):
    with open("/proc/%d/task/%d/schedstat" % (pid, pid)) as schedstat:
        return int(schedstat.read().split()[0])


def quillrun_command(game, home):
    touches = os.path.join(home, "touches.txt")
    with open(touches, "w") as out:
        for frame, phase, x, y in GAME_TOUCHES:
            out.write("%d %s 0 %d %d\n" % (frame, phase, x, y))
        out.write("%d down 1 %d %d\n" % (STAGE_FRAME, RIGHT_BUTTON[0], RIGHT_BUTTON[1]))
        for frame in range(STAGE_FRAME + 10, STAGE_FRAME + 60 * 120, JUMP_EVERY):
            out.write("%d down 2 %d %d\n%d up 2 %d %d\n" % (frame, *JUMP_BUTTON, frame + 12, *JUMP_BUTTON))
    return [game, "--window", "%dx%d" % (WIDTH, HEIGHT), "--touches", touches], STAGE_FRAME / 60.0, None


def supertux_command(home):
    # A level given on the command line opens with its title card, which a
    # jump key (space) dismisses; then Right is held.
    return [SUPERTUX, "-w", "-g", "%dx%d" % (WIDTH, HEIGHT), "--disable-sound", "--disable-music",
            os.path.join("/usr/share/games/supertux2", SUPERTUX_LEVEL)], 1.0, "Right"


def run_once(screen, display, name, command_for, settle, span, shots=None):
    home = tempfile.mkdtemp(prefix="compare-%s-" % name)
    try:
        command, stage_after, held_key = command_for(home)
        env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_") and not k.startswith("SDL_")}
        env.update(HOME=home, DISPLAY=display, SDL_AUDIODRIVER="dummy")
        log = open(os.path.join(home, "log.txt"), "w")
        start = time.monotonic()
        process = subprocess.Popen(command, env=env, cwd=home, stdout=log, stderr=subprocess.STDOUT)
        first = None
        while time.monotonic() - start < 30 and process.poll() is None:
            if screen.any_pixel_lit():
                first = time.monotonic() - start
                break
            time.sleep(0.002)
        if first is None:
            raise RuntimeError("%s drew nothing (exit %s); see %s" % (name, process.poll(), log.name))
        window = screen.largest_window()
        time.sleep(stage_after)
        if held_key:
            # No window manager here: give the window the keyboard first.
            subprocess.run(["xdotool", "windowfocus", "--sync", str(window)], env=env, check=False)
            # Held a while: a press and release between two of its frames is not seen.
            subprocess.run(["xdotool", "keydown", "space", "sleep", "0.3", "keyup", "space"], env=env, check=False)
            time.sleep(0.5)
            subprocess.run(["xdotool", "keydown", held_key], env=env, check=False)
        time.sleep(settle)
        cpu_before = main_thread_cpu_ns(process.pid)
        frames = screen.count_frames(window, span)
        cpu_after = main_thread_cpu_ns(process.pid)
        hwm_kb = proc_field(process.pid, "VmHWM")
        if shots:
            screen.save_ppm(os.path.join(shots, "%s-%d.ppm" % (name, len(os.listdir(shots)))))
        if held_key:
            subprocess.run(["xdotool", "keyup", held_key], env=env, check=False)
        alive = process.poll() is None
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
        log.close()
        if not alive:
            raise RuntimeError("%s ended during the play span" % name)
        cpu_ms = (cpu_after - cpu_before) / 1e6
        return {
            "first": first,
            "hwm": hwm_kb / 1024.0,
            "cpu_frame": cpu_ms / frames if frames else float("nan"),
            "fps": frames / span,
        }
    finally:
        shutil.rmtree(home, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--game", default=os.path.join(ROOT, "build", "app", "quillrun"))
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--span", type=float, default=5.0, help="seconds of stage play measured")
    parser.add_argument("--settle", type=float, default=3.0, help="seconds in the stage before the span")
    parser.add_argument("--shots", help="folder for a screenshot (PPM) at the end of each play span")
    args = parser.parse_args()
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    if not os.access(args.game, os.X_OK):
        sys.exit("no game at %s: build it first" % args.game)
    ensure_packages()
    server, display = start_xvfb()
    results = {"quillrun": [], "supertux": []}
    try:
        screen = Screen(display)
        runs = [("quillrun", lambda home: quillrun_command(args.game, home)), ("supertux", supertux_command)]
        for round_number in range(args.rounds):
            for name, command_for in runs:
                r = run_once(screen, display, name, command_for, args.settle, args.span, args.shots)
                results[name].append(r)
                print("round %d %-8s first frame %.3f s  VmHWM %6.1f MiB  CPU %.2f ms/frame  %.1f frames/s" %
                      (round_number + 1, name, r["first"], r["hwm"], r["cpu_frame"], r["fps"]), flush=True)
        screen.close()
    finally:
        server.terminate()
        server.wait()

    def median(name, key):
        return statistics.median(r[key] for r in results[name])

    load = os.getloadavg()[0]
    print()
    print("medians of %d rounds, %dx%d window, load average %.1f on %d processors" %
          (args.rounds, WIDTH, HEIGHT, load, os.cpu_count()))
    print("%-32s %10s %10s %8s" % ("measure", "quillrun", "supertux", "ratio"))
    rows = [("exec to first drawn frame (s)", "first", "%.3f"), ("peak memory VmHWM (MiB)", "hwm", "%.1f"),
            ("main-thread CPU per frame (ms)", "cpu_frame", "%.2f"), ("frames drawn per second", "fps", "%.1f")]
    for label, key, fmt in rows:
        ours, theirs = median("quillrun", key), median("supertux", key)
        print("%-32s %10s %10s %8.2f" % (label, fmt % ours, fmt % theirs, ours / theirs if theirs else float("nan")))


if __name__ == "__main__":
    main()
