// Plays the browser build in headless Chromium over a loopback server and compares what it
// shows with the desktop's screenshots of the same moments.
//   node web/test/play.mjs SITE_DIR DESKTOP_SHOTS_DIR OUT_DIR
// Steps: the title, Play, the level chooser, level 1's hub (tapped with a finger), the back key
// by Escape and by the browser's back, scene 1's first bubble; then a reload, which must find the progress saved by the first visit. Fails on any console error.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { createRequire } from 'node:module';

const require = createRequire(path.join(process.env.VESSA_WEB_TEST_MODULES || process.cwd(), 'x.js'));
const puppeteer = require('puppeteer-core');

const [site, shots, out] = process.argv.slice(2);
// Share of pixels further apart than kNear in any channel, and the mean difference: the
// browser's art is the desktop's bitmaps resampled and its text is FreeType's, not Pango's.
const kNear = 48, kMaxFarShare = 0.06, kMaxMean = 10;

function decodePng(buf) {
  let i = 8, w = 0, h = 0, type = 0;
  const idat = [];
  while (i < buf.length) {
    const len = buf.readUInt32BE(i), kind = buf.toString('ascii', i + 4, i + 8);
    const data = buf.subarray(i + 8, i + 8 + len);
    if (kind === 'IHDR') { w = data.readUInt32BE(0); h = data.readUInt32BE(4); type = data[9]; }
    if (kind === 'IDAT') idat.push(data);
    i += 12 + len;
  }
  const bpp = type === 6 ? 4 : 3, raw = zlib.inflateSync(Buffer.concat(idat)), stride = w * bpp;
  const px = Buffer.alloc(w * h * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < h; y++) {
    const f = raw[y * (stride + 1)], line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let x = 0; x < stride; x++) {
      const a = x >= bpp ? line[x - bpp] : 0, b = prev[x], c = x >= bpp ? prev[x - bpp] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const pred = f === 1 ? a : f === 2 ? b : f === 3 ? (a + b) >> 1 : f === 4 ? (pa <= pb && pa <= pc ? a : pb <= pc ? b : c) : 0;
      line[x] = (line[x] + pred) & 255;
    }
    for (let x = 0; x < w; x++) {
      px[(y * w + x) * 4] = line[x * bpp]; px[(y * w + x) * 4 + 1] = line[x * bpp + 1];
      px[(y * w + x) * 4 + 2] = line[x * bpp + 2]; px[(y * w + x) * 4 + 3] = 255;
    }
    prev = line;
  }
  return { w, h, px };
}

function compare(a, b) {
  if (a.w !== b.w || a.h !== b.h) return { far: 1, mean: 255 };
  let far = 0, sum = 0;
  for (let i = 0; i < a.px.length; i += 4) {
    let m = 0;
    for (let c = 0; c < 3; c++) { const d = Math.abs(a.px[i + c] - b.px[i + c]); sum += d; m = Math.max(m, d); }
    if (m > kNear) far++;
  }
  const n = a.w * a.h;
  return { far: far / n, mean: sum / (3 * n) };
}

async function serve() {
  const server = spawn('python3', [path.join(path.dirname(new URL(import.meta.url).pathname), '..', 'serve.py'), site, '0']);
  const port = await new Promise((resolve, reject) => {
    server.stdout.on('data', (d) => { const m = /127\.0\.0\.1:(\d+)/.exec(String(d)); if (m) resolve(m[1]); });
    server.on('exit', () => reject(new Error('the server did not start')));
  });
  // The promotion feed points at an empty folder of this server, so the game takes its offline
  // path at once, as a desktop run without network does.
  return { server, url: `http://127.0.0.1:${port}/?autostart&promo=promo-test` };
}

const failures = [];
const errors = [];
const { server, url } = await serve();
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vessa-web-'));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  userDataDir: profile,
  args: ['--no-sandbox', '--disable-dev-shm-usage', '--autoplay-policy=no-user-gesture-required', '--mute-audio'],
});
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 800, height: 480, hasTouch: true });
  // Chromium reports each failed load as a console error: the promotion feed's misses are the
  // game's offline path, not faults; every other error fails the test.
  page.on('console', (m) => {
    if (m.type() !== 'error') return;
    if (/Failed to load resource/.test(m.text()) && (m.location().url || '').includes('/promo-test/')) return;
    errors.push(`${m.text()} ${m.location().url || ''}`);
  });
  page.on('pageerror', (e) => errors.push(String(e)));

  const started = Date.now();
  await page.goto(url);
  await page.waitForFunction('window.vessaReady === true', { timeout: 120000 });
  console.log(`web: first frame ${Date.now() - started} ms after the page was asked for`);

  // The page runs in real time: each step waits as long as the screen takes to settle.
  const settle = async (ms) => {
    await new Promise((r) => setTimeout(r, ms));
  };
  const stage = async () => {
    // The stage's own pixels (800 x 480), not the stretched page.
    const url = await page.evaluate(() => document.getElementById('stage').toDataURL('image/png'));
    return decodePng(Buffer.from(url.slice(url.indexOf(',') + 1), 'base64'));
  };
  // Waits (up to timeoutMs) for the stage to stand as on the desktop's picture; the page runs
  // in real time on a machine that may be busy, so each screen is awaited rather than timed.
  const check = async (name, shot, timeoutMs = 20000) => {
    const want = decodePng(fs.readFileSync(path.join(shots, shot)));
    const from = Date.now();
    let r;
    for (;;) {
      r = compare(await stage(), want);
      if ((r.far <= kMaxFarShare && r.mean <= kMaxMean) || Date.now() - from > timeoutMs) break;
      await settle(150);
    }
    await page.screenshot({ path: path.join(out, `${name}.png`) });
    const ok = r.far <= kMaxFarShare && r.mean <= kMaxMean;
    console.log(`web: ${name}: ${(100 * r.far).toFixed(2)}% of pixels far off, mean difference ${r.mean.toFixed(2)}, after ${Date.now() - from} ms ${ok ? 'ok' : 'TOO FAR'}`);
    if (!ok) failures.push(name);
  };

  await check('1-title', '1-title.png', 60000);
  console.log(`web: title shown ${Date.now() - started} ms after the page was asked for`);
  // A moment on each screen before the next tap, as a player takes (a tap just after a
  // screen opens is not taken by the game).
  await settle(1000);
  await page.mouse.click(470, 250);
  await check('2-chooser', '2-chooser.png');
  await settle(1000);
  // A finger for level 1, as on a phone; the mouse for the rest.
  await page.touchscreen.tap(220, 250);
  await check('3-hub', '3-hub.png');
  await settle(1000);
  // Escape, then the browser's back button, are the back key: each asks whether to leave, and
  // NO closes the question.
  await page.keyboard.press('Escape');
  await check('5-back-escape', '5-back.png');
  await settle(1000);
  await page.mouse.click(510, 357);
  await check('3-hub-again', '3-hub.png');
  await settle(1000);
  await page.goBack();
  await check('5-back-history', '5-back.png');
  await settle(1000);
  await page.mouse.click(510, 357);
  await check('3-hub-again', '3-hub.png');
  await settle(1000);
  await page.mouse.click(130, 280);
  // Scene 1 opens on Vessa close up, then draws back and her bubble grows and stays 3 s.
  await check('4-bubble', '4-bubble.png');

  // The progress: what the first visit saved is what the reloaded page starts on.
  await page.waitForFunction('(window.vessaSaves || 0) > 0', { timeout: 10000 });
  const before = await page.evaluate(() => FS.readdir('/data').filter((n) => n[0] !== '.').map((n) => [n, Array.from(FS.readFile('/data/' + n)).join(',')]));
  await page.reload();
  await page.waitForFunction('window.vessaReady === true', { timeout: 120000 });
  const after = await page.evaluate(() => FS.readdir('/data').filter((n) => n[0] !== '.').map((n) => [n, Array.from(FS.readFile('/data/' + n)).join(',')]));
  // The store file itself (its backup is the state before the last write, which a reload may
  // move on by writing the same progress again).
  const level = (files) => (files.find((f) => f[0] === 'level') || [])[1];
  const saved = level(before) !== undefined && level(before) === level(after);
  console.log(`web: progress ${saved ? 'kept' : 'LOST'} across a reload (${before.map((f) => f[0]).join(', ') || 'nothing saved'})`);
  if (!saved) console.log(`web: before: ${String(level(before))}\nweb: after: ${String(level(after))}`);
  if (!saved) failures.push('reload');
} finally {
  await browser.close();
  server.kill();
  fs.rmSync(profile, { recursive: true, force: true });
}
for (const e of errors) console.log(`web: console error: ${e}`);
if (errors.length) failures.push('console');
if (failures.length) { console.log(`web: FAILED: ${failures.join(', ')}`); process.exit(1); }
console.log('web: all steps passed');
