// The game in a real browser: headless Chromium loads the page from a loopback server and is
// played with real mouse, wheel, key and touch events through the DevTools protocol; the
// recorded plays run inside the page and must give the desktop's milestone logs.
//
// Run by scripts/web-test.sh (which builds the page and installs puppeteer-core):
//   MIRELOCK_SITE=build-web/site MIRELOCK_TEST_MODULES=<folder holding node_modules> \
//     node --test tests/web/
// Screenshots (the title, floor 1, full screen, a phone held upright, the closing screen) are
// left in $MIRELOCK_SHOTS (default: beside site/).

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile, readdir } from 'node:fs/promises';
import path from 'node:path';
import {
    FLOOR1, FLOOR_MAP, arrived, base, browser, clickPicture, openPage, pagePoint, pause, root,
    sceneIs, serve, shots, site, stop, titleShown, useBrowser, visible, waitFor,
} from './harness.mjs';

useBrowser();

describe('the page', () => {
    let page;
    let messages;
    const ratio = 2; // device pixels a CSS pixel, as most phones' and many desktops'

    before(async () => {
        ({ page, messages } = await openPage('', {
            viewport: { width: 1024, height: 768, deviceScaleFactor: ratio },
        }));
    });

    after(async () => {
        await page.close();
    });

    test('downloads, waits for a click anywhere, and shows the title fitted to the window with the screen\'s pixels', async () => {
        await waitFor(page, 'window.mirelock.ready', 60000, 'the start button');
        assert.equal(await page.title(), 'MIRELOCK');
        assert.ok(await visible(page, '#credits a[href="NOTICES.md"]'), 'the notices are linked');
        assert.ok(await visible(page, '#credits a[href="font-licence.txt"]'), 'the font licence');
        await page.mouse.click(100, 100); // on the overlay, away from its button
        await titleShown(page);
        const fitted = await page.evaluate(() => {
            const r = document.getElementById('canvas').getBoundingClientRect();
            return { width: r.width, height: r.height, sharp: canvas.classList.contains('sharp'),
                     pixels: [canvas.width, canvas.height] };
        });
        // 1024 x 768 holds the picture 1.6 times: the whole height, the shape kept; at 2 device
        // pixels each.
        assert.ok(Math.abs(fitted.width - 1024) < 1 && Math.abs(fitted.height - 768) < 1,
                  JSON.stringify(fitted));
        assert.deepEqual(fitted.pixels, [1024 * ratio, 768 * ratio]);
        assert.equal(fitted.sharp, false);
        await page.screenshot({ path: path.join(shots, 'title.png') });
        assert.ok(messages.some((text) => text.includes('sound_error.txt')),
                  'the sound load report is on the console');
    });

    test('measures every text as the desktop does (the shared table of widths)', async () => {
        const rows = (await readFile(path.join(root, 'tests/layout/drawn-widths.txt'), 'utf8'))
            .split('\n').filter((line) => line && !line.startsWith('#'))
            .map((line) => {
                const [size, thickness, type, width, text] = line.split('\t');
                return { size: +size, thickness: +thickness, type: +type, width: +width, text };
            });
        assert.ok(rows.length >= 8);
        const measured = [];
        for (const row of rows) {
            const width = await page.evaluate((row) => Module.ccall(
                'mirelock_text_width', 'number', ['number', 'number', 'number', 'string'],
                [row.size, row.thickness, row.type, row.text]), row);
            measured.push({ ...row, width });
        }
        assert.deepEqual(measured, rows);
    });

    test('a click on start reaches floor 1 with real mouse events', async () => {
        await clickPicture(page, 200, 310);
        await sceneIs(page, FLOOR1, 15000, 'floor 1');
        await new Promise((resolve) => setTimeout(resolve, 1500));
        await page.screenshot({ path: path.join(shots, 'floor1.png') });
    });

    test('one wheel notch turns examine to brute strength', async () => {
        assert.equal(await page.evaluate(() => window.mirelock.skill), 0);
        const centre = await pagePoint(page, 320, 240);
        await page.mouse.move(centre.x, centre.y);
        // The protocol's wheel moves in device pixels: one notch is 100 CSS pixels in the page.
        await page.mouse.wheel({ deltaY: -100 * ratio });
        await waitFor(page, 'window.mirelock.skill === 1', 5000, 'brute strength');
    });

    test('taps are left clicks, a swipe turns the wheel, a two-finger tap is a right click', async () => {
        const session = await page.createCDPSession();
        const touch = (type, points) =>
            session.send('Input.dispatchTouchEvent', { type, touchPoints: points });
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

    test('the full-screen button stays in full screen and leaves it', async () => {
        await page.click('#fullscreen');
        await waitFor(page, 'document.fullscreenElement === document.getElementById("stage")',
                      5000, 'full screen');
        await pause(500);
        assert.ok(await visible(page, '#fullscreen'), 'the button shows in full screen');
        await page.screenshot({ path: path.join(shots, 'fullscreen.png') });
        await page.click('#fullscreen');
        await waitFor(page, 'document.fullscreenElement === null', 5000, 'the window again');
    });

    test('the sound is suspended while the tab is hidden and resumes with it', async () => {
        const setHidden = (hidden) => page.evaluate((hidden) => {
            Object.defineProperty(document, 'hidden', { value: hidden, configurable: true });
            Object.defineProperty(document, 'visibilityState', {
                value: hidden ? 'hidden' : 'visible', configurable: true,
            });
            document.dispatchEvent(new Event('visibilitychange'));
        }, hidden);
        const states = () => page.evaluate(() => window.mirelock.audioStates());
        // One context: the one the start button's press opened is the game's.
        assert.equal((await states()).length, 1, 'the game made its sound');
        assert.ok((await states()).every((state) => state === 'running'), await states());
        await setHidden(true);
        await waitFor(page, 'window.mirelock.audioStates().every((s) => s === "suspended")',
                      5000, 'the sound suspended');
        await setHidden(false);
        await waitFor(page, 'window.mirelock.audioStates().every((s) => s === "running")',
                      5000, 'the sound back');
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
        assert.equal(await page.evaluate(() => getComputedStyle(turn).display), 'none',
                     'no hint before the game starts');
        await page.tap('#start');
        await sceneIs(page, 0, 15000, 'the first frame after a tap');
        const box = await page.evaluate(() => {
            const r = document.getElementById('canvas').getBoundingClientRect();
            return { width: r.width, height: r.height };
        });
        assert.ok(Math.abs(box.width - 390) < 1 && Math.abs(box.height - 292.5) < 1,
                  JSON.stringify(box));
        // Upright, the space below the picture says to turn the phone; sideways it goes.
        assert.equal(await page.evaluate(() => getComputedStyle(turn).display), 'block',
                     'the hint to turn the phone');
        await pause(1000);
        await page.screenshot({ path: path.join(shots, 'phone-upright.png') });
        await page.setViewport({ width: 700, height: 390, isMobile: true, hasTouch: true });
        assert.equal(await page.evaluate(() => getComputedStyle(turn).display), 'none');
    } finally {
        await page.close();
    }
});

test('the language and the look: ?lang= and ?look= are remembered, else the browser\'s first language and sharp; the title and C switch them', async () => {
    // A context of its own: what it remembers stays out of the other tests.
    const context = await browser.createBrowserContext();
    try {
        const languageOf = async (query, browserLanguages) => {
            const page = await context.newPage();
            await page.evaluateOnNewDocument((languages) => {
                Object.defineProperty(navigator, 'languages', { get: () => languages });
            }, browserLanguages);
            await page.goto(base + 'index.html' + query, { waitUntil: 'load', timeout: 60000 });
            await waitFor(page, 'window.mirelock.ready', 60000, 'the start button');
            const chosen = await page.evaluate(() => [window.mirelock.language, window.mirelock.look]);
            return { page, language: chosen[0], look: chosen[1] };
        };
        const cases = [
            // [query, the browser's languages, the language and the look the game gets]
            ['', ['fr-FR', 'es-MX', 'ja'], 'es', 'sharp'], // the first the game speaks
            ['', ['zh-TW', 'en'], 'zh_CN', 'sharp'], // every Chinese reads Simplified
            ['', ['ja-JP', 'en'], 'ja', 'sharp'],
            ['', ['en-GB', 'ja'], 'en', 'sharp'],
            ['', ['fr'], 'en', 'sharp'],
            ['?lang=ja', ['en-US'], 'ja', 'sharp'],
            ['', ['en-US'], 'ja', 'sharp'], // remembered from ?lang= above
            ['?look=classic', ['en-US'], 'ja', 'classic'],
            ['?look=blurry', ['en-US'], 'ja', 'classic'], // remembered from ?look= above
            ['?replay=true-end&lang=en', ['ja'], 'en', 'sharp'], // a recorded play remembers nothing
            ['', ['en-US'], 'ja', 'classic'],
            ['?look=sharp', ['en-US'], 'ja', 'sharp'],
        ];
        for (const [query, languages, expectedLanguage, expectedLook] of cases) {
            const { page, language, look } = await languageOf(query, languages);
            assert.equal(language, expectedLanguage, `${query} with ${languages}`);
            assert.equal(look, expectedLook, `${query} with ${languages}`);
            // The page speaks the game's language, English after it (marked as English for a
            // screen reader) where that is another.
            const marks = await page.evaluate(() => [document.documentElement.lang,
                document.querySelector('#start').firstElementChild.lang,
                !!document.querySelector('#start small[lang="en"]')]);
            const tag = expectedLanguage.replace('_', '-');
            assert.deepEqual(marks, [tag, tag, expectedLanguage !== 'en'], `${query} with ${languages}`);
            await page.close();
        }
        // The title's switch, bottom left, turns the game to English and the page remembers it.
        const { page } = await languageOf('', ['en-US']);
        await page.setViewport({ width: 1024, height: 768 });
        await page.mouse.click(100, 100);
        await titleShown(page);
        await clickPicture(page, 40, 455);
        await waitFor(page, 'window.mirelock.language === "en"', 5000, 'English after the switch');
        await page.screenshot({ path: path.join(shots, 'title-en.png') });
        assert.equal(await page.evaluate(() => localStorage.getItem('mirelock.language')), 'en');
        // C switches the look from the one the page started with, and the page remembers it.
        await page.keyboard.press('KeyC');
        await waitFor(page, 'window.mirelock.look === "classic"', 5000, 'classic after C');
        assert.equal(await page.evaluate(() => localStorage.getItem('mirelock.look')), 'classic');
        await page.close();
    } finally {
        await context.close();
    }
});

test('after the title\'s exit the closing screen offers no start, only a way to play again', async () => {
    const { page } = await openPage();
    try {
        await waitFor(page, 'window.mirelock.ready', 60000, 'the start button');
        await page.click('#start');
        await titleShown(page);
        await clickPicture(page, 205, 370);
        await waitFor(page, 'window.mirelock.ended', 15000, 'the game closed');
        assert.equal(await visible(page, '#start'), false);
        assert.ok(await visible(page, '#reload'));
        assert.equal(await visible(page, '#fullscreen'), false);
        // No line of the message holds only the tail of a sentence.
        const lines = await page.evaluate(() => {
            const range = document.createRange();
            range.selectNodeContents(message);
            const tops = new Map();
            for (const rect of range.getClientRects()) {
                tops.set(Math.round(rect.top), (tops.get(Math.round(rect.top)) || 0) + rect.width);
            }
            return [...tops.values()];
        });
        assert.ok(lines.every((width) => width > 60), JSON.stringify(lines));
        await page.screenshot({ path: path.join(shots, 'closing.png') });
        // A click beside the button does not start a game that has ended.
        await page.mouse.click(100, 100);
        await pause(500);
        assert.equal(await page.evaluate(() => window.mirelock.ended), true);
        assert.equal(await visible(page, '#reload'), true);
    } finally {
        await page.close();
    }
});

describe('when the game cannot be loaded the player is told so in every language', () => {
    const cases = [
        { what: 'the program missing', faults: { 'mirelock.wasm': 'missing' } },
        { what: 'the program damaged', faults: { 'mirelock.wasm': 'garbage' } },
        { what: 'the data missing', faults: { 'mirelock.data': 'missing' } },
        { what: 'the data incomplete', faults: { 'mirelock.data': 'short' } },
        { what: 'the network lost mid-download', faults: { 'mirelock.data': 'cut' } },
        { what: 'the download worker missing', faults: { 'loader.js': 'missing' } },
        { what: 'the screen\'s script missing', faults: { 'screen.js': 'missing' } },
        { what: 'no WebAssembly', faults: {}, noWebAssembly: true },
    ];
    for (const { what, faults, noWebAssembly } of cases) {
        test(what, async () => {
            const broken = await serve(site, faults);
            const context = await browser.createBrowserContext();
            try {
                const page = await context.newPage();
                if (noWebAssembly) {
                    await page.evaluateOnNewDocument(() => {
                        delete window.WebAssembly;
                    });
                }
                await page.goto(`http://127.0.0.1:${broken.address().port}/index.html`,
                                { waitUntil: 'load', timeout: 60000 });
                await waitFor(page, 'window.mirelock.error !== null', 30000, 'the message');
                const text = await page.evaluate(() => message.textContent);
                assert.match(text, /ゲームを読み込めませんでした/);
                assert.match(text, /The game could not be loaded/);
                assert.match(text, /无法加载游戏/);
                assert.match(text, /No se pudo cargar el juego/);
                assert.doesNotMatch(text, /Error|Aborted|http/);
                assert.equal(await page.evaluate(() => window.mirelock.ready), false);
                assert.ok(await visible(page, '#reload'));
                assert.equal(await visible(page, '#start'), false);
                await Promise.all([page.waitForNavigation({ timeout: 30000 }),
                                   page.click('#reload')]);
            } finally {
                await context.close();
                await stop(broken);
            }
        });
    }
});

test('once loaded, the page plays to floor 1 without a network, with the finer pictures it fetched', async () => {
    const own = await serve(site);
    const context = await browser.createBrowserContext();
    try {
        const at = `http://127.0.0.1:${own.address().port}/`;
        const { page } = await openPage('', { at, context });
        await waitFor(page, 'window.mirelock.ready', 60000, 'the start button');
        // The service worker has kept every file once it is active, and keeps the finer
        // pictures (twice the picture's pixels in this window) once the page fetches them.
        await waitFor(page, 'navigator.serviceWorker.ready.then((r) => !!r.active)', 30000,
                      'the service worker active');
        await waitFor(page, '!!navigator.serviceWorker.controller', 30000, 'the page kept');
        await page.click('#start');
        await titleShown(page);
        await waitFor(page, arrived(2), 30000, 'the pictures at 2');
        await stop(own); // the server is gone and the browser is cut off as well
        await page.setOfflineMode(true);
        await page.reload({ waitUntil: 'load', timeout: 60000 });
        await waitFor(page, 'window.mirelock.ready', 60000, 'the start button offline');
        await page.click('#start');
        await titleShown(page, 'the title offline');
        await waitFor(page, arrived(2), 30000, 'the pictures at 2 offline');
        await clickPicture(page, 200, 310);
        await sceneIs(page, FLOOR1, 15000, 'floor 1 offline');
    } finally {
        await context.close();
        if (own.listening) {
            await stop(own);
        }
    }
});

describe('the recorded plays inside the page', async () => {
    // NAME.log is a play's Japanese log (NAME.en.log, NAME.zh_CN.log, NAME.es.log its English,
    // Chinese and Spanish ones, NAME.original.log the original message times'): every play in
    // Japanese, and the longest once more in each other language.
    const files = await readdir(path.join(root, 'replays'));
    const runs = files
        .filter((f) => f.endsWith('.txt') && files.includes(f.slice(0, -'.txt'.length) + '.log'))
        .map((f) => [f.slice(0, -'.txt'.length), 'ja', f.slice(0, -'.txt'.length) + '.log']);
    for (const language of ['en', 'zh_CN', 'es']) {
        runs.push(['true-end', language, `true-end.${language}.log`]);
    }
    for (const [name, language, log] of runs) {
        test(`${name} in ${language} gives the desktop's milestone log`, async () => {
            const expected = await readFile(path.join(root, 'replays', log), 'utf8');
            const { page } = await openPage(
                '?replay=' + encodeURIComponent(name) + '&lang=' + language);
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
