// The game in its page, in Debian's headless chromium (puppeteer-core), served on 127.0.0.1:
// the solution replay played in the page gives the native figures; the title and play are
// drawn (screenshots that are not one flat colour); stored progress survives a reload.
//
//   node web/page-test.mjs NATIVE_DIPFLUX SHOTS_FOLDER
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const require = createRequire(path.join(root, 'build/web/npm/'));
const puppeteer = require('puppeteer-core');
const [nativeGame, shots] = process.argv.slice(2);
const site = path.join(root, 'build/web/site');
const TIMING = new Set(['seconds', 'framesPerSecond', 'updateMs']);
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };

function serve() {
  const server = http.createServer((request, response) => {
    const name = path.normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const file = path.join(site, name === '/' ? 'index.html' : name);
    if (!file.startsWith(site) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function withoutTimings(figures) {
  return JSON.stringify(Object.fromEntries(Object.entries(figures).filter(([key]) => !TIMING.has(key))));
}

// Opens the page with the game's options; resolves with the console lines once the game
// ends (or after waitMs for a run that goes on).
async function run(page, base, args, { waitMs = 0, reload = false } = {}) {
  const lines = [];
  const listener = (message) => lines.push(message.text());
  page.on('console', listener);
  const query = ['autostart', ...args.map((a) => 'arg=' + encodeURIComponent(a))].join('&');
  const ended = new Promise((resolve) => {
    const check = (message) => { if (message.text().startsWith('game ended')) resolve(); };
    page.on('console', check);
  });
  if (reload) await page.evaluate((q) => { location.search = q; }, query);
  else await page.goto(`${base}/?${query}`);
  if (waitMs) await new Promise((resolve) => setTimeout(resolve, waitMs));
  else {
    let timer;
    const late = new Promise((_, reject) => { timer = setTimeout(() => reject(new Error(
      `the game did not end in the page: ${args.join(' ')}\n${lines.slice(-8).join('\n')}`)), 240000); });
    await Promise.race([ended, late]).finally(() => clearTimeout(timer));
  }
  page.off('console', listener);
  return lines;
}

function statsOf(lines) {
  const line = lines.filter((l) => l.startsWith('{')).pop();
  if (!line) throw new Error('no --stats line in the page:\n' + lines.slice(-8).join('\n'));
  return JSON.parse(line);
}

// How many colours a screenshot of the page has (the browser decodes its own PNG).
async function colours(browser, png) {
  const page = await browser.newPage();
  const count = await page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width; canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = new Uint32Array(context.getImageData(0, 0, image.width, image.height).data.buffer);
    return new Set(pixels).size;
  }, png.toString('base64'));
  await page.close();
  return count;
}

const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures.push(what);
}

const server = await serve();
const base = `http://127.0.0.1:${server.address().port}`;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'dipflux-chromium-'));
const args = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--autoplay-policy=no-user-gesture-required'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // chromium refuses root otherwise
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args,
                                         userDataDir: profile, defaultViewport: { width: 960, height: 540 } });
try {
  const page = await browser.newPage();
  fs.mkdirSync(shots, { recursive: true });

  // The solution replay, in the page and natively.
  const replay = ['--headless', '--replay', '/data/Replays/solution.replay', '--stats'];
  const inPage = statsOf(await run(page, base, replay));
  const native = JSON.parse(execFileSync(nativeGame, ['--headless', '--replay',
    path.join(root, 'assets/Replays/solution.replay'), '--stats'], { stdio: ['ignore', 'pipe', 'ignore'] })
    .toString().trim().split('\n').pop());
  check(withoutTimings(inPage) === withoutTimings(native),
        `solution replay in the page: stateHash ${inPage.stateHash}, natively ${native.stateHash}`);

  // The title and play, drawn in a window of the page.
  for (const [name, scene] of [['title', 'Title'], ['play', 'Main']]) {
    await run(page, base, ['--scene', scene], { waitMs: 5000 });
    const png = await page.screenshot({ path: path.join(shots, `${name}.png`) });
    const count = await colours(browser, png);
    check(count > 8, `${name} screenshot has ${count} colours (${path.join(shots, name + '.png')})`);
  }

  // Progress stored in the page is there after a reload.
  const store = ['--prefs', '/store/preferences.sqlite'];
  const played = statsOf(await run(page, base, ['--headless', '--replay', '/data/Replays/from-c04.replay',
                                                '--stats', ...store]));
  await page.waitForFunction(() => Module.filesPersisted > 0, { timeout: 20000 });
  const after = statsOf(await run(page, base, ['--headless', '--frames', '3', '--stats', ...store], { reload: true }));
  const kept = (s) => `checkpoint ${s.checkpointChunk}, ${s.unlockedCheckpoints} unlocked, ${s.totalGems} gems`;
  check(played.totalGems > 0 && kept(after) === kept(played),
        `after a reload: ${kept(after)}; before it: ${kept(played)}`);
} finally {
  await browser.close();
  server.closeAllConnections();  // else the browser's kept-alive connections hold it open
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
if (failures.length) {
  console.log(`${failures.length} page checks failed`);
  process.exit(1);
}
console.log('every page check passed');
