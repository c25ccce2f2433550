#!/usr/bin/env python3
"""Every figure of the performance table in docs/performance.md, for one build.

    bench/measure.py BUILD_DIR [--assets DIR] [--display :N] [--runs N] [--only NAME,...]
                     [--plays NAME,...]

BUILD_DIR holds vessa and vessa_bench (a Release build). Each figure is measured --runs
times (default 5) and printed as median and range, with the command that measured it. The
window figures need an X display (e.g. `Xvfb :77 &` and --display :77); without one they
are skipped. Run it on an otherwise quiet machine, pinned (`taskset -c 2 bench/measure.py`).
"""
import argparse, json, os, statistics, subprocess, sys, time

HERE = os.path.dirname(os.path.abspath(__file__))


def row(name, values, unit, command):
    values = sorted(values)
    med = statistics.median(values)
    fmt = (lambda v: '%.3g' % v) if unit != 'x' else (lambda v: '%.0f' % v)
    print('%-44s %8s %-3s [%s - %s]   %s' % (name, fmt(med), unit, fmt(values[0]), fmt(values[-1]), command))
    sys.stdout.flush()


def bench_json(bench, flt, extra=()):
    out = subprocess.run([bench, '--benchmark_filter=' + flt, '--benchmark_format=json'] + list(extra),
                         capture_output=True, text=True, check=True).stdout
    return json.loads(out)['benchmarks']


def frames(bench, runs):
    flt = '^(BM_MemcpyStage|BM_OpaqueStageCopy/1|BM_OpaqueStageCopy/0|BM_BlendStage/256|BM_WholeFrame/.*|BM_Screen/.*_render)$'
    res = bench_json(bench, flt, ['--benchmark_repetitions=%d' % runs])
    by = {}
    for b in res:
        if b.get('run_type') == 'iteration':
            by.setdefault(b['run_name'], []).append(b['real_time'])
    cmd = "vessa_bench --benchmark_filter='%s' --benchmark_repetitions=%d" % (flt, runs)
    for name, times in by.items():
        row(name, times, 'us', cmd)


def plays(bench, runs, names):
    for name in names:
        figures = {}
        for _ in range(runs):
            for b in bench_json(bench, 'BM_Play/%s/' % name):
                for k in ('x_real_time', 'worst_frame_ms', 'frames_over_4ms', 'worst_frame_warm_ms', 'p99_frame_ms',
                          'sounds_decoded_in_ticks', 'sound_wait_ms'):
                    if k in b:
                        figures.setdefault(k, []).append(b[k])
        cmd = 'vessa_bench --benchmark_filter=BM_Play/%s/ (one process a run)' % name
        for k, v in figures.items():
            row('BM_Play/%s %s' % (name, k), v, 'x' if k == 'x_real_time' else '', cmd)


def peak(bench, runs):
    v = [bench_json(bench, 'BM_PeakMemoryBothLevels')[0]['peak_resident_MiB'] for _ in range(runs)]
    row('peak resident memory, both levels', v, 'MiB', 'vessa_bench --benchmark_filter=BM_PeakMemoryBothLevels')


def headless_menu(vessa, assets, runs):
    v = []
    for _ in range(runs):
        begun = time.monotonic()
        subprocess.run([vessa, '--headless', '--draw-every-frame', '--seconds', '60', '--assets', assets],
                       check=True, stdout=subprocess.DEVNULL)
        v.append(60 / (time.monotonic() - begun))
    row('menu, 60 s headless, every frame drawn', v, 'x',
        'vessa --headless --draw-every-frame --seconds 60 (whole process)')


def startup(vessa, assets, runs, display):
    def run(cmd, env, mark):
        v = []
        for _ in range(runs):
            begun = time.monotonic()
            p = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, env=env)
            for line in p.stderr:
                if mark in line:
                    v.append(time.monotonic() - begun)
                    break
            p.kill()
            p.wait()
        return v
    env = dict(os.environ)
    row('start-up to the first frame, headless',
        run([vessa, '--trace', '--headless', '--draw-every-frame', '--seconds', '1', '--assets', assets], env,
            'headless: first frame drawn'), 's', 'bench/startup.py BUILD/vessa -- --assets assets')
    if not display:
        return
    for label, driver in (('no audio device', None), ('audio device (SDL dummy)', 'dummy')):
        e = dict(env, DISPLAY=display)
        e.pop('SDL_AUDIODRIVER', None)
        if driver:
            e['SDL_AUDIODRIVER'] = driver
        row('start-up to the first frame, window, ' + label,
            run([vessa, '--trace', '--seconds', '1', '--assets', assets], e, 'window: first frame shown'), 's',
            'DISPLAY=%s %sbench/startup.py BUILD/vessa --window -- --assets assets' %
            (display, 'SDL_AUDIODRIVER=dummy ' if driver else ''))


def idle(vessa, assets, runs, display):
    if not display:
        return
    tick = os.sysconf('SC_CLK_TCK')
    v = []
    for _ in range(runs):
        env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER='dummy')
        p = subprocess.Popen([vessa, '--assets', assets, '--module', 'fer_iesire', '--seconds', '9'], env=env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        def cpu():
            with open('/proc/%d/stat' % p.pid) as f:
                fields = f.read().rsplit(')', 1)[1].split()
            return int(fields[11]) + int(fields[12])
        time.sleep(3)
        a = cpu()
        time.sleep(5)
        b = cpu()
        p.wait()
        v.append((b - a) * 1000.0 / tick / 5)
    row('idle window (exit dialog), CPU per second', v, 'ms',
        'vessa --module fer_iesire in Xvfb; /proc/PID/stat utime+stime between 3 s and 8 s')


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('build')
    ap.add_argument('--assets', default=os.path.join(HERE, '..', 'assets'))
    ap.add_argument('--display', default='')
    ap.add_argument('--runs', type=int, default=5)
    ap.add_argument('--only', default='frames,plays,peak,menu,startup,idle')
    # The plays of bench/bench_play.cpp (its PLAY lines).
    ap.add_argument('--plays', default='menu,niv1_hub,niv1_scene1,niv1_scene2,niv1_scene3,niv1_scene4,niv1_whole,'
                    'niv2_hub,niv2_scene1,niv2_scene2,niv2_scene3,minigame_catch,minigame_memory,whole_game')
    a = ap.parse_args()
    bench, vessa = os.path.join(a.build, 'vessa_bench'), os.path.join(a.build, 'vessa')
    only = a.only.split(',')
    if 'frames' in only: frames(bench, a.runs)
    if 'plays' in only: plays(bench, a.runs, a.plays.split(','))
    if 'peak' in only: peak(bench, a.runs)
    if 'menu' in only: headless_menu(vessa, a.assets, a.runs)
    if 'startup' in only: startup(vessa, a.assets, max(a.runs, 15), a.display)
    if 'idle' in only: idle(vessa, a.assets, a.runs, a.display)


if __name__ == '__main__':
    main()
