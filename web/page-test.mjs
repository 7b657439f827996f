// The game in its page, in Debian's headless chromium served on 127.0.0.1: the solution
// replay played in the page gives the native figures; the title and play are drawn
// (screenshots that are not one flat colour); stored progress survives a reload.
//
//   node web/page-test.mjs NATIVE_DIPFLUX SHOTS_FOLDER
import fs from 'node:fs';
import path from 'node:path';
import { root, run, statsOf, statsOfProgram, withBrowser, withoutTimings } from './page-harness.mjs';

const [nativeGame, shots] = process.argv.slice(2);
const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures.push(what);
}

// How many colours a screenshot of the page has (the browser decodes its own PNG).
async function colours(browser, png) {
  const page = await browser.newPage();
  const count = await page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = new Uint32Array(context.getImageData(0, 0, image.width, image.height).data.buffer);
    return new Set(pixels).size;
  }, png.toString('base64'));
  await page.close();
  return count;
}

await withBrowser(async (browser, base) => {
  const page = await browser.newPage();
  fs.mkdirSync(shots, { recursive: true });

  // The solution replay, in the page and natively.
  const inPage = statsOf(await run(page, base, ['--headless', '--replay', '/data/Replays/solution.replay', '--stats']));
  const native = statsOfProgram([nativeGame], ['--headless', '--replay',
                                               path.join(root, 'assets/Replays/solution.replay'), '--stats']);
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

  // A reload in the middle of play keeps what was collected before it (the page saves the
  // store as it goes).
  const midway = ['--prefs', '/store/midway.sqlite'];
  await run(page, base, ['--replay', '/data/Replays/from-c04.replay', ...midway], { waitMs: 14000 });
  const resumed = statsOf(await run(page, base, ['--headless', '--frames', '3', '--stats', ...midway], { reload: true }));
  check(resumed.totalGems > 0, `a reload during play keeps its gems: ${kept(resumed)}`);
});
if (failures.length) {
  console.log(`${failures.length} page checks failed`);
  process.exit(1);
}
console.log('every page check passed');
