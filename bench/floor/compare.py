#!/usr/bin/env python3
"""The game against bench/floor, side by side.

For each scene, a frame of the game is recorded (babycare --record-frame) and replayed by the
floor, a bare SDL2 program that makes the same draw calls. Both then run in turn (interleaved,
the order alternating), several times, under one virtual X display at 1920x1080, with the
OpenGL and the software renderer, on every processor and pinned to two (taskset,
LP_NUM_THREADS=2). The medians and the game's ratios to the floor are printed. A scripted run
through three scene changes gives the worst frame in play. The disk cache of rasterised
sprites lives in a temporary folder, warmed by one run first (the second launch), except in the
"first launch" row.

usage: compare.py BUILD_DIR [--rounds N] [--seconds S] [--scenes A,B,...]
"""

import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

SIZE = "1920x1080"
TOUR = "SelectMinigame,Minigame 8,HomeScene"


def figures(text):
    return {k: float(v) for k, v in re.findall(r"\b([a-z_]+)=([0-9.]+)", text)}


def run(cmd, env, timeout=120):
    p = subprocess.run(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                       text=True, timeout=timeout)
    if p.returncode != 0:
        raise RuntimeError("failed: " + " ".join(cmd))
    return figures(p.stdout)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--rounds", type=int, default=5)
    ap.add_argument("--seconds", type=float, default=4)
    ap.add_argument("--scenes", default="HomeScene,SelectMinigame,Minigame 8")
    args = ap.parse_args()
    game = os.path.join(args.build, "babycare")
    floor = os.path.join(args.build, "floor")
    work = tempfile.mkdtemp(prefix="babycare-bench-")
    display = ":%d" % (90 + os.getpid() % 100)
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", SIZE + "x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1)
    try:
        base = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy",
                    XDG_CACHE_HOME=os.path.join(work, "cache"))
        common = ["--window", SIZE, "--mute", "--seed", "1", "--prefs",
                  os.path.join(work, "prefs")]
        scenes = args.scenes.split(",")
        frames = {}
        for s in scenes:
            frames[s] = os.path.join(work, s.replace(" ", "_") + ".frame")
            run([game, "--scene", s, "--record-frame", frames[s], "--at", "3", "--run-for",
                 "3.2"] + common, base)
        print("babycare against bench/floor, %s, medians of %d interleaved runs of %g s; "
              "load average %.1f at the start" % (SIZE, args.rounds, args.seconds,
                                                  os.getloadavg()[0]))
        print("%-10s %-7s %-15s %21s %21s %21s" % ("renderer", "CPUs", "scene", "launch ms (ratio)",
                                                   "frame ms (ratio)", "peak MiB (ratio)"))
        for renderer in ("opengl", "software"):
            for pinned in (False, True):
                env = dict(base, SDL_RENDER_DRIVER=renderer)
                pre = []
                if pinned:
                    env["LP_NUM_THREADS"] = "2"
                    pre = ["taskset", "-c", "0,1"]
                floorWorst = []
                for s in scenes:
                    g, f = [], []
                    for i in range(args.rounds):
                        pair = [
                            lambda: g.append(run(pre + [game, "--scene", s, "--stats",
                                                        "--run-for", str(args.seconds)] + common,
                                                 env)),
                            lambda: f.append(run(pre + [floor, frames[s], "--window", SIZE,
                                                        "--seconds", str(args.seconds)], env)),
                        ]
                        for step in (pair if i % 2 == 0 else reversed(pair)):
                            step()
                    floorWorst += [x["worst_ms"] for x in f]
                    cells = []
                    for key in ("launch_ms", "frame_ms", "peak_mib"):
                        a = statistics.median(x[key] for x in g)
                        b = statistics.median(x[key] for x in f)
                        cells.append("%8.1f / %-6.1f %4.2fx" % (a, b, a / b if b else 0))
                    print("%-10s %-7s %-15s %s" % (renderer, "2" if pinned else "all", s,
                                                   " ".join(cells)), flush=True)
                # The scripted run through three scene changes, and a first launch (empty
                # cache) of the same.
                worst = []
                for i in range(max(1, args.rounds // 2)):
                    worst.append(run(pre + [game, "--scene", "HomeScene", "--visit", TOUR,
                                            "--stats", "--run-for", "19"] + common, env))
                cold = dict(env, XDG_CACHE_HOME=os.path.join(work, "cold-%s-%d" % (renderer,
                                                                                    pinned)))
                first = run(pre + [game, "--scene", "HomeScene", "--visit", TOUR, "--stats",
                                   "--run-for", "19"] + common, cold)
                # The floor's own worst frame in these scenes, in this configuration: what
                # drawing alone costs at its worst here.
                print("%-10s %-7s three scene changes: worst frame %s ms (longest gap %s ms); "
                      "first launch: worst frame %.1f ms, %d rasterised; the floor's worst "
                      "frame %.1f ms (median of its runs' worst %.1f ms)" % (
                          renderer, "2" if pinned else "all",
                          "/".join("%.1f" % x["worst_ms"] for x in worst),
                          "/".join("%.1f" % x["worst_gap_ms"] for x in worst),
                          first["worst_ms"], first["rasterised"], max(floorWorst),
                          statistics.median(floorWorst)), flush=True)
        print("load average %.1f at the end" % os.getloadavg()[0])
    finally:
        xvfb.terminate()
        xvfb.wait(timeout=10)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
