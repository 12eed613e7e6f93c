// What the browser tests share: the page server, the replay reader, the
// show-all mapping between page pixels and design units, and a driver that
// steers the game in a page through its debug hooks and DevTools touches.
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const { execFileSync } = require('child_process');

const DESIGN = { width: 2272, height: 1280 };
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
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};

// A static server on localhost. `site.folder` is read at every request, so a
// test can switch the site to another build under the same origin.
function serve(site) {
  const server = http.createServer((req, res) => {
    const folder = site.folder;
    const urlPath = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(folder, path.normalize(urlPath === '/' ? '/index.html' : urlPath));
    if (!file.startsWith(folder + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      console.log(`server: 404 for ${urlPath}`);
      res.writeHead(404).end();
      return;
    }
    site.requests = (site.requests || 0) + 1;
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

// Steers the game in one page: frame counters, touches through the DevTools
// protocol (real touch events, several fingers), taps in design units.
class GameDriver {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.down = new Map(); // finger id -> page point
    this.box = null;
  }

  frames() { return this.page.evaluate(() => (window.Module && Module.calledRun ? Module._qr_debug_frames() : -1)); }
  gameFrames() { return this.page.evaluate(() => Module._qr_debug_game_frames()); }
  stageState() { return this.page.evaluate(() => Module._qr_debug_stage_state()); }

  async waitFrames(count) {
    const target = (await this.frames()) + count;
    await this.page.waitForFunction((n) => Module._qr_debug_frames() >= n, target, { timeout: START_TIMEOUT_MS });
  }

  async started() {
    await this.page.waitForFunction(() => window.Module && Module.calledRun && Module._qr_debug_frames() > 0,
      null, { timeout: START_TIMEOUT_MS });
    await this.waitFrames(30);
    this.box = await this.canvasBox();
  }

  canvasBox() {
    return this.page.evaluate(() => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      return { x: r.left, y: r.top, w: r.width, h: r.height, pw: c.width, ph: c.height, dpr: devicePixelRatio };
    });
  }

  at(x, y) { return { ...designToPage(this.box, x, y), radiusX: 4, radiusY: 4, force: 1 }; }

  // A new finger is sent with all that are down (touchStart), a finger that
  // moves or lifts alone (touchMove, touchEnd). `point` null lifts it.
  async touch(id, point) {
    const was = this.down.get(id);
    let type = 'touchMove';
    let points = [{ ...point, id }];
    if (!point) {
      if (!was) return;
      this.down.delete(id);
      type = 'touchEnd';
      points = [{ ...was, id }];
    } else {
      this.down.set(id, point);
      if (!was) {
        type = 'touchStart';
        points = [...this.down.entries()].map(([i, p]) => ({ ...p, id: i }));
      }
    }
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  }

  async liftAll() {
    for (const id of [...this.down.keys()]) await this.touch(id, null);
  }

  async tap(x, y) {
    await this.touch(RUN_FINGER, this.at(x, y));
    await this.waitFrames(3);
    await this.touch(RUN_FINGER, null);
  }

  async runTo(frame) {
    await this.page.evaluate((n) => Module._qr_debug_run_to(n), frame);
    await this.page.waitForFunction((n) => Module._qr_debug_game_frames() >= n, frame, { timeout: START_TIMEOUT_MS });
  }

  // Title: "-Play-" sits centred, 450 above the bottom; then block 1-1, the
  // first of the stage select's grid. Returns the stage state (0: ready).
  async enterFirstStage(screenshot) {
    await this.waitFrames(90);
    await this.tap(DESIGN.width / 2, 500);
    await this.waitFrames(150);
    if (screenshot) await this.page.screenshot({ path: screenshot });
    await this.tap(DESIGN.width / 2 - 495, DESIGN.height / 2 + 150);
    await this.page.waitForFunction(() => Module._qr_debug_stage_state() === 0, null, { timeout: START_TIMEOUT_MS })
      .catch(() => {});
    const reached = await this.stageState();
    // Past the cross-fade, when the strips take touches.
    if (reached === 0) await this.waitFrames(60);
    return reached;
  }

  // Plays a replay in the stage shown, as a run finger on the left or right
  // strip (sliding between them) and a jump finger, each touch sent while
  // the game is held at the replay's frame. Returns what happened.
  async playReplay(replay, screenshot) {
    const page = this.page;
    const started = Date.now();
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
      await this.runTo(base + f);
      const now = await this.gameFrames();
      if (now !== base + f) late.push(`${f} (at ${now - base})`);
      for (const e of groups.get(f)) {
        if (e.control === 'jump') {
          if (e.press) jumps += 1;
          await this.touch(JUMP_FINGER, e.press ? this.at(STRIPS.jump.x, STRIPS.jump.y) : null);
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
          await this.touch(RUN_FINGER, want ? this.at(STRIPS[want].x, STRIPS[want].y) : null);
          runOn = want;
        }
      }
      // The touches reach the game while it is held, before this frame.
      const want = (runOn === 'left' ? 1 : 0) | (runOn === 'right' ? 2 : 0) | (this.down.has(JUMP_FINGER) ? 4 : 0);
      const got = await page.waitForFunction((w) => Module._qr_debug_stage_controls() === w, want,
        { timeout: 5000 }).then(() => want, () => page.evaluate(() => Module._qr_debug_stage_controls()));
      if (got !== want) missed.push(`frame ${f}: controls ${got}, not ${want}`);
      if (screenshot && i === Math.floor(frames.length / 2)) await page.screenshot({ path: screenshot });
    }
    // Then the run goes on by itself until the stage ends.
    const lastFrame = frames.length ? frames[frames.length - 1] : 0;
    const limit = base + Math.max(replay.until || 0, lastFrame + 900);
    await page.evaluate(() => Module._qr_debug_run_to(-1));
    await page.waitForFunction((n) => Module._qr_debug_stage_state() >= 2 || Module._qr_debug_game_frames() >= n,
      limit, { timeout: 5 * START_TIMEOUT_MS }).catch(() => {});
    await this.liftAll();
    const ended = await this.stageState();
    const endFrame = (await this.gameFrames()) - base;
    return { ended, endFrame, base, steps: frames.length, jumps, late, missed, seconds: (Date.now() - started) / 1000 };
  }
}


// What a test run shares: its folders from the command line (--dist DIR
// [--artifacts DIR] [--chromium PATH]) and the tally of "ok", "not ok" and
// "skip" lines, summed up at the end.
class TestRun {
  constructor(argv) {
    this.args = parseArgs(argv);
    this.dist = path.resolve(this.args.dist);
    this.artifacts = path.resolve(this.args.artifacts || path.join(this.dist, '..', 'web-test-artifacts'));
    fs.mkdirSync(this.artifacts, { recursive: true });
    this.results = [];
    this.skipped = 0;
    this.check = this.check.bind(this);
    this.skip = this.skip.bind(this);
  }

  check(name, ok, detail) {
    this.results.push(ok);
    console.log(`${ok ? 'ok' : 'not ok'} - ${name}${detail ? `: ${detail}` : ''}`);
    return ok;
  }

  skip(name, why) {
    this.skipped += 1;
    console.log(`skip - ${name}: ${why}`);
  }

  // Prints the summary; true when every check passed.
  finish() {
    const failed = this.results.filter((ok) => !ok).length;
    console.log(`artefacts: ${this.artifacts}`);
    console.log(`${this.results.length - failed} passed, ${failed} failed, ${this.skipped} skipped`);
    return failed === 0;
  }
}

// Headless chromium as the tests need it (its own flags after the common ones).
function launchBrowser(chromium, given, extraArgs = []) {
  return chromium.launch({
    executablePath: findChromium(given),
    headless: true,
    // Playwright adds --no-sandbox itself when this is false: only as root.
    chromiumSandbox: process.getuid?.() !== 0,
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run', '--disable-quic', '--enable-unsafe-swiftshader', ...extraArgs],
  });
}

module.exports = {
  TestRun, launchBrowser,
  DESIGN, START_TIMEOUT_MS, DEFAULT_REPLAY, STRIPS, RUN_FINGER, JUMP_FINGER,
  parseArgs, parseReplay, findChromium, serve, canvasToDesign, designToPage, pictureStats, GameDriver,
};
