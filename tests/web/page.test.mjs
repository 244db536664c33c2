// The game in a real browser: headless Chromium loads the page from a loopback server and is
// played with real mouse, wheel, key and touch events through the DevTools protocol; the
// recorded plays run inside the page and must give the desktop's milestone logs.
//
// Run by scripts/web-test.sh (which builds the page and installs puppeteer-core):
//   MIRELOCK_SITE=build-web/site MIRELOCK_TEST_MODULES=<folder holding node_modules> \
//     node --test tests/web/
// Screenshots of the title and of floor 1 are left in $MIRELOCK_SHOTS (default: beside site/).

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { createServer } from 'node:http';
import { readFile, readdir, mkdir } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const site = path.resolve(process.env.MIRELOCK_SITE || path.join(root, 'build-web/site'));
const shots = path.resolve(process.env.MIRELOCK_SHOTS || path.join(site, '../screenshots'));
const modules = path.resolve(process.env.MIRELOCK_TEST_MODULES || path.join(root, 'build-web/test-tools'));
const puppeteer = createRequire(path.join(modules, 'node_modules') + '/')('puppeteer-core');

const TITLE = 1;
const FLOOR1 = 2;
const FLOOR_MAP = 11;

const types = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript',
    '.css': 'text/css',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.png': 'image/png',
};

// A static server for the site folder on 127.0.0.1, on a free port.
function serve(folder) {
    const server = createServer(async (request, response) => {
        const url = new URL(request.url, 'http://127.0.0.1');
        const name = url.pathname === '/' ? '/index.html' : decodeURIComponent(url.pathname);
        const file = path.join(folder, path.normalize(name));
        if (!file.startsWith(folder + path.sep)) {
            response.writeHead(403).end();
            return;
        }
        try {
            const body = await readFile(file);
            response.writeHead(200, {
                'Content-Type': types[path.extname(file)] || 'application/octet-stream',
            });
            response.end(body);
        } catch {
            response.writeHead(404).end();
        }
    });
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

let server;
let browser;
let base;

before(async () => {
    server = await serve(site);
    base = `http://127.0.0.1:${server.address().port}/`;
    browser = await puppeteer.launch({
        executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
        headless: true,
        timeout: 60000,
        protocolTimeout: 600000,
        args: [
            '--no-sandbox', // CI runs as root
            '--proxy-server=127.0.0.1:9', // nothing but the loopback server is reachable
            '--autoplay-policy=no-user-gesture-required',
            '--window-size=1024,768',
        ],
    });
    await mkdir(shots, { recursive: true });
});

after(async () => {
    if (browser) {
        await browser.close();
    }
    if (server) {
        server.closeAllConnections();
        await new Promise((resolve) => server.close(resolve));
    }
});

async function openPage(query = '') {
    const page = await browser.newPage();
    await page.setViewport({ width: 1024, height: 768 });
    const messages = [];
    page.on('console', (message) => messages.push(message.text()));
    page.on('pageerror', (error) => messages.push('page error: ' + error.message));
    await page.goto(base + 'index.html' + query, { waitUntil: 'load', timeout: 60000 });
    return { page, messages };
}

async function waitFor(page, condition, timeout, what) {
    try {
        await page.waitForFunction(condition, { timeout, polling: 50 });
    } catch (error) {
        const state = await page.evaluate(() => JSON.stringify(window.mirelock));
        throw new Error(`${what} not reached within ${timeout} ms; page state ${state}`);
    }
}

// The page position of a picture pixel, through the canvas's displayed box.
async function pagePoint(page, x, y) {
    const box = await page.evaluate(() => {
        const r = document.getElementById('canvas').getBoundingClientRect();
        return { left: r.left, top: r.top, width: r.width, height: r.height };
    });
    return {
        x: box.left + ((x + 0.5) * box.width) / 640,
        y: box.top + ((y + 0.5) * box.height) / 480,
    };
}

async function sceneIs(page, scene, timeout, what) {
    await waitFor(page, `window.mirelock.scene === ${scene}`, timeout, what);
}

describe('the page', () => {
    let page;
    let messages;

    before(async () => {
        ({ page, messages } = await openPage());
    });

    after(async () => {
        await page.close();
    });

    test('downloads, waits for a click, and shows the title fitted to the window', async () => {
        await waitFor(page, 'window.mirelock.ready', 60000, 'the start button');
        assert.equal(await page.title(), 'MIRELOCK');
        await page.click('#start');
        await sceneIs(page, TITLE, 30000, 'the title');
        await new Promise((resolve) => setTimeout(resolve, 1500)); // the fade-in
        const fitted = await page.evaluate(() => {
            const r = document.getElementById('canvas').getBoundingClientRect();
            return { width: r.width, height: r.height, sharp: canvas.classList.contains('sharp') };
        });
        // 1024 x 768 holds the picture 1.6 times: the whole height, the shape kept.
        assert.ok(Math.abs(fitted.width - 1024) < 1 && Math.abs(fitted.height - 768) < 1,
                  JSON.stringify(fitted));
        assert.equal(fitted.sharp, false);
        await page.screenshot({ path: path.join(shots, 'title.png') });
        assert.ok(messages.some((text) => text.includes('sound_error.txt')),
                  'the sound load report is on the console');
    });

    test('a click on start reaches floor 1 with real mouse events', async () => {
        const start = await pagePoint(page, 200, 310);
        await page.mouse.move(start.x, start.y);
        await page.mouse.click(start.x, start.y);
        await sceneIs(page, FLOOR1, 15000, 'floor 1');
        await new Promise((resolve) => setTimeout(resolve, 1500));
        await page.screenshot({ path: path.join(shots, 'floor1.png') });
    });

    test('one wheel notch turns examine to brute strength', async () => {
        assert.equal(await page.evaluate(() => window.mirelock.skill), 0);
        const centre = await pagePoint(page, 320, 240);
        await page.mouse.move(centre.x, centre.y);
        await page.mouse.wheel({ deltaY: -100 });
        await waitFor(page, 'window.mirelock.skill === 1', 5000, 'brute strength');
    });

    test('taps are left clicks, a swipe turns the wheel, a two-finger tap is a right click', async () => {
        const session = await page.createCDPSession();
        const touch = (type, points) =>
            session.send('Input.dispatchTouchEvent', { type, touchPoints: points });
        const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
        // Three taps with brute strength break the glass (the wheel test chose it); the tiger
        // is then out of its capsule and may leave the room.
        assert.equal(await page.evaluate(() => window.mirelock.skill), 1);
        const glass = await pagePoint(page, 320, 180);
        for (let blow = 0; blow < 3; ++blow) {
            await touch('touchStart', [{ x: glass.x, y: glass.y }]);
            await touch('touchEnd', []);
            await pause(300);
        }

        // A swipe down turns the wheel back one notch, to examine.
        const centre = await pagePoint(page, 320, 240);
        await touch('touchStart', [{ x: centre.x, y: centre.y - 60 }]);
        for (let step = 1; step <= 4; ++step) {
            await touch('touchMove', [{ x: centre.x, y: centre.y - 60 + step * 30 }]);
        }
        await touch('touchEnd', []);
        await waitFor(page, 'window.mirelock.skill === 0', 5000, 'examine after a swipe down');

        await touch('touchStart', [{ x: centre.x, y: centre.y, id: 0 }]);
        await touch('touchStart', [
            { x: centre.x, y: centre.y, id: 0 },
            { x: centre.x + 80, y: centre.y, id: 1 },
        ]);
        await touch('touchEnd', []);
        // Only a tiger out of its capsule can leave: this also shows that the taps broke the glass.
        await sceneIs(page, FLOOR_MAP, 10000, 'the floor map after a two-finger tap');
        await session.detach();
    });

    test('P offers the screenshot as a download named as on the desktop', async () => {
        const session = await page.createCDPSession();
        await session.send('Browser.setDownloadBehavior', { behavior: 'deny' });
        await page.keyboard.press('KeyP');
        await waitFor(page, 'window.mirelock.downloads.length > 0', 5000, 'a screenshot');
        const [name] = await page.evaluate(() => window.mirelock.downloads);
        assert.match(name, /^SS_\d{4}_\d{2}_\d{2}_\d{2}_\d{2}_\d{2}\.png$/);
        await session.detach();
    });
});

test('on a phone the start button takes a tap and the picture fits the narrow screen', async () => {
    const page = await browser.newPage();
    try {
        await page.setViewport({ width: 390, height: 700, isMobile: true, hasTouch: true });
        await page.goto(base + 'index.html', { waitUntil: 'load', timeout: 60000 });
        await waitFor(page, 'window.mirelock.ready', 60000, 'the start button');
        await page.tap('#start');
        await sceneIs(page, 0, 15000, 'the first frame after a tap');
        const box = await page.evaluate(() => {
            const r = document.getElementById('canvas').getBoundingClientRect();
            return { width: r.width, height: r.height };
        });
        assert.ok(Math.abs(box.width - 390) < 1 && Math.abs(box.height - 292.5) < 1,
                  JSON.stringify(box));
    } finally {
        await page.close();
    }
});

describe('the recorded plays inside the page', async () => {
    const logs = (await readdir(path.join(root, 'replays'))).filter((f) => f.endsWith('.log'));
    for (const log of logs) {
        const name = log.slice(0, -'.log'.length);
        test(`${name} gives the desktop's milestone log`, async () => {
            const expected = await readFile(path.join(root, 'replays', log), 'utf8');
            const { page } = await openPage('?replay=' + encodeURIComponent(name));
            try {
                await waitFor(page, 'window.mirelock.replay !== null || window.mirelock.error',
                              600000, 'the replay end');
                assert.equal(await page.evaluate(() => window.mirelock.error), null);
                const result = await page.evaluate(() => window.mirelock.replay);
                assert.equal(result.error, '');
                assert.ok(result.ok);
                assert.equal(result.log, expected);
            } finally {
                await page.close();
            }
        });
    }
});
