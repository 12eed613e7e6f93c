// Browser test of the web build on a desktop-sized window: serves the dist
// folder on localhost, opens it in headless chromium through playwright-core
// and checks that
//   - the game starts (its start-up log lines reach the console, frames run),
//   - the canvas shows a picture, letterboxed to the design's shape,
//   - a two-finger touch reaches the game at the right design points,
//   - a value written to the save store is still there after a reload,
//   - nothing went wrong on the page (no page errors, no console errors),
//   - an upright phone is asked to turn, and without IndexedDB the game goes on.
// phone-test.cjs plays a stage by touch on emulated phones, offline.
// Screenshots are kept in the artefact folder.
//
// node web-test.cjs --dist DIR [--artifacts DIR] [--chromium PATH]
// (chromium is otherwise QR_CHROMIUM or the first chromium on PATH).

'use strict';

const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');
const {
  START_TIMEOUT_MS, TestRun, launchBrowser, serve, canvasToDesign, pictureStats,
} = require('./common.cjs');

// Not the design's shape, so the letterbox shows: bars above and below.
const VIEWPORT = { width: 1024, height: 640 };


async function main() {
  const run = new TestRun(process.argv.slice(2));
  const { dist, artifacts, check, skip } = run;

  const server = await serve({ folder: dist });
  const base = `http://127.0.0.1:${server.address().port}`;
  // Animation frames as fast as they can run, like a screen far above 60 Hz:
  // the game must still step at 60 Hz.
  const browser = await launchBrowser(chromium, run.args.chromium, ['--disable-gpu-vsync', '--disable-frame-rate-limit']);
  try {
    const context = await browser.newContext({ viewport: VIEWPORT, deviceScaleFactor: 1, hasTouch: true });
    const page = await context.newPage();
    const consoleLines = [];
    const problems = [];
    page.on('console', (msg) => {
      consoleLines.push(msg.text());
      if (msg.type() === 'error') problems.push(`console error: ${msg.text()}`);
    });
    page.on('pageerror', (err) => problems.push(`page error: ${err.message}`));

    const frames = () => page.evaluate(() => (window.Module && Module.calledRun ? Module._qr_debug_frames() : -1));
    const waitFrames = async (count) => {
      const target = (await frames()) + count;
      await page.waitForFunction((n) => Module._qr_debug_frames() >= n, target, { timeout: START_TIMEOUT_MS });
    };
    const started = async () => {
      await page.waitForFunction(() => window.Module && Module.calledRun && Module._qr_debug_frames() > 0,
        null, { timeout: START_TIMEOUT_MS });
      await waitFrames(30);
    };

    // ---- start-up
    const t0 = Date.now();
    await page.goto(`${base}/index.html`);
    await started();
    const videoLine = consoleLines.find((l) => l.startsWith('[quillrun] Video: '));
    check('the game starts and logs its renderer', videoLine !== undefined,
      `${videoLine || 'no "[quillrun] Video:" line'} (${Date.now() - t0} ms to 30 frames)`);

    // ---- 60 game frames a second, however often the browser draws
    const rates = await page.evaluate(async () => {
      let animationFrames = 0;
      let running = true;
      const tick = () => { animationFrames += 1; if (running) requestAnimationFrame(tick); };
      requestAnimationFrame(tick);
      const frames0 = Module._qr_debug_frames();
      const t0 = performance.now();
      await new Promise((r) => setTimeout(r, 2000));
      running = false;
      const seconds = (performance.now() - t0) / 1000;
      return { browser: animationFrames / seconds, game: (Module._qr_debug_frames() - frames0) / seconds };
    });
    const rateDetail = `${rates.browser.toFixed(0)} animation frames/s, ${rates.game.toFixed(1)} game frames/s`;
    if (rates.browser > 75) {
      check('the game steps at 60 Hz while the browser draws faster', Math.abs(rates.game - 60) <= 4, rateDetail);
    } else {
      // Software GL (no GPU) cannot draw the game this fast.
      skip('the game steps at 60 Hz while the browser draws faster', `the browser drew too slowly here: ${rateDetail}`);
    }

    // ---- the picture
    const canvasBox = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      return { x: r.left, y: r.top, w: r.width, h: r.height, pw: c.width, ph: c.height };
    });
    check('the canvas fills the window', canvasBox.w === VIEWPORT.width && canvasBox.h === VIEWPORT.height &&
      canvasBox.pw === VIEWPORT.width && canvasBox.ph === VIEWPORT.height, JSON.stringify(canvasBox));
    const shot = await page.screenshot({ path: path.join(artifacts, 'start.png') });
    const map = canvasToDesign(0, 0, canvasBox.pw, canvasBox.ph);
    const bandRows = Math.max(0, Math.floor(map.top) - 2);
    const stats = await pictureStats(page, shot, bandRows);
    check('the canvas shows a picture', stats.colours >= 8 && stats.topShare < 0.95,
      `${stats.colours} colours, the commonest covers ${(100 * stats.topShare).toFixed(1)}%`);
    check('the picture is letterboxed to the design shape', bandRows > 0 && stats.bandMax <= 8,
      `top ${bandRows} rows, brightest channel there ${stats.bandMax}`);

    // ---- two fingers at once
    await page.evaluate(() => Module._qr_debug_watch_touches());
    await waitFrames(2);
    const fingers = [
      { x: canvasBox.x + canvasBox.w * 0.15, y: canvasBox.y + canvasBox.h * 0.8, id: 0 },
      { x: canvasBox.x + canvasBox.w * 0.85, y: canvasBox.y + canvasBox.h * 0.7, id: 1 },
    ];
    const audioState = () => page.evaluate(() => {
      const context = Module.SDL2 && Module.SDL2.audioContext;
      return context ? context.state : 'none';
    });
    const audioBefore = await audioState();
    const cdp = await context.newCDPSession(page);
    const linesBefore = consoleLines.length;
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers });
    await waitFrames(3);
    await page.screenshot({ path: path.join(artifacts, 'two-fingers.png') });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: fingers });
    await waitFrames(3);
    const began = await page.evaluate(() => Module._qr_debug_touches_began());
    const seen = consoleLines.slice(linesBefore)
      .map((l) => /web: touch (\d+) began at (-?\d+), (-?\d+)/.exec(l)).filter(Boolean)
      .map((m) => ({ id: Number(m[1]), x: Number(m[2]), y: Number(m[3]) }));
    const matched = fingers.every((f) => {
      const want = canvasToDesign(f.x - canvasBox.x, f.y - canvasBox.y, canvasBox.pw, canvasBox.ph);
      return seen.some((s) => Math.abs(s.x - want.x) <= 3 && Math.abs(s.y - want.y) <= 3);
    });
    const ids = new Set(seen.map((s) => s.id));
    check('two simultaneous fingers reach the game at their design points',
      began === 2 && seen.length === 2 && ids.size === 2 && matched, JSON.stringify(seen));
    // Browsers hold sound back until the first touch; then it must play.
    const audioAfter = await audioState();
    check('sound runs once the page has been touched', audioAfter === 'running', `audio ${audioBefore} -> ${audioAfter}`);

    // ---- the save store survives a reload
    const key = 'web-test.value';
    const value = 1 + Math.floor(Math.random() * 1000000);
    const pushesBefore = await page.evaluate(() => Module._qr_debug_storage_pushes());
    const flushed = await page.evaluate(([k, v]) => Module.ccall('qr_debug_store_set', 'number',
      ['string', 'number'], [k, v]), [key, value]);
    await page.waitForFunction((n) => Module._qr_debug_storage_pushes() > n, pushesBefore, { timeout: 10000 })
      .catch(() => {});
    const pushed = await page.evaluate(() => [Module._qr_debug_storage_pushes(), Module._qr_debug_storage_failures()]);
    check('a flushed store is pushed to browser storage', flushed === 1 && pushed[0] > pushesBefore && pushed[1] === 0,
      `flush ${flushed}, pushes ${pushesBefore} -> ${pushed[0]}, failures ${pushed[1]}`);
    const storeFile = () => page.evaluate(() => {
      try { return Module.FS.readFile('/saves/progress.kv', { encoding: 'utf8' }); } catch (e) { return null; }
    });
    const storeBefore = await storeFile();
    await page.reload();
    await started();
    const storeAfter = await storeFile();
    check('the whole store file comes back after a reload', storeBefore !== null && storeAfter === storeBefore,
      `${storeBefore === null ? 'no' : storeBefore.split('\n').length} lines before, ` +
      `${storeAfter === null ? 'no' : storeAfter.split('\n').length} after`);
    const readBack = await page.evaluate((k) => Module.ccall('qr_debug_store_get', 'number',
      ['string', 'number'], [k, -1]), key);
    check('the stored value is there after a reload', readBack === value, `wrote ${value}, read ${readBack}`);
    await page.screenshot({ path: path.join(artifacts, 'after-reload.png') });


    const storeTrouble = consoleLines.filter((l) => l.includes('store: '));
    check('the store logged no trouble', storeTrouble.length === 0, storeTrouble.join(' | '));
    check('no page errors or console errors', problems.length === 0, problems.join(' | '));
    fs.writeFileSync(path.join(artifacts, 'console.txt'), consoleLines.join('\n') + '\n');
    await context.close();

    // ---- a phone held upright, in a browser without IndexedDB (some private modes)
    const upright = await browser.newContext({ viewport: { width: 400, height: 760 }, deviceScaleFactor: 1, hasTouch: true });
    await upright.addInitScript(() => Object.defineProperty(window, 'indexedDB', { value: undefined }));
    const phone = await upright.newPage();
    const phoneLines = [];
    phone.on('console', (msg) => phoneLines.push(msg.text()));
    phone.on('pageerror', (err) => phoneLines.push(`page error: ${err.message}`));
    await phone.goto(`${base}/index.html`);
    await phone.waitForFunction(() => window.Module && Module.calledRun && Module._qr_debug_frames() > 5,
      null, { timeout: START_TIMEOUT_MS });
    const hint = await phone.evaluate(() => {
      const r = document.getElementById('rotate');
      return { display: getComputedStyle(r).display, text: r.textContent.trim() };
    });
    await phone.screenshot({ path: path.join(artifacts, 'portrait.png') });
    check('an upright phone is asked to turn', hint.display === 'flex' && /turn/i.test(hint.text), JSON.stringify(hint));
    const phoneFlush = await phone.evaluate(() => Module.ccall('qr_debug_store_set', 'number',
      ['string', 'number'], ['web-test.value', 7]));
    await phone.waitForFunction(() => Module._qr_debug_storage_failures() > 0, null, { timeout: 10000 }).catch(() => {});
    const framesThen = await phone.evaluate(() => Module._qr_debug_frames());
    await phone.waitForFunction((n) => Module._qr_debug_frames() > n + 3, framesThen, { timeout: 20000 }).catch(() => {});
    const after = await phone.evaluate(() => ({
      frames: Module._qr_debug_frames(), failures: Module._qr_debug_storage_failures(),
      value: Module.ccall('qr_debug_store_get', 'number', ['string', 'number'], ['web-test.value', -1]),
    }));
    const loadLogged = phoneLines.some((l) => l.includes('store: cannot load the saved data from browser storage'));
    const saveLogged = phoneLines.some((l) => l.includes('store: cannot save to browser storage'));
    check('without browser storage the failures are logged and the game goes on',
      loadLogged && saveLogged && phoneFlush === 1 && after.failures > 0 && after.value === 7 && after.frames > framesThen &&
      !phoneLines.some((l) => l.startsWith('page error')),
      `load logged ${loadLogged}, save logged ${saveLogged}, ${JSON.stringify(after)}`);
    fs.writeFileSync(path.join(artifacts, 'console-portrait.txt'), phoneLines.join('\n') + '\n');
  } catch (err) {
    // A step that timed out or threw: the checks so far still count.
    check('the test ran to its end', false, String(err.message || err).split('\n')[0]);
  } finally {
    await browser.close();
    server.close();
  }

  return run.finish();
}

main().then((ok) => process.exit(ok ? 0 : 1), (err) => {
  console.error(`web test: ${err.stack || err}`);
  console.log('0 passed, 1 failed');
  process.exit(1);
});
