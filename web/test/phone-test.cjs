// Browser test of the web build as a phone meets it: emulated phones in
// landscape (device scale factor 3, touch), served on localhost and driven in
// headless chromium through playwright-core. It checks that
//   - the manifest parses and names icons that exist in their stated sizes,
//   - the canvas is drawn at the device's pixel density, and the control
//     strips take touches where the layout puts them (a 19.5:9 and a 20:9
//     phone),
//   - the service worker takes control, and with the network cut the page
//     reloads, starts and plays: taps reach 1-1 and a recorded run of 1-1,
//     sent as a run finger and a jump finger at the replay's game frames,
//     clears it,
//   - the first touch asks for full screen; a wake lock is held while a stage
//     is shown and let go while the page is hidden,
//   - while the page is hidden the game steps no frames, and the store in
//     IndexedDB holds the clear; shown again, frames and sound resume,
//   - a build with changed content replaces the offline copy once,
// and measures the main thread's time per frame in a stage (median and 95th
// percentile over 600 frames, without and with 4x CPU throttling), written
// to frame-times.json in the artefact folder: a measurement, not a check
// (QR_WEB_MEASURE=0 leaves it out, as CI does to save its minutes).
//
// node phone-test.cjs --dist DIR [--artifacts DIR] [--chromium PATH]
// QR_WEB_REPLAY names the replay of stage 1-1 (by default the committed one).

'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { chromium } = require('playwright-core');
const {
  START_TIMEOUT_MS, DEFAULT_REPLAY, STRIPS, RUN_FINGER, JUMP_FINGER,
  TestRun, launchBrowser, parseReplay, serve, GameDriver,
} = require('./common.cjs');

const PHONES = [
  { name: 'phone-19.5x9', viewport: { width: 844, height: 390 } },
  { name: 'phone-20x9', viewport: { width: 800, height: 360 } },
];
const SCALE = 3;
const BENCH_FRAMES = 600;
// The measurement's screen: a phone's shape at one pixel per point, so that
// software GL (no GPU here) paints fast enough for 600 frames in reasonable
// time; the main thread's work per frame does not depend on the pixel count.
const BENCH_VIEWPORT = { width: 640, height: 296 };

// Before any script of the page: a wake lock and a full-screen request that
// record what the page asks of them (headless chromium grants neither).
function recordPageRequests() {
  window.__qrAsked = { fullscreen: 0, wakeLocks: 0, held: 0, releases: 0 };
  const asked = window.__qrAsked;
  Element.prototype.requestFullscreen = function () {
    asked.fullscreen += 1;
    return Promise.reject(new Error('not in this test'));
  };
  const wakeLock = {
    request: () => {
      asked.wakeLocks += 1;
      asked.held += 1;
      const listeners = [];
      let released = false;
      return Promise.resolve({
        type: 'screen',
        get released() { return released; },
        addEventListener: (type, fn) => { if (type === 'release') listeners.push(fn); },
        release: () => {
          if (!released) {
            released = true;
            asked.held -= 1;
            asked.releases += 1;
            listeners.forEach((fn) => fn());
          }
          return Promise.resolve();
        },
      });
    },
  };
  Object.defineProperty(navigator, 'wakeLock', { value: wakeLock, configurable: true });
}

// The page's visibility as the browser would report it for a tab put away.
function setHidden(page, hidden) {
  return page.evaluate((h) => {
    if (h) {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    } else {
      delete document.hidden;
      delete document.visibilityState;
    }
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// The store file as IndexedDB holds it (the save folder's database).
function storedStore(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const open = indexedDB.open('/saves');
    open.onerror = () => resolve(null);
    open.onsuccess = () => {
      try {
        const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/saves/progress.kv');
        get.onsuccess = () => resolve(get.result ? new TextDecoder().decode(get.result.contents) : null);
        get.onerror = () => resolve(null);
      } catch (e) { resolve(null); }
    };
  }));
}

function storedValue(text, key) {
  const m = text && new RegExp(`^${key}=(-?\\d+)`, 'm').exec(text);
  return m ? Number(m[1]) : null;
}

// Width and height from a PNG's header.
function pngSize(buffer) {
  if (buffer.length < 24 || buffer.toString('latin1', 1, 4) !== 'PNG') return null;
  return { width: buffer.readUInt32BE(16), height: buffer.readUInt32BE(20) };
}

function percentile(sorted, share) {
  return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(share * sorted.length))] : NaN;
}

async function main() {
  const run = new TestRun(process.argv.slice(2));
  const { dist, artifacts, check, skip } = run;

  const site = { folder: dist };
  const server = await serve(site);
  const base = `http://127.0.0.1:${server.address().port}`;
  const browser = await launchBrowser(chromium, run.args.chromium);
  const secondDist = fs.mkdtempSync(path.join(os.tmpdir(), 'quillrun-dist-'));
  try {
    // ---- the manifest and its icons
    const pageText = fs.readFileSync(path.join(dist, 'index.html'), 'utf8');
    let manifest = null;
    try {
      manifest = JSON.parse(fs.readFileSync(path.join(dist, 'manifest.webmanifest'), 'utf8'));
    } catch (e) { /* reported below */ }
    check('the page names its manifest', /<link rel="manifest" href="manifest.webmanifest">/.test(pageText));
    check('the manifest parses and asks for a full-screen landscape app', manifest !== null &&
      manifest.display === 'fullscreen' && manifest.orientation === 'landscape' && !!manifest.name &&
      /^#[0-9a-f]{6}$/i.test(manifest.theme_color || ''), manifest ? JSON.stringify({
      name: manifest.name, display: manifest.display, orientation: manifest.orientation, theme: manifest.theme_color,
    }) : 'no manifest');
    const icons = (manifest && manifest.icons) || [];
    const iconTrouble = icons.map((icon) => {
      const file = path.join(dist, icon.src);
      if (!fs.existsSync(file)) return `${icon.src} missing`;
      const size = pngSize(fs.readFileSync(file));
      return size && `${size.width}x${size.height}` === icon.sizes ? null : `${icon.src} is not ${icon.sizes}`;
    }).filter(Boolean);
    check('the manifest names existing icons of their stated sizes, 192 and 512 among them',
      icons.length > 0 && iconTrouble.length === 0 && ['192x192', '512x512'].every((s) => icons.some((i) => i.sizes === s)),
      iconTrouble.join(', ') || icons.map((i) => `${i.src} ${i.sizes}`).join(', '));

    const replayPath = process.env.QR_WEB_REPLAY ? path.resolve(process.env.QR_WEB_REPLAY) : DEFAULT_REPLAY;
    const replay = fs.existsSync(replayPath) ? parseReplay(fs.readFileSync(replayPath, 'utf8')) : null;

    for (const [index, phone] of PHONES.entries()) {
      const context = await browser.newContext({
        viewport: phone.viewport, deviceScaleFactor: SCALE, hasTouch: true, isMobile: true,
      });
      await context.addInitScript(recordPageRequests);
      const page = await context.newPage();
      const problems = [];
      const lines = [];
      page.on('console', (msg) => {
        lines.push(msg.text());
        if (msg.type() === 'error') problems.push(`console error: ${msg.text()}`);
      });
      page.on('pageerror', (err) => problems.push(`page error: ${err.message}`));
      const game = new GameDriver(page, await context.newCDPSession(page));
      const shot = (name) => path.join(artifacts, `${phone.name}-${name}.png`);

      await page.goto(`${base}/`);
      await game.started();
      const box = game.box;
      check(`${phone.name}: the canvas is drawn at the device's pixel density`,
        box.dpr === SCALE && box.pw === Math.round(box.w * SCALE) && box.ph === Math.round(box.h * SCALE) &&
        box.w === phone.viewport.width && box.h === phone.viewport.height, JSON.stringify(box));

      if (index === 0) {
        // ---- offline: the second visit needs no network
        const active = await page.evaluate(() => navigator.serviceWorker.ready.then((r) => !!r.active))
          .catch(() => false);
        await page.reload();
        await game.started();
        const controlled = await page.evaluate(() => !!navigator.serviceWorker.controller);
        check('the service worker takes control of the page', active && controlled,
          `active ${active}, controlling ${controlled}`);
        const requestsBefore = site.requests;
        await context.setOffline(true);
        await page.reload();
        await game.started();
        check('with the network cut the page reloads and starts', (await game.frames()) > 0 &&
          site.requests === requestsBefore, `${site.requests - requestsBefore} requests reached the server`);

        // ---- into 1-1 and through it by touch, still offline
        if (!replay) {
          skip('1-1 is cleared by touch on a phone, offline', `no replay at ${replayPath}`);
        } else {
          const reached = await game.enterFirstStage(shot('stage-select'));
          check('taps lead from the title through the stage select into 1-1', reached === 0, `stage state ${reached}`);
          const asked = await page.evaluate(() => ({ ...window.__qrAsked }));
          check('the first touch asks for full screen, once', asked.fullscreen === 1, JSON.stringify(asked));
          await game.waitFrames(5);
          const lockInStage = await page.evaluate(() => window.__qrAsked.held);
          if (reached === 0) {
            const run = await game.playReplay(replay, shot('stage-playing'));
            check('each touch step reaches the game on its frame', run.late.length === 0 && run.missed.length === 0,
              `${run.steps} steps; late: ${run.late.join(', ') || 'none'}; ${run.missed.join(', ') || 'every control as sent'}`);
            check('the replay, sent as touches on the phone, clears stage 1-1 offline', run.ended === 2,
              `stage state ${run.ended} at game frame ${run.endFrame}, ${run.steps} touch steps (${run.jumps} jumps), ` +
              `${run.seconds.toFixed(0)} s`);
            await game.waitFrames(30);
            await page.screenshot({ path: shot('clear') });

            // ---- hidden and shown again
            await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.suspend());
            await setHidden(page, true);
            await page.waitForTimeout(300);
            const hiddenAt = await game.gameFrames();
            await page.waitForTimeout(1000);
            const hiddenAfter = await game.gameFrames();
            const lockHidden = await page.evaluate(() => window.__qrAsked.held);
            const stored = await storedStore(page);
            const record = storedValue(stored, 'dat9003');
            check('while the page is hidden the game steps no frames', hiddenAfter === hiddenAt,
              `${hiddenAfter - hiddenAt} game frames in a second hidden`);
            check('the store in IndexedDB holds the clear of 1-1', record !== null && Math.floor(record / 1000) % 10 === 1,
              `record ${record}; ${lines.some((l) => l.includes('web: the page is hidden')) ? '' : 'no '}push on hiding`);
            await setHidden(page, false);
            const resumed = await page.waitForFunction((n) => Module._qr_debug_game_frames() > n + 10, hiddenAfter,
              { timeout: 10000 }).then(() => true, () => false);
            const audio = await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', null,
              { timeout: 5000 }).then(() => 'running', () => page.evaluate(() => Module.SDL2.audioContext.state));
            const lockShown = await page.evaluate(() => window.__qrAsked.held);
            check('shown again, the frames and the sound resume', resumed && audio === 'running',
              `frames ${resumed ? '' : 'not '}resumed, audio ${audio}`);
            check('a wake lock is held while a stage is shown, not while hidden',
              lockInStage === 1 && lockHidden === 0 && lockShown === 1,
              `in the stage ${lockInStage}, hidden ${lockHidden}, shown again ${lockShown}`);
          }
        }
        await context.setOffline(false);
      } else {
        // ---- the strips where the layout puts them
        const reached = await game.enterFirstStage(shot('stage-select'));
        if (reached !== 0) {
          check(`${phone.name}: taps lead into 1-1`, false, `stage state ${reached}`);
        } else {
          const probes = [['left', RUN_FINGER, 1], ['right', RUN_FINGER, 2], ['jump', JUMP_FINGER, 4]];
          const got = [];
          for (const [strip, finger, bit] of probes) {
            await game.touch(finger, game.at(STRIPS[strip].x, STRIPS[strip].y));
            await game.waitFrames(3);
            const controls = await page.evaluate(() => Module._qr_debug_stage_controls());
            await game.touch(finger, null);
            await game.waitFrames(3);
            got.push(`${strip} ${controls === bit ? 'ok' : `gave ${controls}`}`);
          }
          await page.screenshot({ path: shot('stage') });
          check(`${phone.name}: each control strip takes a touch where the layout puts it`,
            got.every((g) => g.endsWith('ok')), got.join(', '));
        }
      }
      check(`${phone.name}: no page errors or console errors`, problems.length === 0, problems.join(' | '));
      fs.writeFileSync(path.join(artifacts, `console-${phone.name}.txt`), lines.join('\n') + '\n');
      await context.close();
    }

    // ---- a new build replaces the offline copy, once
    {
      fs.cpSync(dist, secondDist, { recursive: true });
      fs.appendFileSync(path.join(secondDist, 'index.html'), '<!-- second build -->\n');
      execFileSync(path.join(__dirname, '..', 'stamp-service-worker.sh'), [secondDist], { stdio: 'ignore' });
      const context = await browser.newContext({ viewport: PHONES[0].viewport, hasTouch: true });
      const page = await context.newPage();
      const game = new GameDriver(page, null);
      site.folder = dist;
      await page.goto(`${base}/`);
      await game.started();
      await page.evaluate(() => navigator.serviceWorker.ready);
      const cachesOf = () => page.evaluate(() => caches.keys());
      const firstCaches = await cachesOf();
      site.folder = secondDist;
      const requestsBefore = site.requests;
      // The new worker installs (fetching every file once) and activates,
      // which deletes the old version's cache. Slow on a loaded machine.
      const outcome = await page.evaluate(async (waitMs) => {
        const registration = await navigator.serviceWorker.getRegistration();
        await registration.update();
        const worker = registration.installing || registration.waiting;
        if (!worker) return registration.active ? 'no new worker' : 'no worker';
        if (worker.state === 'activated' || worker.state === 'redundant') return worker.state;
        return new Promise((resolve) => {
          setTimeout(() => resolve(`still ${worker.state} after ${waitMs} ms`), waitMs);
          worker.addEventListener('statechange', () => {
            if (worker.state === 'activated' || worker.state === 'redundant') resolve(worker.state);
          });
        });
      }, 4 * START_TIMEOUT_MS);
      const swapped = outcome === 'activated' && await page.waitForFunction((old) => caches.keys()
        .then((k) => k.length === 1 && k[0] !== old), firstCaches[0], { timeout: START_TIMEOUT_MS, polling: 200 })
        .then(() => true, () => false);
      const updateRequests = site.requests - requestsBefore;
      await page.reload();
      await game.started();
      const newPage = await page.evaluate(() => fetch('index.html').then((r) => r.text()))
        .then((text) => text.includes('second build'));
      const reloadRequests = site.requests - requestsBefore - updateRequests;
      check('a build with changed content replaces the offline copy once', firstCaches.length === 1 && swapped &&
        newPage && reloadRequests === 0, `new worker ${outcome}; caches ${JSON.stringify(firstCaches)} -> ` +
        `${JSON.stringify(await cachesOf())}, ` +
        `${updateRequests} requests to update, ${reloadRequests} on the reload after, new page ${newPage}`);
      site.folder = dist;
      await context.close();
    }

    // ---- frame time in a stage (a measurement)
    {
      const context = await browser.newContext({
        viewport: BENCH_VIEWPORT, deviceScaleFactor: 1, hasTouch: true, isMobile: true,
      });
      const page = await context.newPage();
      const cdp = await context.newCDPSession(page);
      const game = new GameDriver(page, cdp);
      await page.goto(`${base}/`);
      await game.started();
      const measuring = process.env.QR_WEB_MEASURE !== '0';
      const reached = measuring ? await game.enterFirstStage(null) : -1;
      const measures = {};
      if (!measuring) skip('the frame-time measurement', 'QR_WEB_MEASURE=0');
      if (reached === 0) {
        // Running right: the figure, its trails and the scrolling stage.
        await game.touch(RUN_FINGER, game.at(STRIPS.right.x, STRIPS.right.y));
        for (const rate of [1, 4]) {
          const t0 = Date.now();
          await cdp.send('Emulation.setCPUThrottlingRate', { rate });
          await page.evaluate((n) => Module._qr_debug_record_frame_times(n), BENCH_FRAMES);
          await page.waitForFunction((n) => Module._qr_debug_frame_times_recorded() >= n, BENCH_FRAMES,
            { timeout: 10 * START_TIMEOUT_MS, polling: 500 });
          const times = await page.evaluate((n) => Array.from({ length: n }, (_, i) => Module._qr_debug_frame_time(i)),
            BENCH_FRAMES);
          const sorted = [...times].sort((a, b) => a - b);
          measures[`cpu x${rate}`] = {
            frames: times.length, medianMs: +percentile(sorted, 0.5).toFixed(3),
            p95Ms: +percentile(sorted, 0.95).toFixed(3), maxMs: +sorted[sorted.length - 1].toFixed(3),
            wallSeconds: +((Date.now() - t0) / 1000).toFixed(1),
          };
        }
        await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
        await game.liftAll();
      }
      const sizes = {};
      let gzipped = 0;
      for (const f of ['index.html', 'quillrun.js', 'quillrun.wasm', 'quillrun.data']) {
        const raw = fs.readFileSync(path.join(dist, f));
        sizes[f] = { bytes: raw.length, gzipped: require('zlib').gzipSync(raw, { level: 9 }).length };
        gzipped += sizes[f].gzipped;
      }
      const report = { viewport: BENCH_VIEWPORT, deviceScaleFactor: 1, frameTimes: measures, download: sizes,
        downloadGzipped: gzipped };
      fs.writeFileSync(path.join(artifacts, 'frame-times.json'), JSON.stringify(report, null, 2) + '\n');
      if (measuring) {
        console.log(`measure - main-thread time per stage frame: ${JSON.stringify(measures)}; ` +
          `download ${(gzipped / 1e6).toFixed(2)} MB gzipped`);
      }
      check('the download stays under 8 MB gzipped', gzipped < 8e6, `${gzipped} bytes`);
      await context.close();
    }
  } catch (err) {
    check('the test ran to its end', false, String(err.message || err).split('\n')[0]);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(secondDist, { recursive: true, force: true });
  }

  return run.finish();
}

main().then((ok) => process.exit(ok ? 0 : 1), (err) => {
  console.error(`phone test: ${err.stack || err}`);
  console.log('0 passed, 1 failed');
  process.exit(1);
});
