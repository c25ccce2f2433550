#!/usr/bin/env python3
"""Start-up of the vessa program to its first drawn frame, from outside the process.

    bench/startup.py BINARY [--window] [--runs N] [-- extra arguments]

Each run starts the program with --trace and times, from the moment it is started, the
trace line that says the first frame was shown (window) or drawn (--headless
--draw-every-frame). Prints min, median and max in seconds. Environment variables pass
through (DISPLAY, SDL_AUDIODRIVER).
"""
import os, statistics, subprocess, sys, time

def main():
    args = sys.argv[1:]
    extra = []
    if '--' in args:
        extra = args[args.index('--') + 1:]
        args = args[:args.index('--')]
    binary = args[0]
    window = '--window' in args
    runs = int(args[args.index('--runs') + 1]) if '--runs' in args else 15
    times = []
    for _ in range(runs):
        if window:
            cmd = [binary, '--trace', '--seconds', '1'] + extra
            mark = 'window: first frame shown'
        else:
            cmd = [binary, '--trace', '--headless', '--draw-every-frame', '--seconds', '1'] + extra
            mark = 'headless: first frame drawn'
        begun = time.monotonic()
        p = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        for line in p.stderr:
            if mark in line:
                times.append(time.monotonic() - begun)
                break
        p.kill()
        p.wait()
    print('min %.3f s  median %.3f s  max %.3f s  (%d runs)' %
          (min(times), statistics.median(times), max(times), len(times)))

if __name__ == '__main__':
    main()
