#!/usr/bin/env python3
"""Starts the built game again and again and resizes its window from
outside while it loads, shows its menu and is played, as a tiling window
manager would; counts the starts that live through it.

  scripts/resize_storm.py [build dir] [starts] [seconds of play] [screen]
                          [seconds held]

Each start runs build/game/jigsaw in a fresh game folder linked to the built
packs, with a private HOME, on a private Xvfb (one for all the starts, of
the screen given as WIDTHxHEIGHT, 1280x1024 by default; at 1024x768 the
game's window is copied onto in part, frame by frame, where at 1280x1024
it is swapped whole), with Mesa's software renderer (so the window copy is on, as it is
by default there; set JIGSAW_WINDOW_COPY=0 in the environment to compare
without it). From the moment its window shows, `xdotool windowsize` sets
the window to a random size (smaller and larger than the game's own
1024 x 768, and that size itself half of the time), one to four times in
quick succession, at random moments: through the loading, on the menu, and
in play, where random clicks and drags on the board come between the
resizes. Then, for the seconds held (0 by default: none), a piece is held
and carried in circles, so that every frame changes a part of the window
and copies it there, while the window is shrunk and grown back to its own
size every few milliseconds. The way into play (a chapter, a picture, the set-up strip, play)
is found in the game's test-only state file (JIGSAW_STATE_DUMP), each
click made at the game's own size.

A start lives through it when the game is still running at the end (it is
then ended with SIGTERM). One line a start (whether it reached play; for a
start that lived, the copies onto the window that failed and were caught,
from the game's log; for a start that ended by itself, its exit status and
its first X error line), then "N of M survived". Exits 1 when a start did
not survive.
"""
import glob
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import math
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build"))
STARTS = int(sys.argv[2]) if len(sys.argv) > 2 else 16
PLAY_SECONDS = float(sys.argv[3]) if len(sys.argv) > 3 else 6.0
SCREEN = sys.argv[4] if len(sys.argv) > 4 else "1280x1024"
HELD_SECONDS = float(sys.argv[5]) if len(sys.argv) > 5 else 0.0
GAME = os.path.join(BUILD, "game")
OWN = (1024, 768)
# Sizes a window manager may give the window; the game's own comes up as
# often as all of them together (see resize()).
SIZES = [(800, 600), (640, 480), (1280, 1024), (1100, 850), (1023, 767), (1025, 769), (300, 200), (1024, 384),
         (512, 768)]

if not os.access(os.path.join(GAME, "jigsaw"), os.X_OK):
    sys.exit("no %s/jigsaw: build first" % GAME)
for tool, package in (("xdotool", "xdotool"), ("Xvfb", "xvfb")):
    if not shutil.which(tool):
        sys.exit("%s is not installed: it comes with the Debian package %s" % (tool, package))

work = tempfile.mkdtemp()
read_fd, write_fd = os.pipe()
xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", SCREEN + "x24", "-nolisten", "tcp"],
                        pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
os.close(write_fd)
display = ":" + os.read(read_fd, 32).decode().strip()
os.close(read_fd)
env_x = dict(os.environ, DISPLAY=display)


def xdo(*args):
    return subprocess.run(["xdotool", *args], env=env_x, capture_output=True, text=True, check=False).stdout


class Start:
    def __init__(self, n):
        self.rng = random.Random(n)
        self.dir = os.path.join(work, "game%d" % n)
        home = os.path.join(work, "home%d" % n)
        os.makedirs(self.dir)
        os.makedirs(os.path.join(home, "Documents"))
        for e in [os.path.join(GAME, "DATA"), os.path.join(GAME, "pzls.xml")] + glob.glob(os.path.join(GAME, "*.fnt")):
            os.symlink(e, os.path.join(self.dir, os.path.basename(e)))
        self.state = os.path.join(self.dir, "scene.txt")
        self.out_path = os.path.join(self.dir, "output.txt")
        env = dict(env_x, HOME=home, XDG_DOCUMENTS_DIR=os.path.join(home, "Documents"),
                   XDG_CONFIG_HOME=os.path.join(home, ".config"), SDL_AUDIODRIVER="dummy",
                   LIBGL_ALWAYS_SOFTWARE="1", JIGSAW_MESSAGE_BOX="stderr", JIGSAW_STATE_DUMP=self.state)
        self.out = open(self.out_path, "w")
        self.game = subprocess.Popen([os.path.join(GAME, "jigsaw")], cwd=self.dir, env=env, stdout=self.out,
                                     stderr=subprocess.STDOUT)
        self.window = ""
        self.size = OWN

    def alive(self):
        return self.game.poll() is None

    def output(self):
        with open(self.out_path, errors="replace") as f:
            return f.read()

    def read_state(self):
        lines = {}
        try:
            with open(self.state) as f:
                for line in f:
                    w = line.split()
                    if not w:
                        continue
                    if w[0] in ("button", "tool", "tab", "picture", "piece") and len(w) > 1:
                        lines[w[0] + " " + w[1]] = [int(x) for x in w[2:] if x.lstrip("-").isdigit()]
                    else:
                        lines[w[0]] = w[1:]
        except OSError:
            pass
        return lines

    @staticmethod
    def get(lines, line, key):
        w = lines.get(line, [])
        for i in range(len(w) - 1):
            if w[i] == key:
                return int(w[i + 1])
        return None

    # Random resizes at random moments until cond() holds or the time is up;
    # whether it held.
    def storm_until(self, cond, seconds):
        end = time.time() + seconds
        while time.time() < end and self.alive():
            if cond():
                return True
            self.burst()
            time.sleep(self.rng.uniform(0.03, 0.3))
        return cond()

    # One to four resizes in quick succession, as a window manager laying
    # windows out makes them.
    def burst(self):
        for _ in range(self.rng.randint(1, 4)):
            self.resize()
            time.sleep(self.rng.uniform(0, 0.03))

    def resize(self, size=None):
        if size is None:
            size = OWN if self.rng.random() < 0.5 else self.rng.choice(SIZES)
        self.size = size
        xdo("windowsize", self.window, str(size[0]), str(size[1]))

    def press(self, x, y, button="1"):
        xdo("mousemove", "--window", self.window, str(x), str(y))
        time.sleep(0.1)
        xdo("mousedown", "--window", self.window, button)
        time.sleep(0.1)
        xdo("mouseup", "--window", self.window, button)

    # A click on the way into play: at the game's own size, then a resize.
    def step(self, x, y):
        self.resize(OWN)
        time.sleep(0.3)
        self.press(x, y)
        time.sleep(0.3)
        self.resize()

    def key(self, name):
        xdo("keydown", "--window", self.window, name)
        time.sleep(0.15)
        xdo("keyup", "--window", self.window, name)
        time.sleep(0.2)

    def into_play(self):
        s = self.read_state
        if not self.storm_until(lambda: s().get("state", [None])[0] == "0", 60):
            return False
        if self.get(s(), "slots", "dialog") == 1:
            self.resize(OWN)
            self.key("Return")
            self.storm_until(lambda: self.get(s(), "slots", "dialog") == 0, 10)
        for _ in range(2):  # a few seconds of the menu
            self.storm_until(lambda: False, 1.5)
        tab = s().get("tab 2")
        if not tab:
            return False
        self.step(*tab[:2])
        if not self.storm_until(lambda: s().get("category", [None])[0] == "2", 10):
            return False
        picture = s().get("picture 0")
        if not picture:
            return False
        self.step(*picture[:2])
        cut = s().get("button cut")
        if not cut:
            return False
        self.step(*cut[:2])
        if not self.storm_until(lambda: self.get(s(), "slots", "strip") == 1, 10):
            return False
        self.resize(OWN)
        time.sleep(0.3)
        self.key("Return")
        if not self.storm_until(lambda: s().get("state", [None])[0] == "6", 20):
            return False
        if self.storm_until(lambda: self.get(s(), "slots", "help") == 1, 5):
            self.resize(OWN)
            time.sleep(0.3)
            self.key("Return")
        return True

    # Resizes, clicks and drags on the board for the given seconds.
    def play(self, seconds):
        end = time.time() + seconds
        while time.time() < end and self.alive():
            r = self.rng.random()
            w, h = self.size
            x, y = self.rng.randrange(max(w, 1)), self.rng.randrange(max(h, 1))
            if r < 0.4:
                self.burst()
            elif r < 0.7:
                self.press(x, y, self.rng.choice(["1", "1", "3"]))
            else:
                xdo("mousemove", "--window", self.window, str(x), str(y), "mousedown", "1")
                xdo("mousemove", "--window", self.window, str(self.rng.randrange(max(w, 1))),
                    str(self.rng.randrange(max(h, 1))), "mouseup", "1")
            time.sleep(self.rng.uniform(0.02, 0.3))

    # A piece held and carried in circles while the window shrinks and grows
    # back to its own size a few milliseconds apart, for the given seconds.
    def held(self, seconds):
        # "piece N x y group turn gx gy": (gx, gy) a point where it lies on top.
        grip = [(v[4], v[5]) for k, v in self.read_state().items() if k.startswith("piece ") and len(v) >= 6 and v[4] >= 0]
        if not grip:
            return
        self.resize(OWN)
        time.sleep(0.3)
        xdo("mousemove", "--window", self.window, str(grip[0][0]), str(grip[0][1]))
        time.sleep(0.1)
        xdo("mousedown", "--window", self.window, "1")
        holding = [True]

        def circles():
            step = 0
            while holding[0] and self.alive():
                a = step * 0.2
                xdo("mousemove", "--window", self.window, str(512 + int(200 * math.cos(a))),
                    str(384 + int(150 * math.sin(a))))
                step += 1
                time.sleep(0.015)

        mover = threading.Thread(target=circles)
        mover.start()
        smaller = [(800, 600), (640, 480), (1023, 767), (300, 200), (1024, 384), (512, 768)]
        end = time.time() + seconds
        while time.time() < end and self.alive():
            self.resize(OWN)
            time.sleep(self.rng.uniform(0, 0.04))
            self.resize(self.rng.choice(smaller))
            time.sleep(self.rng.uniform(0, 0.04))
        holding[0] = False
        mover.join()
        self.resize(OWN)
        xdo("mouseup", "--window", self.window, "1")

    def run(self):
        for _ in range(200):
            if not self.alive():
                break
            found = xdo("search", "--pid", str(self.game.pid)).split()
            if found:
                self.window = found[0]
                break
            time.sleep(0.05)
        played = False
        if self.window:
            # The loading: resizes until the loader hands over to the menu.
            self.storm_until(lambda: "Init Complete" in self.output(), 60)
            played = self.into_play()
            self.play(PLAY_SECONDS)
            if played and HELD_SECONDS > 0:
                self.held(HELD_SECONDS)
        survived = self.alive()
        if survived:
            self.game.send_signal(signal.SIGTERM)
            try:
                self.game.wait(10)
            except subprocess.TimeoutExpired:
                self.game.kill()
                self.game.wait()
        self.out.close()
        return survived, played


survivors = 0
caught = 0
try:
    for n in range(1, STARTS + 1):
        start = Start(n)
        survived, played = start.run()
        where = "in play" if played else "play not reached"
        if survived:
            survivors += 1
            failed = sum(1 for l in start.output().splitlines() if l.startswith("Window copy: copying"))
            caught += failed
            print("start %d: survived (%s; %d window copies failed and were swapped instead)" % (n, where, failed),
                  flush=True)
        else:
            errors = [l for l in start.output().splitlines() if "Error" in l or "opcode" in l]
            print("start %d: ended with exit status %d (%s): %s" % (n, start.game.returncode, where,
                                                                    " / ".join(errors[:3]) or "no X error"),
                  flush=True)
finally:
    xvfb.terminate()
    xvfb.wait()
    shutil.rmtree(work, ignore_errors=True)
print("%d of %d survived; %d window copies caught in all" % (survivors, STARTS, caught))
sys.exit(0 if survivors == STARTS else 1)
