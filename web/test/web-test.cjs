// Browser test of the web build: serves the dist folder on localhost, opens it
// in headless chromium through playwright-core and checks that
//   - the game starts (its start-up log lines reach the console, frames run),
//   - the canvas shows a picture, letterboxed to the design's shape,
//   - a two-finger touch reaches the game at the right design points,
//   - a value written to the save store is still there after a reload,
//   - taps reach title -> stage select -> 1-1, and a recorded run of 1-1, sent
//     as a run finger and a jump finger at the replay's game frames, clears
//     it; after a reload the store has the stage as cleared,
//   - nothing went wrong on the page (no page errors, no console errors).
// Screenshots are kept in the artefact folder.
//
// node web-test.cjs --dist DIR [--artifacts DIR] [--chromium PATH]
// (chromium is otherwise QR_CHROMIUM or the first chromium on PATH).
// QR_WEB_REPLAY names the replay of stage 1-1 (by default the committed one in
// tests/stages/data); without it, or without its map in the page, that part is
// skipped.

'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const { execFileSync } = require('child_process');
const { chromium } = require('playwright-core');

const DESIGN = { width: 2272, height: 1280 };
// Not the design's shape, so the letterbox shows: bars above and below.
const VIEWPORT = { width: 1024, height: 640 };
const START_TIMEOUT_MS = 60000;

function parseArgs(argv) {
  const args = {};
  for (let i = 0; i < argv.length; i += 2) {
    if (!argv[i].startsWith('--') || argv[i + 1] === undefined) {
      throw new Error(`bad argument ${argv[i]}`);
    }
    args[argv[i].slice(2)] = argv[i + 1];
  }
  if (!args.dist) throw new Error('--dist DIR is required');
  return args;
}

const REPO = path.resolve(__dirname, '..', '..');
const DEFAULT_REPLAY = path.join(REPO, 'tests', 'stages', 'data', 'w1s1-normal-fast.replay');

// The replay's text form: headers, then "<frame> press|release left|right|jump".
function parseReplay(text) {
  const replay = { map: null, set: 'normal', until: 0, events: [] };
  for (const raw of text.split('\n')) {
    const line = raw.replace(/#.*/, '').trim();
    if (!line) continue;
    const words = line.split(/\s+/);
    if (words[0] === 'map') replay.map = words[1];
    else if (words[0] === 'set') replay.set = words[1];
    else if (words[0] === 'until') replay.until = Number(words[1]);
    else if (words[0] === 'char') replay.character = Number(words[1]);
    else if (/^\d+$/.test(words[0]) && /^(press|release)$/.test(words[1]) && /^(left|right|jump)$/.test(words[2])) {
      replay.events.push({ frame: Number(words[0]), press: words[1] === 'press', control: words[2] });
    } else {
      throw new Error(`replay: cannot read "${line}"`);
    }
  }
  return replay;
}

// Where the fingers go for the default control layout, in design units (y
// up): the left and right run strips side by side at the left edge, 256 wide,
// the jump strip at the right edge.
const STRIPS = { left: { x: 128, y: 300 }, right: { x: 384, y: 300 }, jump: { x: DESIGN.width - 128, y: 300 } };
const RUN_FINGER = 1;
const JUMP_FINGER = 2;

function findChromium(given) {
  if (given) return given;
  if (process.env.QR_CHROMIUM) return process.env.QR_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch (_) { /* try the next name */ }
  }
  throw new Error('no chromium on PATH (set QR_CHROMIUM)');
}

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png',
};

function serve(folder) {
  const server = http.createServer((req, res) => {
    const urlPath = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(folder, path.normalize(urlPath === '/' ? '/index.html' : urlPath));
    if (!file.startsWith(folder + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      console.log(`server: 404 for ${urlPath}`);
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// The show-all mapping from canvas pixels to design units (y up).
function canvasToDesign(px, py, w, h) {
  const scale = Math.min(w / DESIGN.width, h / DESIGN.height);
  const left = (w - DESIGN.width * scale) / 2;
  const top = (h - DESIGN.height * scale) / 2;
  return { x: (px - left) / scale, y: DESIGN.height - (py - top) / scale, scale, left, top };
}

// Design units to page pixels through the show-all letterbox.
function designToPage(box, x, y) {
  const scale = Math.min(box.pw / DESIGN.width, box.ph / DESIGN.height);
  const left = (box.pw - DESIGN.width * scale) / 2;
  const top = (box.ph - DESIGN.height * scale) / 2;
  const k = box.w / box.pw;
  return { x: box.x + (left + x * scale) * k, y: box.y + (top + (DESIGN.height - y) * scale) * k };
}

// Colour statistics of a PNG, decoded by the browser itself.
async function pictureStats(page, png, bandRows) {
  return page.evaluate(async ({ b64, bandRows }) => {
    const img = new Image();
    img.src = `data:image/png;base64,${b64}`;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    const counts = new Map();
    let band = 0; // brightest channel seen in the top rows (the letterbox)
    for (let i = 0; i < d.length; i += 4) {
      const key = ((d[i] >> 3) << 10) | ((d[i + 1] >> 3) << 5) | (d[i + 2] >> 3);
      counts.set(key, (counts.get(key) || 0) + 1);
      if (i / 4 < bandRows * c.width) band = Math.max(band, d[i], d[i + 1], d[i + 2]);
    }
    const top = Math.max(...counts.values());
    return { colours: counts.size, topShare: top / (c.width * c.height), bandMax: band };
  }, { b64: png.toString('base64'), bandRows });
}

async function main() {
  const args = parseArgs(process.argv.slice(2));
  const dist = path.resolve(args.dist);
  const artifacts = path.resolve(args.artifacts || path.join(dist, '..', 'web-test-artifacts'));
  fs.mkdirSync(artifacts, { recursive: true });

  const results = [];
  const check = (name, ok, detail) => {
    results.push(ok);
    console.log(`${ok ? 'ok' : 'not ok'} - ${name}${detail ? `: ${detail}` : ''}`);
    return ok;
  };
  let skipped = 0;
  const skip = (name, why) => {
    skipped += 1;
    console.log(`skip - ${name}: ${why}`);
  };

  const server = await serve(dist);
  const base = `http://127.0.0.1:${server.address().port}`;
  const isRoot = process.getuid?.() === 0;
  const browser = await chromium.launch({
    executablePath: findChromium(args.chromium),
    headless: true,
    // Playwright adds --no-sandbox itself when this is false: only as root.
    chromiumSandbox: !isRoot,
    // The last two let animation frames run as fast as they can, like a
    // screen far above 60 Hz: the game must still step at 60 Hz.
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run', '--disable-quic', '--enable-unsafe-swiftshader',
      '--disable-gpu-vsync', '--disable-frame-rate-limit'],
  });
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

    // ---- stage 1-1 played to its clear by touch
    const replayPath = process.env.QR_WEB_REPLAY ? path.resolve(process.env.QR_WEB_REPLAY) : DEFAULT_REPLAY;
    const replay = fs.existsSync(replayPath) ? parseReplay(fs.readFileSync(replayPath, 'utf8')) : null;
    const mapPacked = replay && replay.map ? await page.evaluate((name) => ['/gen/', '/assets/'].some((dir) => {
      try { return Module.FS.stat(dir + name) !== undefined; } catch (e) { return false; }
    }), replay.map) : false;
    if (!replay) {
      skip('stage 1-1 is cleared by touch', `no replay at ${replayPath}`);
    } else if (!mapPacked) {
      skip('stage 1-1 is cleared by touch', `the page has no ${replay.map || 'map'} for the replay`);
    } else {
      const stageStart = Date.now();
      const gameFrames = () => page.evaluate(() => Module._qr_debug_game_frames());
      const stageState = () => page.evaluate(() => Module._qr_debug_stage_state());
      const runTo = async (frame) => {
        await page.evaluate((n) => Module._qr_debug_run_to(n), frame);
        await page.waitForFunction((n) => Module._qr_debug_game_frames() >= n, frame, { timeout: START_TIMEOUT_MS });
      };
      const at = (x, y) => ({ ...designToPage(canvasBox, x, y), radiusX: 4, radiusY: 4, force: 1 });
      // The fingers on the glass. A new finger is sent with all that are down
      // (touchStart), a finger that moves or lifts alone (touchMove, touchEnd).
      const down = new Map();
      const touch = async (id, point) => {
        const was = down.get(id);
        let type = 'touchMove';
        let points = [{ ...point, id }];
        if (!point) {
          if (!was) return;
          down.delete(id);
          type = 'touchEnd';
          points = [{ ...was, id }];
        } else {
          down.set(id, point);
          if (!was) {
            type = 'touchStart';
            points = [...down.entries()].map(([i, p]) => ({ ...p, id: i }));
          }
        }
        await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
      };
      const tap = async (x, y) => {
        await touch(RUN_FINGER, at(x, y));
        await waitFrames(3);
        await touch(RUN_FINGER, null);
      };

      // Title: "-Play-" sits centred, 450 above the bottom; then block 1-1,
      // the first of the stage select's grid.
      await waitFrames(90);
      await tap(DESIGN.width / 2, 500);
      await waitFrames(150);
      await page.screenshot({ path: path.join(artifacts, 'stage-select.png') });
      await tap(DESIGN.width / 2 - 495, DESIGN.height / 2 + 150);
      await page.waitForFunction(() => Module._qr_debug_stage_state() === 0, null, { timeout: START_TIMEOUT_MS })
        .catch(() => {});
      const reached = await stageState();
      check('taps lead from the title through the stage select into 1-1', reached === 0,
        `stage state ${reached} (0: the stage, ready)`);
      if (reached === 0) {
        // Past the cross-fade, when the strips take touches.
        await waitFrames(60);
        // Held from here: the replay's frame 0 is the next game frame.
        const base = await page.evaluate(() => Module._qr_debug_run_to(Module._qr_debug_game_frames()));
        const held = { left: false, right: false };
        let runOn = null; // the strip under the run finger
        const groups = new Map();
        for (const e of replay.events) {
          if (!groups.has(e.frame)) groups.set(e.frame, []);
          groups.get(e.frame).push(e);
        }
        const frames = [...groups.keys()];
        const late = [];
        const missed = [];
        let jumps = 0;
        for (let i = 0; i < frames.length; i += 1) {
          const f = frames[i];
          await runTo(base + f);
          const now = await gameFrames();
          if (now !== base + f) late.push(`${f} (at ${now - base})`);
          for (const e of groups.get(f)) {
            if (e.control === 'jump') {
              if (e.press) jumps += 1;
              await touch(JUMP_FINGER, e.press ? at(STRIPS.jump.x, STRIPS.jump.y) : null);
              continue;
            }
            held[e.control] = e.press;
            const other = e.control === 'left' ? 'right' : 'left';
            // A press brings the thumb to its strip; letting go of the strip
            // under the thumb slides it to the other one if that is held.
            let want = runOn;
            if (e.press) want = e.control;
            else if (runOn === e.control) want = held[other] ? other : null;
            if (want !== runOn) {
              await touch(RUN_FINGER, want ? at(STRIPS[want].x, STRIPS[want].y) : null);
              runOn = want;
            }
          }
          // The touches reach the game while it is held, before this frame.
          const want = (runOn === 'left' ? 1 : 0) | (runOn === 'right' ? 2 : 0) | (down.has(JUMP_FINGER) ? 4 : 0);
          const got = await page.waitForFunction((w) => Module._qr_debug_stage_controls() === w, want,
            { timeout: 5000 }).then(() => want, () => page.evaluate(() => Module._qr_debug_stage_controls()));
          if (got !== want) missed.push(`frame ${f}: controls ${got}, not ${want}`);
          if (i === Math.floor(frames.length / 2)) {
            await page.screenshot({ path: path.join(artifacts, 'stage-playing.png') });
          }
        }
        // Then the run goes on by itself until the stage ends.
        const lastFrame = frames.length ? frames[frames.length - 1] : 0;
        const limit = base + Math.max(replay.until || 0, lastFrame + 900);
        const pushesBeforeClear = await page.evaluate(() => Module._qr_debug_storage_pushes());
        await page.evaluate(() => Module._qr_debug_run_to(-1));
        await page.waitForFunction((n) => Module._qr_debug_stage_state() >= 2 || Module._qr_debug_game_frames() >= n,
          limit, { timeout: 5 * START_TIMEOUT_MS }).catch(() => {});
        for (const id of [...down.keys()]) await touch(id, null);
        const ended = await stageState();
        const endFrame = (await gameFrames()) - base;
        check('each touch step reaches the game on its frame', late.length === 0 && missed.length === 0,
          `${frames.length} steps; late: ${late.join(', ') || 'none'}; ${missed.join(', ') || 'every control as sent'}`);
        check('the replay, sent as touches, clears stage 1-1', ended === 2,
          `stage state ${ended} (2: cleared, 3: dead) at game frame ${endFrame}, ${frames.length} touch steps ` +
          `(${jumps} jumps), ${((Date.now() - stageStart) / 1000).toFixed(0)} s`);
        if (ended === 2) {
          // The clear panel slides in after a pause.
          const shown = await page.waitForFunction(() => Module._qr_debug_clear_panel_shown() === 1, null,
            { timeout: START_TIMEOUT_MS }).then(() => true, () => false);
          await waitFrames(10);
          await page.screenshot({ path: path.join(artifacts, 'clear-panel.png') });
          check('the clear panel is shown', shown, `${shown ? '' : 'not '}in place ` +
            `${(await gameFrames()) - base - endFrame} frames after the clear`);
          await page.waitForFunction((n) => Module._qr_debug_storage_pushes() > n, pushesBeforeClear,
            { timeout: 10000 }).catch(() => {});
          // Stage 1-1 is stage 0 of the normal set; its packed record has a
          // cleared digit.
          const recordKey = 'dat9003';
          await page.reload();
          await started();
          const record = await page.evaluate((k) => Module.ccall('qr_debug_store_get', 'number',
            ['string', 'number'], [k, -1]), recordKey);
          check('after a reload the store has stage 1-1 as cleared', record >= 0 && Math.floor(record / 1000) % 10 === 1,
            `record ${record}`);
          await waitFrames(90);
          await tap(DESIGN.width / 2, 500);
          await waitFrames(150);
          await page.screenshot({ path: path.join(artifacts, 'stage-select-after-clear.png') });
        }
      }
    }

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

  const failed = results.filter((ok) => !ok).length;
  console.log(`artefacts: ${artifacts}`);
  console.log(`${results.length - failed} passed, ${failed} failed, ${skipped} skipped`);
  return failed === 0;
}

main().then((ok) => process.exit(ok ? 0 : 1), (err) => {
  console.error(`web test: ${err.stack || err}`);
  console.log('0 passed, 1 failed');
  process.exit(1);
});
