// The page against the desktop program, side by side in one run, on this machine's headless
// Chromium (software rendering) and the desktop program under Xvfb with SDL's OpenGL (Mesa)
// and software renderers: launch to the first drawn frame, the frame time on the home screen at 1920x1080,
// the module's size and the first visit's download by kind.
//   node bench/web/run.mjs BUILD_WEB BABYCARE_PROGRAM [--rounds N]
// (after scripts/web and a release build of the desktop program, build/release/babycare).

import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { StaticServer, launchBrowser, openPage, waitFirstFrame } from '../../tests/web/browser.mjs';

const args = process.argv.slice(2);
const [webRoot, program] = args;
const rounds = Number(args[args.indexOf('--rounds') + 1]) || 5;
if (!webRoot || !program) {
  console.error('usage: node bench/web/run.mjs BUILD_WEB BABYCARE_PROGRAM [--rounds N]');
  process.exit(2);
}
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const SECONDS = 4;

// The desktop program: launch to first frame and frame time from its --stats line, with SDL's
// OpenGL renderer (Mesa's software OpenGL under Xvfb) or its software renderer.
async function desktop(display, work, renderer) {
  const out = execFileSync(program, ['--scene', 'HomeScene', '--stats', '--run-for', String(SECONDS + 1),
    '--window', '1920x1080', '--mute', '--prefs', path.join(work, 'prefs')], {
    env: { ...process.env, DISPLAY: display, SDL_AUDIODRIVER: 'dummy', SDL_RENDER_DRIVER: renderer,
      XDG_CACHE_HOME: path.join(work, 'cache') },
    timeout: 120000, encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'],
  });
  const f = Object.fromEntries([...out.matchAll(/\b([a-z_]+)=([0-9.]+)/g)].map((m) => [m[1], Number(m[2])]));
  return { launch: f.launch_ms, frame: f.frame_ms };
}

// The page: navigation to its first drawn frame, then the frame time once on the home screen.
async function page(browser, server) {
  const { page: p, log } = await openPage(browser, { width: 1920, height: 1080 });
  await p.goto(server.url('index.html?stats&mute'), { waitUntil: 'load' });
  await waitFirstFrame(p);
  const launch = await p.evaluate(() => performance.getEntriesByName('babycare-first-frame')[0].startTime);
  const end = Date.now() + 60000;
  while ((await p.evaluate(() => window.babycareStats?.scene)) !== 'HomeScene' && Date.now() < end) await sleep(100);
  await sleep(1500); // the scene settles (its pictures rasterised)
  await p.evaluate(() => Object.assign(window.babycareStats, { frames: 0, totalMs: 0, worstMs: 0 }));
  await sleep(SECONDS * 1000);
  const s = await p.evaluate(() => window.babycareStats);
  await p.close();
  if (log.errors.length) throw new Error('console errors: ' + log.errors.join(' | '));
  return { launch, frame: s.totalMs / Math.max(1, s.frames) };
}

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'babycare-webbench-'));
const display = ':' + (150 + (process.pid % 100));
const xvfb = spawn('Xvfb', [display, '-screen', '0', '1920x1080x24', '-nolisten', 'tcp'], { stdio: 'ignore' });
const server = await new StaticServer(webRoot).start();
const browser = await launchBrowser();
const cleanUp = async () => {
  await browser.close().catch(() => {});
  await server.stop().catch(() => {});
  xvfb.kill('SIGTERM');
  fs.rmSync(work, { recursive: true, force: true });
};
for (const [signal, status] of [['SIGTERM', 143], ['SIGINT', 130]]) {
  process.on(signal, () => cleanUp().then(() => process.exit(status)));
}
try {
  await sleep(1000);
  await desktop(display, work, 'opengl'); // warms the desktop's picture cache, as a second launch has it
  const gl = [], sw = [], w = [];
  for (let i = 0; i < rounds; i++) {
    const steps = [async () => gl.push(await desktop(display, work, 'opengl')),
      async () => sw.push(await desktop(display, work, 'software')), async () => w.push(await page(browser, server))];
    for (const step of i % 2 ? steps.reverse() : steps) await step();
  }
  const m = (xs, k) => median(xs.map((x) => x[k]));
  const cell = (a, b) => `${a.toFixed(1).padStart(8)} (${(b / a).toFixed(2)}x)`;
  console.log(`page against the desktop program, 1920x1080, HomeScene, medians of ${rounds} interleaved runs`);
  console.log(`${''.padEnd(28)} ${'page'.padStart(8)}   ${'desktop OpenGL (page/it)'.padStart(24)}   ${'desktop software (page/it)'.padStart(26)}`);
  for (const [name, k] of [['launch to first frame (ms)', 'launch'], ['frame time (ms)', 'frame']]) {
    console.log(`${name.padEnd(28)} ${m(w, k).toFixed(1).padStart(8)}   ${cell(m(gl, k), m(w, k)).padStart(24)}   ${cell(m(sw, k), m(w, k)).padStart(26)}`);
  }

  const kinds = { code: ['babycare.wasm', 'main.js', 'index.html', 'sw.js', 'manifest.webmanifest'],
    art: ['art.pack', 'icon.svg', 'icon-192.png', 'icon-512.png'], sound: ['sound.pack'],
    font: ['ComicNeue-Bold.otf'], 'scenes and animations': ['data.pack'] };
  const size = (f) => { try { return fs.readFileSync(path.join(webRoot, f)); } catch { return Buffer.alloc(0); } };
  const wasm = size('babycare.wasm');
  console.log(`module: ${(wasm.length / 1e6).toFixed(2)} MB, gzip ${(zlib.gzipSync(wasm, { level: 9 }).length / 1e6).toFixed(2)} MB`);
  console.log('first visit download by kind (bytes, gzip):');
  let total = 0, totalGz = 0;
  for (const [kind, files] of Object.entries(kinds)) {
    const raw = files.reduce((n, f) => n + size(f).length, 0);
    const gz = files.reduce((n, f) => n + zlib.gzipSync(size(f), { level: 9 }).length, 0);
    total += raw;
    totalGz += gz;
    console.log(`  ${kind.padEnd(22)} ${String(raw).padStart(9)} ${String(gz).padStart(9)}`);
  }
  console.log(`  ${'total'.padEnd(22)} ${String(total).padStart(9)} ${String(totalGz).padStart(9)}`);
} finally {
  await cleanUp();
}
