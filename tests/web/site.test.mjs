// The game's web page in Debian's Chromium, at a tablet's size and a phone's held sideways, both
// with touch: a new child taps through the first-run notice, plays a level of find-the-letter by
// touch and is paid, the coins and the place on the map are there after a reload and after a
// reload with the network cut, and a piece on the card grows under a two-finger pinch. The page
// is driven through the same script commands as the headless game. Screenshots go to $SHOTS.
// Usage: SITE=build-web/site SHOTS=DIR node --test tests/web/
import test from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { serve, launch, Game } from './lib.mjs';

const SITE = path.resolve(process.env.SITE || 'build-web/site');
const SHOTS = path.resolve(process.env.SHOTS || fs.mkdtempSync('/tmp/otipele-web-shots-'));
fs.mkdirSync(SHOTS, { recursive: true });
const packages = JSON.parse(fs.readFileSync(path.join(SITE, 'packages.json'), 'utf8')).map(p => p.name);
const GAME_FOLDERS = ['2048', 'Maze', 'Sentences', 'breakingBricks', 'elementsWords', 'greetingCards', 'hanoi', 'ice',
                      'monsters', 'pegSolitare', 'readLetters', 'salat', 'slidePuzzle', 'stamps', 'underWater']
  .filter(n => packages.includes(n));

// The letter named after "Salat/findLetter" at or after heard[from], and where it was heard.
function namedLetter(heard, from) {
  for (let i = from; i < heard.length - 1; i++)
    if (heard[i] === 'Salat/findLetter' && heard[i + 1].startsWith('letters/')) return [heard[i + 1].split('/')[1], i + 2];
  return [null, from];
}

async function playFindTheLetter(game, tag) {
  await game.touch('1');
  await game.waitUntil(s => s.screen === 0, 'bubble 1 opens the menu', 'frames 6', 100);
  await game.touch('gameSalat');
  await game.command('until node clock 300');
  let s = await game.state();
  assert.equal(s.screen, 9, 'find-the-letter is open');
  const start = s.coins;
  let cursor = 0;
  for (let answer = 1; answer <= 6; answer++) {
    let letter = null;
    await game.waitUntil(() => { [letter] = namedLetter(game.heard, cursor); return letter !== null; },
                         `answer ${answer}: a letter is named`);
    [letter, cursor] = namedLetter(game.heard, cursor);
    if (answer === 1) await game.shot(path.join(SHOTS, `${tag}-find-the-letter.png`));
    await game.touch(letter);
    if (answer < 6) await game.waitUntil(() => namedLetter(game.heard, cursor)[0] !== null, `answer ${answer}: the next board`);
  }
  s = await game.waitUntil(s => s.toUpLevel > 0, 'the level ends with the overlay').catch(async e => {
    await game.shot(path.join(SHOTS, `${tag}-no-overlay.png`));
    console.log(JSON.stringify(await game.state()), game.heard.slice(-12));
    throw e;
  });
  await game.shot(path.join(SHOTS, `${tag}-reward.png`));
  assert.ok(s.coins - start >= 12, `the level paid ${s.coins - start} coins`);
  await game.touch('presentB');
  await game.command('wait 3000');
  await game.touch('home');
  await game.command('frames 10');
  await game.touch('exitMenu');
  await game.command('wait 6000');
  s = await game.state();
  assert.equal(s.screen, 7, 'back on the map');
  assert.ok(s.levelNow >= 1, `the character walked on (levelNow ${s.levelNow})`);
  return s;
}

// Two fingers down either side of a point, the second moving away frame by frame, both lifted.
async function pinchApart(game, x, y, steps) {
  const cdp = await game.page.context().newCDPSession(game.page);
  const frame = () => game.page.evaluate(() => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r))));
  const [ax, ay] = await game.toPage(x - 10, y);
  const at = async k => game.toPage(x + 10 + 20 * k, y);
  let [bx, by] = await at(0);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: ax, y: ay, id: 1 }, { x: bx, y: by, id: 2 }] });
  await frame();
  for (let k = 1; k <= steps; k++) {
    [bx, by] = await at(k);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: ax, y: ay, id: 1 }, { x: bx, y: by, id: 2 }] });
    await frame();
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await frame();
  await game.command('frames 2');
}

async function pinchOnTheCard(game, tag) {
  await game.touch('greetingCardButton');
  await game.command('until node itemList 300');
  await game.command('frames 10');
  await game.touch('elementsButton');
  await game.command('frames 130');
  const items = await game.find(n => n.kind === 'listitem');
  assert.ok(items.length >= 2, 'the element list shows its items');
  await game.touch(items[1].texture);
  await game.command('until node elementPiece0 60');
  const element = async () => (await game.node('elementPiece0')).children.find(c => c.name === 'element');
  const e = await element();
  const w0 = e.bounds.w;
  await pinchApart(game, e.bounds.x + e.bounds.w / 2, e.bounds.y + e.bounds.h / 2, 6);
  const w1 = (await element()).bounds.w;
  await game.shot(path.join(SHOTS, `${tag}-card.png`));
  assert.ok(w1 > w0 + 50, `two fingers pinching outwards grow the piece (${w0} -> ${w1})`);
}

const SIZES = [
  { tag: 'tablet', viewport: { width: 1180, height: 820 }, isMobile: false },
  { tag: 'phone', viewport: { width: 844, height: 390 }, isMobile: true },
];

for (const size of SIZES) {
  test(`the game in a browser at ${size.tag} size`, { timeout: 600000 }, async () => {
    const server = await serve(SITE);
    const browser = await launch();
    try {
      const context = await browser.newContext({ viewport: size.viewport, hasTouch: true, isMobile: size.isMobile,
                                                 deviceScaleFactor: 1 });
      const game = await Game.open(context, server.url);

      // The start-up set comes first: the first map before any game's own folder.
      const order = server.log.map(r => r.path);
      const firstMap = order.findIndex(p => p.startsWith('/pack-maps.data'));
      const firstGame = order.findIndex(p => GAME_FOLDERS.some(g => p.startsWith(`/pack-${g}.data`)));
      assert.ok(firstMap >= 0, 'the maps were fetched');
      assert.ok(firstGame < 0 || firstMap < firstGame, `the first map (request ${firstMap}) before any game (${firstGame})`);

      // The service worker's one fetch of every file for offline play is done before play.
      await game.page.evaluate(() => navigator.serviceWorker.ready);
      await game.command('until screen 7');
      await game.command('frames 30');
      let s = await game.state();
      assert.ok(s.alert, 'the first-run notice is open');
      await game.shot(path.join(SHOTS, `${size.tag}-first-run.png`));
      await game.touch('alertButton0');
      s = await game.state();
      assert.equal(s.alert, null, 'a tap on its button closes the notice');
      assert.equal(s.screen, 7);
      await game.shot(path.join(SHOTS, `${size.tag}-map.png`));

      // Turned upright and back: the canvas follows the window, the stage keeps its shape.
      const { width, height } = size.viewport;
      await game.page.setViewportSize({ width: height, height: width });
      await game.command('frames 2');
      await game.shot(path.join(SHOTS, `${size.tag}-upright.png`));
      const upright = await game.page.evaluate(() => [canvas.clientWidth, canvas.clientHeight, canvas.width, canvas.height]);
      assert.deepEqual(upright.slice(0, 2), [height, width], 'the canvas fills the upright window');
      assert.ok(upright[2] >= height && upright[3] >= width, `its pixels follow (${upright})`);
      await game.page.setViewportSize(size.viewport);
      await game.command('frames 2');

      const played = await playFindTheLetter(game, size.tag);
      await game.page.waitForFunction(() => window.otipele.storage().pending === 0);

      await game.reload();
      await game.command('until screen 7');
      await game.command('frames 30');
      s = await game.state();
      assert.equal(s.alert, null, 'no first-run notice after a reload');
      assert.equal(s.coins, played.coins, 'the coins are kept over a reload');
      assert.equal(s.levelNow, played.levelNow, 'and the place on the map');

      // A second visit with no network at all: the service worker has every file.
      await game.page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
      await context.setOffline(true);
      await game.reload();
      await game.command('until screen 7');
      await game.command('frames 30');
      s = await game.state();
      assert.equal(s.coins, played.coins, 'offline: the same coins');
      await pinchOnTheCard(game, size.tag);
      assert.deepEqual(game.errors, [], 'no script errors on the page');
      await context.close();
    } finally {
      await browser.close();
      server.close();
    }
  });
}
