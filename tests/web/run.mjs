// The page's tests in Debian's headless Chromium: node tests/web/run.mjs BUILD_WEB_FOLDER [name...]
// Each case opens the page as a player would (the browser's own touch input, reloads, a
// stopped server) and reads what the game shows through its probe. Exit status 0 = all pass.

import { StaticServer, launchBrowser, openPage, waitFirstFrame, canvasColours } from './browser.mjs';

const [root, ...only] = process.argv.slice(2);
if (!root) {
  console.error('usage: node tests/web/run.mjs BUILD_WEB_FOLDER [case...]');
  process.exit(2);
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const probe = (page, query) => page.evaluate((q) => (window.babycareProbe ? window.babycareProbe(q) : null), query);

// Runs until the condition holds, at most `ms` milliseconds.
async function until(what, ms, condition) {
  const end = Date.now() + ms;
  for (;;) {
    const value = await condition();
    if (value) return value;
    if (Date.now() > end) throw new Error('waited ' + ms / 1000 + ' s for ' + what);
    await sleep(100);
  }
}

async function waitScene(page, scene, ms = 30000) {
  await until('the scene "' + scene + '"', ms, async () => (await probe(page, 'scene')) === scene);
}

// The object's place in CSS pixels (the probe answers in drawable pixels), once it is active.
async function placeOf(page, path, ms = 10000) {
  const dpr = await page.evaluate(() => window.devicePixelRatio);
  const o = await until(path + ' to be shown', ms, async () => {
    const p = await probe(page, 'object ' + path);
    return p && p.shown ? p : null;
  });
  return { x: o.x / dpr, y: o.y / dpr };
}

// Taps with the touch screen until the condition holds (a child taps again when the screen is
// not listening yet).
async function tapUntil(page, path, what, condition, tries = 12) {
  for (let i = 0; i < tries; i++) {
    const at = await placeOf(page, path);
    await page.touchscreen.tap(at.x, at.y);
    try {
      return await until(what, 4000, condition);
    } catch { /* not yet */ }
  }
  throw new Error('tapping ' + path + ' never gave ' + what);
}

async function drag(page, from, to, steps = 20) {
  await page.touchscreen.touchStart(from.x, from.y);
  for (let i = 1; i <= steps; i++) {
    await page.touchscreen.touchMove(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
    await sleep(16);
  }
  await sleep(600);
  await page.touchscreen.touchEnd();
}

const REWARD = 'PopUps/DailyReward/AnimationHolder/Body/ButtonCollect';
const RATE = 'PopUps/PopUpRate/AnimationHolder/Body/ButtonNoThanks';

// The home screen, its greeting closed if there is one.
async function reachHome(page) {
  await waitScene(page, 'HomeScene', 40000);
  const greeting = await until('the greeting', 5000, async () => {
    for (const b of [REWARD, RATE]) if ((await probe(page, 'object ' + b))?.shown) return b;
    return null;
  }).catch(() => null);
  if (greeting) {
    await tapUntil(page, greeting, 'the greeting to close', async () => !(await probe(page, 'object ' + greeting))?.shown);
  }
}

const PHONE = { width: 2340, height: 1080, dpr: 3, touch: true };

const cases = {
  // Each shape: no console error, a drawn frame that is not blank, a canvas of the screen's pixels.
  async shapes(browser, server) {
    for (const shape of [PHONE, { width: 2048, height: 1536, dpr: 2, touch: true }, { width: 1280, height: 720, dpr: 1 }]) {
      const { page, log } = await openPage(browser, shape);
      await page.goto(server.url(), { waitUntil: 'load' });
      await waitFirstFrame(page);
      await sleep(1500);
      const c = await canvasColours(page);
      const name = shape.width + 'x' + shape.height + ' DPR ' + shape.dpr;
      if (c.width !== shape.width || c.height !== shape.height) throw new Error(name + ': canvas ' + c.width + 'x' + c.height);
      if (c.colours < 20) throw new Error(name + ': a blank frame (' + c.colours + ' colours)');
      if (log.errors.length) throw new Error(name + ': console errors: ' + log.errors.join(' | '));
      await page.close();
    }
  },

  // The browser's touch input: home, play, the changing-clothes baby, the dirty clothes into the
  // basket, then an item of the top strip dragged onto the baby, which wears it.
  async touch(browser, server) {
    const { page, log } = await openPage(browser, PHONE);
    await page.goto(server.url('index.html?seed=7&mute&scene=HomeScene'), { waitUntil: 'load' });
    await reachHome(page);
    await tapUntil(page, 'Canvas/ButtonPlay', 'the selection screen', async () => (await probe(page, 'scene')) === 'SelectMinigame');
    await sleep(1500);
    const offered = await probe(page, 'offered');
    const slot = offered.indexOf(0);
    if (slot < 0) throw new Error('changing clothes is not on offer with this seed: ' + JSON.stringify(offered));
    await tapUntil(page, 'Canvas/Slot' + slot + '/BabyButton', 'the changing-clothes scene', async () => (await probe(page, 'scene')) === 'Minigame 1');
    await sleep(2500);
    const basket = await placeOf(page, 'Canvas/Basket/BasketPoint');
    for (let attempt = 0; attempt < 6; attempt++) {
      let out = 0;
      for (const piece of ['Canvas/DirtyShirt', 'Canvas/DirtyTrousers']) {
        const p = await probe(page, 'object ' + piece);
        if (!p || !p.shown) continue;
        out++;
        await drag(page, await placeOf(page, piece), basket);
        await sleep(1500);
      }
      if (!out) break;
    }
    await placeOf(page, 'Canvas/TopMenu/Scroll/Content', 5000);
    await sleep(1500);
    let worn = 0;
    for (let attempt = 0; attempt < 3 && !worn; attempt++) {
      const item = await placeOf(page, await probe(page, 'firstchild Canvas/TopMenu/Scroll/Content'));
      await drag(page, item, await placeOf(page, 'Canvas/Baby/P1'));
      worn = await until('the baby to wear the item', 2000, () => probe(page, 'children Canvas/Baby/P1')).catch(() => 0);
    }
    if (!worn) throw new Error('the baby wears nothing after the drags');
    if (log.errors.length) throw new Error('console errors: ' + log.errors.join(' | '));
  },

  // The screen's safe area, as the browser reports it (a home bar, a status bar, a notch): the
  // buttons at the screen's edges move inside it as soon as it changes, the background does not.
  // The left inset is wider than the game's own side margin at this shape (about 48 CSS px),
  // which it replaces; on the right the game's margin stays.
  async insets(browser, server) {
    const { page, log } = await openPage(browser, { width: 2532, height: 1170, dpr: 3, touch: true });
    const cdp = await page.createCDPSession();
    await page.goto(server.url('index.html?mute&scene=Minigame%201'), { waitUntil: 'load' });
    await waitScene(page, 'Minigame 1');
    const edges = async () => {
      const targets = await probe(page, 'targets');
      const box = (path) => targets.find((t) => t.path === path);
      return { home: box('Canvas/ButtonHome'), menu: box('Canvas/RightMenu/Category1'), next: await probe(page, 'object Canvas/ButtonNext') };
    };
    // Settled: two reads a moment apart agree.
    let before = await edges();
    await until('the edge buttons to settle', 10000, async () => {
      await sleep(300);
      const now = await edges();
      const same = JSON.stringify(now) === JSON.stringify(before);
      before = now;
      return same && now.home && now.menu;
    });
    const cornerBefore = await probe(page, 'corner');
    const inset = { top: 24, left: 60, bottom: 34, right: 0 };
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: inset });
    const after = await until('the home button to move', 5000, async () => {
      const now = await edges();
      return now.home && now.home.y !== before.home.y ? now : null;
    });
    const px = (css) => css * 3;
    const safe = { left: px(inset.left), top: px(inset.top), right: 2532 - px(inset.right), bottom: 1170 - px(inset.bottom) };
    const near = (a, b) => Math.abs(a - b) < 1.5;
    const home = after.home;
    if (home.x < safe.left || home.y < safe.top) throw new Error('the home button is outside the safe area: ' + JSON.stringify([home, safe]));
    // It keeps its margin, now from the safe area's corner (the game's own left margin was 143 px).
    if (!near(home.x - before.home.x, safe.left - 143) || !near(home.y - before.home.y, safe.top)) {
      throw new Error('the home button moved from ' + JSON.stringify(before.home) + ' to ' + JSON.stringify(home));
    }
    // The side menu stays at the right edge and is centred in the safe area's height.
    const menu = after.menu;
    if (!near(menu.x, before.menu.x) || !near(menu.y - before.menu.y, (safe.top - px(inset.bottom)) / 2) || menu.x + menu.w > safe.right) {
      throw new Error('the side menu moved from ' + JSON.stringify(before.menu) + ' to ' + JSON.stringify(menu));
    }
    // The next button (shown at the end) keeps its place above the home bar.
    if (!near(after.next.x, before.next.x) || !near(before.next.y - after.next.y, px(inset.bottom))) {
      throw new Error('the next button moved from ' + JSON.stringify(before.next) + ' to ' + JSON.stringify(after.next));
    }
    const c = await canvasColours(page);
    if (c.width !== 2532 || c.height !== 1170 || c.colours < 20) throw new Error('the picture: ' + JSON.stringify(c));
    // Known from the start: the grown-ups' button in the home screen's bottom left corner sits
    // the same distance from the safe area's corner as it does from the screen's without insets.
    await page.goto(server.url('index.html?mute&scene=HomeScene'), { waitUntil: 'load' });
    await waitScene(page, 'HomeScene');
    const corner = await probe(page, 'corner');
    if (!near(corner.x, cornerBefore.x + px(inset.left)) || !near(corner.y, cornerBefore.y - px(inset.bottom))) {
      throw new Error('the grown-ups\' button is at ' + JSON.stringify(corner) + ', without insets at ' + JSON.stringify(cornerBefore));
    }
    if (log.errors.length) throw new Error('console errors: ' + log.errors.join(' | '));
  },

  // index.html?autoplay plays the whole game in the page and says how it went.
  async autoplay(browser, server) {
    const { page, log } = await openPage(browser, { width: 1280, height: 720 });
    await page.goto(server.url('index.html?autoplay&mute'), { waitUntil: 'load' });
    const title = await until('the autoplay summary', 240000, async () => {
      const t = await page.title();
      return /^autoplay: \d+ of \d+ minigames completed/.test(t) ? t : null;
    });
    const m = /^autoplay: (\d+) of (\d+)/.exec(title);
    const shown = await page.$eval('#status', (e) => e.textContent);
    if (!log.lines.some((l) => l.endsWith(title))) throw new Error('the summary is not on the console');
    if (shown !== title) throw new Error('the page shows "' + shown + '"');
    if (m[1] !== m[2]) throw new Error(title + '\n' + log.lines.filter((l) => /stuck|no autoplay/.test(l)).join('\n'));
    if (log.errors.length) throw new Error('console errors: ' + log.errors.join(' | '));
  },

  // A phone's rules: sound and the full screen may start only once a touch has activated the
  // page, which it does as the finger lifts. A child's first touch, held a while, starts both
  // (the home screen's music is heard). Read without puppeteer's evaluate, which would count
  // as a user gesture itself.
  async sound(browser, server) {
    const { page, log } = await openPage(browser, { width: 1280, height: 720, touch: true });
    const cdp = await page.createCDPSession();
    const read = async (expression) => (await cdp.send('Runtime.evaluate', { expression, returnByValue: true, userGesture: false })).result.value;
    await page.goto(server.url('index.html?scene=HomeScene'), { waitUntil: 'load' });
    await until('the home screen', 40000, () => read('!!window.babycareProbe && babycareProbe("scene") === "HomeScene"'));
    if (await read('navigator.userActivation.hasBeenActive')) throw new Error('the page was activated before the first touch');
    await page.touchscreen.touchStart(640, 600);
    await sleep(800);
    await page.touchscreen.touchEnd();
    await until('sound from the mixer', 5000, () => read('babycareHeard() > 0.001'));
    await until('the full screen', 3000, () => read('!!document.fullscreenElement'));
    if (log.errors.length) throw new Error('console errors: ' + log.errors.join(' | '));
    const refused = log.lines.filter((l) => /user gesture|not allowed to start/i.test(l));
    if (refused.length) throw new Error('the browser refused: ' + refused.join(' | '));
  },

  // The rate prompt's five stars open the store in a new tab, but only through the grown-ups'
  // gate: nothing opens until its four keys are tapped in order.
  async gate(browser, server) {
    const { page, log } = await openPage(browser, PHONE);
    await page.evaluateOnNewDocument(() => {
      window.opened = [];
      window.open = (url, target) => { window.opened.push([url, target]); return null; };
    });
    // Straight to the home screen (no splash to count this start): the prompt's sixth start.
    await page.evaluateOnNewDocument(() => {
      if (!sessionStorage.getItem('seeded')) {
        sessionStorage.setItem('seeded', '1');
        localStorage.setItem('babycare:prefs.json', JSON.stringify({ ints: { appStartedNumber: 6 }, floats: {}, strings: {} }));
      }
    });
    await page.goto(server.url('index.html?mute&scene=HomeScene'), { waitUntil: 'load' });
    await waitScene(page, 'HomeScene', 40000);
    const star = 'PopUps/PopUpRate/AnimationHolder/Body/ContentHolder/StarsHolder/StarBG5';
    await tapUntil(page, star, 'the grown-ups\' gate', async () => (await probe(page, 'gate'))?.shown);
    if ((await page.evaluate(() => window.opened.length)) !== 0) throw new Error('an address opened before the gate was answered');
    const dpr = 3;
    for (const key of (await probe(page, 'gate')).keys) {
      await page.touchscreen.tap(key.x / dpr, key.y / dpr);
      await sleep(300);
    }
    const opened = await until('the store to open', 3000, () => page.evaluate(() => (window.opened.length ? window.opened : null)));
    if (opened.length !== 1 || !/^https:\/\//.test(opened[0][0]) || opened[0][1] !== '_blank') throw new Error('opened: ' + JSON.stringify(opened));
    if (log.errors.length) throw new Error('console errors: ' + log.errors.join(' | '));
  },

  // What a visit kept is there on the next one, even when the tab was killed without being
  // hidden first (as a phone's system may): the start counted and the daily reward collected.
  async progress(browser, server) {
    let { page, log } = await openPage(browser, PHONE);
    await page.goto(server.url('index.html?mute'), { waitUntil: 'load' });
    await reachHome(page);
    const before = await probe(page, 'pref appStartedNumber');
    const reward = await probe(page, 'pref LevelReward');
    if (!before || !reward || reward.int < 1) throw new Error('after the greeting: ' + JSON.stringify([before, reward]));
    await until('the collected reward in the local storage', 15000, () => page.evaluate(() => /"LevelReward": [1-9]/.test(localStorage.getItem('babycare:prefs.json') || '')));
    const crashed = new Promise((resolve) => page.once('error', resolve)); // puppeteer's word for a crash
    const cdp = await page.createCDPSession();
    cdp.send('Page.crash').catch(() => { /* the page is gone */ });
    await Promise.race([crashed, sleep(5000).then(() => { throw new Error('the tab did not crash'); })]);
    await page.close().catch(() => {});
    const errors = log.errors;
    ({ page, log } = await openPage(browser, PHONE));
    await page.goto(server.url('index.html?mute'), { waitUntil: 'load' });
    await waitScene(page, 'HomeScene', 40000);
    const after = await probe(page, 'pref appStartedNumber');
    if (!after || after.int !== before.int + 1) throw new Error('appStartedNumber ' + JSON.stringify(before) + ' then ' + JSON.stringify(after));
    const kept = await probe(page, 'pref LevelReward');
    if (!kept || kept.int < reward.int) throw new Error('LevelReward ' + JSON.stringify(reward) + ' then ' + JSON.stringify(kept));
    errors.push(...log.errors);
    if (errors.length) throw new Error('console errors: ' + errors.join(' | '));
  },

  // A damaged store: one console line, the data set aside, a game that plays and saves anew.
  async corrupt(browser, server) {
    const { page, log } = await openPage(browser, PHONE);
    // Damaged before the page's own script runs, on the first visit only.
    await page.evaluateOnNewDocument(() => {
      if (!sessionStorage.getItem('seeded')) {
        sessionStorage.setItem('seeded', '1');
        localStorage.clear();
        localStorage.setItem('babycare:prefs.json', '{"ints": {"appStartedNumber": 4');
      }
    });
    await page.goto(server.url('index.html?mute&scene=HomeScene'), { waitUntil: 'load' });
    await reachHome(page);
    const lines = log.lines.filter((l) => /prefs\.json/i.test(l));
    if (lines.length !== 1) throw new Error('expected one line about the store, got: ' + JSON.stringify(lines));
    const kept = await page.evaluate(() => Object.keys(localStorage).filter((k) => k.includes('corrupt')).map((k) => [k, localStorage.getItem(k)]));
    if (kept.length !== 1 || !kept[0][1].startsWith('{"ints": {"appStartedNumber": 4')) throw new Error('the bad data is not set aside: ' + JSON.stringify(kept));
    await page.goto(server.url('index.html?mute'), { waitUntil: 'load' });
    await waitScene(page, 'HomeScene', 40000);
    const started = await probe(page, 'pref appStartedNumber');
    if (!started || started.int < 1) throw new Error('the new store does not count the starts: ' + JSON.stringify(started));
    if (log.errors.length) throw new Error('console errors: ' + log.errors.join(' | '));
  },

  // The second visit plays from the service worker's copy with the server gone.
  async offline(browser, server) {
    const { page, log } = await openPage(browser, PHONE);
    await page.goto(server.url('index.html?mute'), { waitUntil: 'load' });
    await waitFirstFrame(page);
    await page.evaluate(() => Promise.race([navigator.serviceWorker.ready, new Promise((r) => setTimeout(r, 20000))]));
    await until('the service worker to control the page', 20000, () => page.evaluate(() => !!navigator.serviceWorker.controller).catch(() => false))
      .catch(async () => { await page.reload({ waitUntil: 'load' }); });
    await server.stop();
    try {
      await page.reload({ waitUntil: 'load' });
      await waitFirstFrame(page);
      await waitScene(page, 'Splash', 20000).catch(() => waitScene(page, 'HomeScene', 20000));
      const c = await canvasColours(page);
      if (c.colours < 20) throw new Error('a blank frame offline');
      if (log.errors.length) throw new Error('console errors: ' + log.errors.join(' | '));
    } finally {
      await server.start();
    }
  },
};

const server = await new StaticServer(root).start();
let browser = null;
let failed = 0;
const stop = async () => {
  try { await browser?.close(); } catch { /* gone already */ }
  try { await server.stop(); } catch { /* stopped already */ }
};
process.on('SIGTERM', async () => { await stop(); process.exit(143); });
process.on('SIGINT', async () => { await stop(); process.exit(130); });

for (const [name, run] of Object.entries(cases)) {
  if (only.length && !only.includes(name)) continue;
  const t0 = Date.now();
  browser = await launchBrowser(); // a fresh profile: no storage or cache from another case
  try {
    await run(browser, server);
    console.log(`web: ${name}: ok (${((Date.now() - t0) / 1000).toFixed(1)} s)`);
  } catch (e) {
    failed++;
    console.log(`web: ${name}: FAILED: ${e.message}`);
  } finally {
    await browser.close();
    browser = null;
  }
}
await server.stop();
console.log(failed ? `web: ${failed} case(s) failed` : 'web: every case passed');
process.exit(failed ? 1 : 0);
