// What the page's tests and benchmark share: a static server for build/web that can be stopped
// and started again on the same port, and Debian's Chromium, headless, through puppeteer-core.

import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.svg': 'image/svg+xml',
  '.png': 'image/png', '.otf': 'font/otf', '.webmanifest': 'application/manifest+json',
  '.pack': 'application/octet-stream',
};

export class StaticServer {
  constructor(root) {
    this.root = path.resolve(root);
    this.port = 0;
    this.server = null;
    this.bytes = new Map(); // file -> bytes served, for the download figures
  }
  async start() {
    this.server = http.createServer((req, res) => {
      const url = new URL(req.url, 'http://127.0.0.1');
      let file = decodeURIComponent(url.pathname);
      if (file.endsWith('/')) file += 'index.html';
      const full = path.join(this.root, path.normalize(file));
      if (!full.startsWith(this.root + path.sep) || !fs.existsSync(full) || !fs.statSync(full).isFile()) {
        res.writeHead(404);
        res.end();
        return;
      }
      const data = fs.readFileSync(full);
      this.bytes.set(path.basename(full), (this.bytes.get(path.basename(full)) || 0) + data.length);
      res.writeHead(200, { 'Content-Type': TYPES[path.extname(full)] || 'application/octet-stream', 'Cache-Control': 'no-cache' });
      res.end(data);
    });
    this.server.keepAliveTimeout = 100;
    await new Promise((resolve) => this.server.listen(this.port, '127.0.0.1', resolve));
    this.port = this.server.address().port;
    return this;
  }
  async stop() {
    await new Promise((resolve) => {
      this.server.close(resolve);
      this.server.closeAllConnections?.();
    });
  }
  url(page = 'index.html') { return `http://127.0.0.1:${this.port}/${page}`; }
}

export async function launchBrowser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'babycare-chromium-'));
  const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--disable-extensions', '--mute-audio', '--autoplay-policy=document-user-activation-required',
    `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args,
    protocolTimeout: 240000,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// A page at a screen shape, with its console lines and errors collected.
export async function openPage(browser, { width, height, dpr = 1, touch = false }) {
  const page = await browser.newPage();
  const log = { lines: [], errors: [] };
  page.on('console', (m) => {
    log.lines.push(m.type() + ': ' + m.text());
    if (m.type() === 'error') log.errors.push(m.text());
  });
  page.on('pageerror', (e) => log.errors.push(String(e)));
  await page.setViewport({ width: Math.round(width / dpr), height: Math.round(height / dpr), deviceScaleFactor: dpr, hasTouch: touch, isMobile: touch });
  return { page, log };
}

// Waits (bounded) until the page has drawn its first frame of the game.
export async function waitFirstFrame(page, timeoutMs = 60000) {
  await page.waitForFunction(() => performance.getEntriesByName('babycare-first-frame').length > 0, { timeout: timeoutMs, polling: 50 });
}

// How many distinct colours a small copy of the canvas has (1 for a blank frame).
export async function canvasColours(page) {
  return page.evaluate(() => {
    const c = document.getElementById('game');
    const small = document.createElement('canvas');
    small.width = 96;
    small.height = 54;
    const g = small.getContext('2d');
    g.drawImage(c, 0, 0, small.width, small.height);
    const d = g.getImageData(0, 0, small.width, small.height).data;
    const seen = new Set();
    for (let i = 0; i < d.length; i += 4) seen.add((d[i] >> 3) << 10 | (d[i + 1] >> 3) << 5 | (d[i + 2] >> 3));
    return { colours: seen.size, width: c.width, height: c.height };
  });
}
