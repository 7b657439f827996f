// The web benchmark: frame update median and p99 of the solution replay natively, under
// node and in the page (headless chromium), the same in a windowed page over a shorter
// replay, start-up to the first frame in the page, and the download's size.
//
//   node web/bench.mjs NATIVE_DIPFLUX     (web/bench builds first and passes build/release)
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { root, run, site, statsOf, statsOfProgram, withBrowser } from './page-harness.mjs';

const [nativeGame] = process.argv.slice(2);
const solution = path.join(root, 'assets/Replays/solution.replay');
const replayArgs = (file) => ['--headless', '--replay', file, '--stats'];
const rows = [];
const row = (what, s) => rows.push(`| ${what} | ${s.frames} | ${s.updateMs.median.toFixed(3)} | ${s.updateMs.p99.toFixed(3)} |`);

row('native, headless', statsOfProgram([nativeGame], replayArgs(solution)));
row('node, headless', statsOfProgram(['node', '--no-experimental-fetch', path.join(root, 'build/web/node/dipflux.js')],
                                     replayArgs(solution)));
const firstFrames = [];
await withBrowser(async (browser, base) => {
  const page = await browser.newPage();
  row('page, headless', statsOf(await run(page, base, replayArgs('/data/Replays/solution.replay'))));
  // In a window at 30 frames a second: the c04 replay, drawn.
  row('page, windowed (from-c04)', statsOf(await run(page, base, ['--replay', '/data/Replays/from-c04.replay', '--stats'])));
  for (let i = 0; i < 3; ++i) {
    const fresh = await browser.newPage();
    const lines = await run(fresh, base, ['--scene', 'Title'], { waitMs: 4000 });
    const line = lines.find((l) => l.startsWith('first frame'));
    if (line) firstFrames.push(Number(/(\d+) ms/.exec(line)[1]));
    await fresh.close();
  }
});

console.log('| run | frames | update median ms | update p99 ms |\n|---|---|---|---|');
console.log(rows.join('\n'));
firstFrames.sort((a, b) => a - b);
console.log(`\nstart-up to the first frame in the page (served from 127.0.0.1, 3 loads): ` +
            `median ${firstFrames[1]} ms, each ${firstFrames.join(', ')} ms`);
console.log('\n| file | bytes | gzip -9 bytes |\n|---|---|---|');
let total = 0, gzipped = 0;
for (const name of fs.readdirSync(site).sort()) {
  const bytes = fs.readFileSync(path.join(site, name));
  const packed = zlib.gzipSync(bytes, { level: 9 }).length;
  total += bytes.length;
  gzipped += packed;
  console.log(`| ${name} | ${bytes.length} | ${packed} |`);
}
console.log(`| all | ${total} | ${gzipped} |`);
