// The browser build played in Debian's chromium on a phone-sized page with touch:
//   node --test web/test/browser.test.mjs   (after tools/web/build.sh; TICKFORGE_NATIVE names the
//   native game, whose picture of the same scene the page's is compared with)
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import {
  answerConnectivityCheck,
  canvasPicture,
  click,
  drag,
  launchPhone,
  openGame,
  pictureDifference,
  recordScenes,
  repo,
  startServer,
  storedFile,
  tap,
  waitForScene,
} from './browser.mjs';

// Places in the game's 540 × 960 view.
const accept = { x: 270, y: 694 };
const skip = { x: 437, y: 45 };
const battle = { x: 270, y: 788 };
// A first match is guided: its one gear waits in the middle holder for the cell right of the ticking gear,
// which seed 1 puts in the fourth column of the player's third row (it moves when the draws before the
// match change: a dropped gear that stays with the arrow pointing on from it shows where).
const guidedHolder = { x: 270, y: 890 };
const guidedCell = { x: 385, y: 730 };
const ready = { x: 478, y: 920 };
const playerBoard = { x: 40, y: 538, width: 460, height: 307 };
const opponentBoard = { x: 40, y: 70, width: 460, height: 307 };
const cogCounter = { x: 10, y: 850, width: 112, height: 40 };

// Mean channel differences: a picture of the same scene stays well under it, another scene is far
// over it (measured: about 4 and about 40).
const kSameScene = 12;
// A gear more on a board, or a changed number, moves its area's mean by more than this (measured:
// about 2.2 for a gear, 5 for the cogs), the ticking gear's own motion by less (about 0.5).
const kChanged = 1.2;

let server;
let url;
before(async () => ({ server, url } = await startServer()));
after(() => server.close());

async function withPhone(body) {
  const phone = await launchPhone();
  try {
    await body(phone.context);
  } finally {
    await phone.close();
  }
}

// The game's saved state as a reload finds it: the key-value copy in IndexedDB.
async function storedState(page) {
  const file = await storedFile(page, 'keyvalue.json');
  return file ? JSON.parse(JSON.parse(file).save_runtime_data) : {};
}

// Waits until the area of the canvas differs from a picture taken before.
async function waitForChange(page, before, area, timeout) {
  const end = Date.now() + timeout;
  let difference = 0;
  while (Date.now() < end) {
    difference = await pictureDifference(page, before, await canvasPicture(page), area);
    if (difference > kChanged) return difference;
    await page.waitForTimeout(250);
  }
  return difference;
}

test('a first start: intro and menu, a turn by touch, the save kept over a reload, no console error', async (t) => {
  await withPhone(async (context) => {
    await recordScenes(context);
    await answerConnectivityCheck(context);
    const { page, errors } = await openGame(context, `${url}?args=--seed%201`);
    assert.equal(await page.locator('#progress').count(), 1, 'the page has its progress bar');
    await waitForScene(page, 'Boot_Scene');
    assert.ok(await page.locator('#loading').isHidden(), 'the progress bar goes once the game runs');
    await page.waitForTimeout(1000);
    await tap(page, accept.x, accept.y); // the privacy question of a first start
    await waitForScene(page, 'Game_Intro');

    await page.waitForTimeout(1000);
    await click(page, skip.x, skip.y); // the mouse works as well as a finger
    await waitForScene(page, 'Menu_Scene');
    await page.waitForTimeout(1500);
    // The menu's music, as SDL last handed it to Web Audio.
    const loudest = await page.evaluate(() => {
      const buffer = Module.SDL2?.audio?.currentOutputBuffer;
      return buffer ? Math.max(...buffer.getChannelData(0).map(Math.abs)) : -1;
    });
    assert.ok(loudest > 0.001, `the menu's music plays through Web Audio (peak ${loudest})`);
    await tap(page, battle.x, battle.y);
    await waitForScene(page, 'Combat_Scene');
    await page.waitForTimeout(4000); // the opponent search, the boards and the shop sliding in

    const beforeBuying = await canvasPicture(page);
    await drag(page, guidedHolder, guidedCell);
    const placed = await waitForChange(page, beforeBuying, playerBoard, 3000);
    assert.ok(placed > kChanged, `a gear bought and placed on the player's board (${placed})`);
    const paid = await pictureDifference(page, beforeBuying, await canvasPicture(page), cogCounter);
    assert.ok(paid > kChanged, `the cogs counter shows what was paid (${paid})`);

    const beforeReady = await canvasPicture(page);
    await tap(page, ready.x, ready.y);
    const answered = await waitForChange(page, beforeReady, opponentBoard, 15000);
    assert.ok(answered > kChanged, `Ready hands the turn to the opponent, who places a gear (${answered})`);
    t.diagnostic(`changes: player's board ${placed}, cogs ${paid}, opponent's board ${answered}`);

    // Written as the match began, and stored in IndexedDB right after.
    const stored = await storedState(page);
    assert.equal(stored.intro_story_loaded?.value, true);
    assert.equal(stored.last_played_scene?.value, 'Combat_Scene');
    await page.reload();
    await waitForScene(page, 'Menu_Scene');
    const scenes = await page.evaluate(() => window.tickforgeScenes);
    // A match left open counts as lost and the next start opens the menu; the intro was seen.
    assert.deepEqual(scenes, ['Boot_Scene', 'Menu_Scene']);
    assert.equal((await storedState(page)).intro_story_loaded?.value, true);

    assert.deepEqual(errors, []);
  });
});

test("the page draws a scene as the native game draws it", async (t) => {
  const native = process.env.TICKFORGE_NATIVE ?? path.join(repo, 'build/release/tickforge');
  const folder = mkdtempSync(path.join(os.tmpdir(), 'tickforge-native-'));
  t.after(() => rmSync(folder, { recursive: true, force: true }));
  const file = path.join(folder, 'board.png');
  // 200 frames of 1/60 s: the board phase of the first turn.
  execFileSync(native, ['--headless', '--seed', '1', '--scene', 'Combat_Scene', '--frames', '200',
    '--data-dir', path.join(folder, 'data'), '--screenshot', file], { stdio: 'ignore' });
  const nativePicture = readFileSync(file);

  await withPhone(async (context) => {
    const { page, errors } = await openGame(context, `${url}?args=--seed%201%20--scene%20Game_Intro`);
    await waitForScene(page, 'Game_Intro');
    await page.waitForTimeout(1000);
    const otherScene = await canvasPicture(page);

    await page.goto(`${url}?args=--seed%201%20--scene%20Combat_Scene`);
    await waitForScene(page, 'Combat_Scene');
    await page.waitForTimeout(3333);
    const webPicture = await canvasPicture(page);

    const same = await pictureDifference(page, nativePicture, webPicture);
    const other = await pictureDifference(page, nativePicture, otherScene);
    t.diagnostic(`difference from the native picture: same scene ${same}, the intro ${other}`);
    assert.ok(same < kSameScene, `the page's board phase looks like the native one (${same})`);
    assert.ok(other > kSameScene, `while the intro does not (${other})`);
    assert.deepEqual(errors, []);
  });
});

// What a browser without a feature the game needs shows, with the feature taken away before the
// page's scripts run.
const missingFeatures = [
  {
    name: 'WebAssembly',
    remove: () => delete window.WebAssembly,
    shows: '#message',
    says: /cannot run WebAssembly/,
    plays: false,
  },
  {
    name: 'Web Audio',
    remove: () => {
      delete window.AudioContext;
      delete window.webkitAudioContext;
    },
    shows: '#notice',
    says: /no Web Audio: Tickforge plays without sound/,
    plays: true,
  },
];

for (const feature of missingFeatures) {
  test(`without ${feature.name} the page says so`, async () => {
    await withPhone(async (context) => {
      await context.addInitScript(feature.remove);
      const { page, errors } = await openGame(context, url);
      await page.locator(feature.shows).waitFor({ state: 'visible' });
      assert.match(await page.locator(feature.shows).textContent(), feature.says);
      if (feature.plays) await waitForScene(page, 'Boot_Scene');
      else assert.equal(await page.evaluate(() => typeof window.Module), 'undefined');
      assert.deepEqual(errors, []);
    });
  });
}
