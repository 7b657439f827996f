// What the page checks and the page benchmark share: the site served on 127.0.0.1 only,
// Debian's chromium driven by puppeteer-core (from build/web/npm, web/test installs it),
// and runs of the game in the page with its options, read back from the console.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
export const site = path.join(root, 'build/web/site');
const puppeteer = createRequire(path.join(root, 'build/web/npm/'))('puppeteer-core');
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

// Serves the site, starts chromium with a fresh profile, calls body(browser, base), and
// always closes both.
export async function withBrowser(body) {
  const server = await serve();
  const base = `http://127.0.0.1:${server.address().port}`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'dipflux-chromium-'));
  const args = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // chromium refuses root otherwise
  const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args,
                                           userDataDir: profile, defaultViewport: { width: 960, height: 540 } });
  try {
    return await body(browser, base);
  } finally {
    await browser.close();
    server.closeAllConnections();  // else the browser's kept-alive connections hold it open
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

export function withoutTimings(figures) {
  return JSON.stringify(Object.fromEntries(Object.entries(figures).filter(([key]) => !TIMING.has(key))));
}

// Opens the page with the game's options (in place of the current page when reload is set);
// resolves with its console lines once the game ends, or after waitMs for a run that goes on.
export async function run(page, base, args, { waitMs = 0, reload = false } = {}) {
  const lines = [];
  let ended;
  const done = new Promise((resolve) => { ended = resolve; });
  const listener = (message) => {
    lines.push(message.text());
    if (message.text().startsWith('game ended')) ended();
  };
  page.on('console', listener);
  const query = ['autostart', ...args.map((a) => 'arg=' + encodeURIComponent(a))].join('&');
  try {
    if (reload) await page.evaluate((q) => { location.search = q; }, query);
    else await page.goto(`${base}/?${query}`);
    if (waitMs) {
      await new Promise((resolve) => setTimeout(resolve, waitMs));
    } else {
      let timer;
      const late = new Promise((_, reject) => { timer = setTimeout(() => reject(new Error(
        `the game did not end in the page: ${args.join(' ')}\n${lines.slice(-8).join('\n')}`)), 300000); });
      await Promise.race([done, late]).finally(() => clearTimeout(timer));
    }
  } finally {
    page.off('console', listener);
  }
  return lines;
}

export function statsOf(lines) {
  const line = lines.filter((l) => l.startsWith('{')).pop();
  if (!line) throw new Error('no --stats line in the page:\n' + lines.slice(-8).join('\n'));
  return JSON.parse(line);
}

// The --stats figures of a game run outside the page (natively, or node with its script).
export function statsOfProgram(command, args) {
  const out = execFileSync(command[0], [...command.slice(1), ...args], { stdio: ['ignore', 'pipe', 'ignore'] });
  return JSON.parse(out.toString().trim().split('\n').filter((l) => l.startsWith('{')).pop());
}
