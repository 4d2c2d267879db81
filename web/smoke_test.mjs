// The browser smoke test: a phone-sized page (540 × 960 at ratio 2, touch) in headless
// chromium on SwiftShader. The page loads and draws, a touch drag moves the knob and the
// runner, Esc and a hidden page pause, the bot wins a level, the level survives a reload and a
// second tab is told it will not save. Screenshots go to build/web/shots/.
// Usage: node web/smoke_test.mjs DIST_DIR [--fps]   (TK_WEB_NODE_MODULES: puppeteer-core's folder)
import { spawn, execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const dist = resolve(process.argv[2] || join(here, '../build/web/dist'));
const measureFps = process.argv.includes('--fps');
const shots = resolve(dist, '../shots');
const require = createRequire(join(process.env.TK_WEB_NODE_MODULES || here, 'package.json'));
const puppeteer = require('puppeteer-core');

const phone = {
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
             'Chrome/156.0 Mobile Safari/537.36',
  viewport: { width: 540, height: 960, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
};
const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

function chromiumPath() {
  if (process.env.TK_CHROMIUM) return process.env.TK_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (install Debian\'s chromium or set TK_CHROMIUM)');
}

function startServer() {
  return new Promise((done, fail) => {
    const server = spawn(process.execPath, [join(here, 'serve.mjs'), dist, '0'],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.on('data', (chunk) => {
      const m = /http:\/\/\S+/.exec(chunk.toString());
      if (m) done({ server, url: m[0] });
    });
    server.on('exit', (code) => fail(new Error(`web/serve.mjs exited with ${code}`)));
  });
}

async function waitFor(page, what, test, timeoutMs) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const status = await page.evaluate(() => window.tumblekick.status());
    if (test(status)) return status;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}; last status ${JSON.stringify(status)}`);
    await sleep(100);
  }
}

async function screenshot(page, name) {
  const path = join(shots, name);
  await page.screenshot({ path });
  return path;
}

/// Distinct colours (4 bits a channel) in a screenshot: a blank or one-colour page has few.
async function distinctColours(page) {
  const png = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = 108;
    canvas.height = 192;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0, canvas.width, canvas.height);
    const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data;
    const seen = new Set();
    for (let i = 0; i < pixels.length; i += 4)
      seen.add(((pixels[i] >> 4) << 8) | ((pixels[i + 1] >> 4) << 4) | (pixels[i + 2] >> 4));
    return seen.size;
  }, png);
}

/// Opens the page, taps "Tap to play" and waits for the first frames.
let base0 = '';
const dataDir = '/libsdl/tumblekick/tumblekick';
async function openAndStart(page, url) {
  const opened = Date.now();
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForSelector('#play', { visible: true, timeout: 120000 });
  const loaded = Date.now();
  if (url === base0) await screenshot(page, 'cover.png');
  await page.tap('#play');
  await waitFor(page, 'the first frame', (s) => s.frames >= 1, 60000);
  return { loadMs: loaded - opened, firstFrameMs: Date.now() - loaded };
}

async function framesPerSecond(page, seconds) {
  const before = await page.evaluate(() => window.tumblekick.status().frames);
  await sleep(seconds * 1000);
  const after = await page.evaluate(() => window.tumblekick.status().frames);
  return (after - before) / seconds;
}

async function playByTouch(page, base) {
  const times = await openAndStart(page, base);
  console.log(`page ready ${times.loadMs} ms after opening; first frame ${times.firstFrameMs} ms after the tap`);
  await waitFor(page, 'a few frames', (s) => s.frames >= 10, 30000);
  const page0 = await page.evaluate(() => ({
    tier: window.tumblekick.tier, ratio: window.tumblekick.pixelRatio,
    render: window.tumblekick.log.find((line) => line.startsWith('render:')) || '',
    pixels: [document.getElementById('canvas').width, document.getElementById('canvas').height],
  }));
  console.log(`tier ${page0.tier}, pixel ratio ${page0.ratio.toFixed(2)}, drawable ${page0.pixels.join('x')}\n${page0.render}`);
  check(page0.render.startsWith(`render: ${page0.tier} quality`),
        `the game draws at the tier the unmasked renderer names (${page0.tier})`);
  if (page0.tier === 'software')
    check(page0.pixels[0] * page0.pixels[1] <= 540 * 960 * 1.05,
          `a software renderer draws about 540 x 960 pixels at most (${page0.pixels.join('x')})`);
  check(await distinctColours(page) > 40, 'the first frames are not blank');
  await screenshot(page, 'start.png');

  // A notch: the page's safe-area insets reach the game in drawable pixels.
  await page.evaluate(() => { document.getElementById('insets').style.paddingTop = '40px'; });
  const notched = await waitFor(page, 'the insets', (s) => s.insets && s.insets[3] > 0, 10000);
  const scale = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return canvas.width / canvas.clientWidth;
  });
  check(Math.abs(notched.insets[3] - 40 * scale) < 0.5,
        `a 40 px top inset reaches the game as ${notched.insets[3]} pixels`);
  await sleep(300);
  await screenshot(page, 'notch.png');
  await page.evaluate(() => { document.getElementById('insets').style.paddingTop = ''; });

  const before = await page.evaluate(() => window.tumblekick.status());
  // A thumb in the lower half, dragged forward (up) and held a moment.
  await page.touchscreen.touchStart(270, 800);
  for (let step = 1; step <= 8; ++step) {
    await page.touchscreen.touchMove(270, 800 - 10 * step);
    await sleep(30);
  }
  const held = await waitFor(page, 'the knob under the finger', (s) => s.touching, 10000);
  await sleep(600);
  const moved = await page.evaluate(() => window.tumblekick.status());
  await screenshot(page, 'drag.png');
  await page.touchscreen.touchEnd();
  const knobTravel = Math.hypot(held.knob[0] - before.knob[0], held.knob[1] - before.knob[1]);
  const runnerTravel = Math.hypot(moved.player[0] - before.player[0], moved.player[2] - before.player[2]);
  check(knobTravel > 1, `a touch drag moves the knob (${knobTravel.toFixed(1)} units)`);
  check(runnerTravel > 0.5, `and the runner (${runnerTravel.toFixed(2)} units)`);
  const released = await waitFor(page, 'the finger lifted', (s) => !s.touching, 10000);
  check(!released.touching, 'lifting the finger lets the knob go');

  if (measureFps) console.log(`fps: ${(await framesPerSecond(page, 5)).toFixed(1)}`);

  await page.keyboard.press('Escape');
  const paused = await waitFor(page, 'Esc to pause', (s) => s.paused, 10000);
  await sleep(300);
  await screenshot(page, 'pause.png');
  const frozen = (await page.evaluate(() => window.tumblekick.status())).frames;
  await sleep(500);
  check(paused.paused && (await page.evaluate(() => window.tumblekick.status())).frames === frozen,
        'Esc pauses: no frames run');
  await page.keyboard.press('Escape');
  check(!(await waitFor(page, 'Esc to resume', (s) => !s.paused, 10000)).paused, 'Esc again resumes');

  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  check((await waitFor(page, 'the hidden page to pause', (s) => s.paused, 10000)).paused,
        'a hidden page pauses with the menu');
  await page.evaluate(() => {
    delete document.hidden;
    delete document.visibilityState;
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await page.keyboard.press('Escape');
  check(!(await waitFor(page, 'resume after showing', (s) => !s.paused, 10000)).paused,
        'and plays on after Resume');
}

/// A finger on the joystick steering at the nearest enemy standing (straight ahead when none)
/// until the level is won; a lost level is tried again from its Retry button.
async function winByTouch(page, base) {
  await openAndStart(page, base);
  const start = await waitFor(page, 'a level', (s) => /level \d+/.test(s.status || ''), 30000);
  const level = Number(/level (\d+)/.exec(start.status)[1]);
  const centre = [270, 800], reach = 80;
  const end = Date.now() + 180000;
  for (let attempt = 1; attempt <= 3 && Date.now() < end; ++attempt) {
    await page.touchscreen.touchStart(...centre);
    let s = start;
    while (Date.now() < end) {
      s = await page.evaluate(() => window.tumblekick.status());
      const m = /state (\w+), level (\d+)/.exec(s.status || '');
      if (!m || m[1] !== 'InGame' || Number(m[2]) !== level) break;
      const me = [s.player[0], s.player[2]];
      let goal = null, best = Infinity;
      for (const e of s.enemies) {
        const d = Math.hypot(e[0] - me[0], e[1] - me[1]);
        if (d < best) best = d, goal = e;
      }
      const [rx, rz, fx, fz] = s.camera;
      let ax = 0, ay = 1;
      if (goal) {
        const dx = goal[0] - me[0], dz = goal[1] - me[1];
        ax = (dx * rx + dz * rz) / Math.hypot(rx, rz);
        ay = (dx * fx + dz * fz) / Math.hypot(fx, fz);
        const length = Math.hypot(ax, ay) || 1;
        ax /= length;
        ay /= length;
      }
      await page.touchscreen.touchMove(centre[0] + ax * reach, centre[1] - ay * reach);
      await sleep(60);
    }
    await page.touchscreen.touchEnd();
    const m = /state (\w+), level (\d+)/.exec(s.status || '');
    if (m && Number(m[2]) > level) {
      check(true, `a finger wins level ${level} (attempt ${attempt})`);
      await sleep(1500);
      await screenshot(page, 'win_by_touch.png');
      return;
    }
    console.log(`attempt ${attempt}: ${s.status}; Retry`);
    await sleep(2500);
    await page.touchscreen.tap(270, 554);
    await sleep(500);
  }
  check(false, `a finger wins level ${level}`);
}

async function botWinsAndSaveSurvives(page, base) {
  await openAndStart(page, base + '?--bot');
  const start = await waitFor(page, 'a level', (s) => /level \d+/.test(s.status || ''), 30000);
  const level = Number(/level (\d+)/.exec(start.status)[1]);
  await sleep(4000);
  await screenshot(page, 'fight.png');
  const won = await waitFor(page, `the bot to win level ${level}`, (s) => {
    const m = /state (\w+), level (\d+)/.exec(s.status || '');
    return m && Number(m[2]) > level;
  }, 240000);
  check(/level (\d+)/.exec(won.status)[1] > level, `the bot wins level ${level}`);
  const saved = await page.evaluate(async () => {
    for (let i = 0; i < 100 && window.tumblekick.saves === 0; ++i)
      await new Promise((r) => setTimeout(r, 100));
    return window.tumblekick.saves;
  });
  check(saved > 0, `the save is stored (${saved} syncs)`);
  await openAndStart(page, base);
  const after = await waitFor(page, 'the level after a reload', (s) => /level \d+/.test(s.status || ''), 30000);
  const reloaded = Number(/level (\d+)/.exec(after.status)[1]);
  check(reloaded === level + 1, `the level survives a reload (level ${reloaded})`);

  // A save cut short (as by a crash of the browser) is kept aside, its level recovered.
  await page.evaluate((dir) => new Promise((done) => {
    const text = FS.readFile(dir + '/settings.json', { encoding: 'utf8' });
    FS.writeFile(dir + '/settings.json', text.slice(0, text.lastIndexOf('}') - 1) + '#');
    FS.syncfs(false, done);
  }), dataDir);
  await openAndStart(page, base);
  const recovered = await waitFor(page, 'the level after a broken save', (s) => /level \d+/.test(s.status || ''), 30000);
  const files = await page.evaluate((dir) => FS.readdir(dir), dataDir);
  check(files.some((f) => /^settings\.json\.corrupt-/.test(f)),
        `a broken save is kept aside (${files.filter((f) => f[0] !== '.').join(', ')})`);
  check(Number(/level (\d+)/.exec(recovered.status)[1]) === reloaded,
        `and its level recovered (${recovered.status})`);
}

/// The win screen: the bot plays a level and the page is caught while the state is not InGame.
async function catchWinScreen(page, base) {
  await openAndStart(page, base + '?--bot');
  const status = await waitFor(page, 'the win screen', (s) => /state (?!InGame)\w+/.test(s.status || ''), 240000);
  await sleep(1500);  // the slow motion before the win screen
  await screenshot(page, 'win.png');
  console.log(`win screen: ${status.status}`);
}

async function secondTabIsTold(browser, base) {
  const second = await browser.newPage();
  await second.emulate(phone);
  await second.goto(base, { waitUntil: 'load' });
  await second.waitForSelector('#play', { visible: true, timeout: 120000 });
  const note = await second.$eval('#note', (n) => n.textContent);
  check(/will not save/.test(note), `a second tab is told it will not save ("${note}")`);
  await second.close();
}

/// Frames per second with the bot playing, for each tier at drawable ratios 1 and 2 and at
/// the page's own cap.
async function measure(browser, base) {
  for (const quality of ['software', 'full']) {
    for (const ratio of ['1', '2', '']) {
      const page = await browser.newPage();
      await page.emulate(phone);
      await openAndStart(page, `${base}?--bot&--mute#quality=${quality}${ratio ? '&ratio=' + ratio : ''}`);
      await sleep(3000);
      const fps = await framesPerSecond(page, 6);
      const used = await page.evaluate(() => [window.tumblekick.pixelRatio, document.getElementById('canvas').width,
                                              document.getElementById('canvas').height]);
      console.log(`fps ${quality} tier, ratio ${ratio || 'capped'} (${used[0].toFixed(2)}, ` +
                  `${used[1]}x${used[2]}): ${fps.toFixed(1)}`);
      await page.close();
    }
  }
}

/// Bytes a phone downloads to play: every file the page loads, gzipped as served.
async function transferBytes(base) {
  let total = 0;
  for (const file of ['index.html', 'index.js', 'index.wasm', 'index.data', 'manifest.webmanifest',
                      'icon-192.png']) {
    const response = await fetch(base + file, { headers: { 'Accept-Encoding': 'gzip' } });
    total += Number(response.headers.get('content-length'));
    await response.arrayBuffer();
  }
  return total;
}

async function main() {
  mkdirSync(shots, { recursive: true });
  const profile = mkdtempSync(join(tmpdir(), 'tk-chromium-'));
  const { server, url } = await startServer();
  process.on('exit', () => server.kill());
  base0 = url;
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
                '--no-first-run', '--disable-background-networking', '--disable-component-update',
                '--disable-sync', '--disable-quic', '--mute-audio'];
  // Chromium will not start as root without it; users' runs keep the sandbox.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true,
                                           userDataDir: profile, args, protocolTimeout: 300000 });
  try {
    if (measureFps) {
      await measure(browser, url);
      return;
    }
    const bytes = await transferBytes(url);
    check(bytes <= 2.5e6, `the download is at most 2.5 MB gzipped (${(bytes / 1e6).toFixed(2)} MB)`);
    const page = await browser.newPage();
    page.on('pageerror', (error) => check(false, `no page error: ${error.message}`));
    await page.emulate(phone);
    await playByTouch(page, url);
    await winByTouch(page, url);
    await secondTabIsTold(browser, url);
    await botWinsAndSaveSurvives(page, url);
    await catchWinScreen(page, url);
  } catch (error) {
    check(false, String(error && error.message || error));
  } finally {
    await browser.close();
    server.kill();
    rmSync(profile, { recursive: true, force: true });
  }
  console.log(`screenshots in ${shots}`);
  if (failures.length) {
    console.log(`browser smoke test: ${failures.length} failed`);
    process.exit(1);
  }
  console.log('browser smoke test passed');
}

main();
