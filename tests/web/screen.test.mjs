// The picture on screens of every kind, in headless Chromium (see page.test.mjs): the canvas
// has the screen's own pixels (the CSS box times the device's pixels a CSS pixel, up to what
// the finest frame fills), the game chooses its frame's scale from them, and the pictures for
// that scale are fetched after the title, and only then, to be drawn instead of the 640 x 480
// ones stretched.
//
// Run by scripts/web-test.sh, as page.test.mjs; the phone's and the classic look's screenshots go
// beside that test's.

import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import {
    FLOOR1, arrived, browser, clickPicture, openPage, pause, sceneIs, serve, shots, site,
    stop, titleShown, useBrowser, waitFor,
} from './harness.mjs';

useBrowser();

// What the canvas shows, at its own pixels: how much the colour steps between neighbouring
// pixels (the mean square over the channels: higher where edges are sharper), and whether
// every block of the given size is one colour (a picture pixel-doubled at that multiple).
function canvasDetail(page, block) {
    return page.evaluate((block) => {
        const { width, height } = canvas;
        const pixels = canvas.getContext('2d').getImageData(0, 0, width, height).data;
        let steps = 0;
        let blocky = true;
        for (let y = 0; y < height; ++y) {
            for (let x = 0; x < width; ++x) {
                const at = 4 * (y * width + x);
                const corner = 4 * ((y - y % block) * width + x - x % block);
                for (let channel = 0; channel < 3; ++channel) {
                    if (x + 1 < width) {
                        steps += (pixels[at + 4 + channel] - pixels[at + channel]) ** 2;
                    }
                    blocky &&= pixels[at + channel] === pixels[corner + channel];
                }
            }
        }
        return { steps: steps / (3 * (width - 1) * height), blocky };
    }, block);
}

// The page on a server of its own in a context of its own (the look it is given stays there),
// its requests for the finer pictures' packages logged by name, each answered as `answer`
// says (see serve). Started, and shown its title.
async function playFiner(viewport, look, answer = () => undefined) {
    const packages = [];
    const faults = {};
    for (const k of [2, 3, 4, 5]) {
        faults[`pictures-${k}x.tar`] = () => {
            packages.push(k);
            return answer(k);
        };
    }
    const server = await serve(site, faults);
    const context = await browser.createBrowserContext();
    const at = `http://127.0.0.1:${server.address().port}/`;
    const { page, messages } = await openPage('?look=' + look, { at, context, viewport });
    await waitFor(page, 'window.mirelock.ready', 60000, 'the start button');
    const before = await page.evaluate(() => Module.FS.analyzePath('/resource/image/2x').exists);
    assert.equal(before, false, 'no finer picture in the first download');
    await page.click('#start');
    await titleShown(page);
    const close = async () => {
        await context.close();
        await stop(server);
    };
    return { page, messages, packages, close };
}

describe('the canvas has the screen\'s pixels, and the pictures for its frame follow the title', () => {
    const cases = [
        // The screen, the look, the canvas's pixels and the frame's scale the game chooses.
        { what: 'a phone held sideways at 3 device pixels a CSS pixel',
          viewport: { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
          look: 'sharp', pixels: [1560, 1170], k: 3, shot: 'phone-sideways-x3.png' },
        { what: 'a desktop window at 2', viewport: { width: 1280, height: 800, deviceScaleFactor: 2 },
          look: 'sharp', pixels: [2133, 1600], k: 4 },
        { what: 'a large screen at 3, no more pixels than the finest frame fills',
          viewport: { width: 1600, height: 1000, deviceScaleFactor: 3 },
          look: 'sharp', pixels: [3200, 2400], k: 5 },
        { what: 'twice the picture', viewport: { width: 640, height: 480, deviceScaleFactor: 2 },
          look: 'sharp', pixels: [1280, 960], k: 2 },
        { what: 'twice the picture, classic',
          viewport: { width: 640, height: 480, deviceScaleFactor: 2 },
          look: 'classic', pixels: [1280, 960], k: 1, shot: 'classic-x2.png' },
    ];
    for (const { what, viewport, look, pixels, k, shot } of cases) {
        test(what, async () => {
            // The package waits until the title has been seen with the pictures stretched.
            let release;
            const held = new Promise((resolve) => {
                release = resolve;
            });
            const { page, packages, close } = await playFiner(viewport, look, () => held);
            try {
                const shown = await page.evaluate(() => {
                    const r = canvas.getBoundingClientRect();
                    return { css: [r.width, r.height], pixels: [canvas.width, canvas.height],
                             k: window.mirelock.frameScale, sharp: canvas.classList.contains('sharp') };
                });
                // The CSS box times the device's pixels a CSS pixel, up to the finest frame's.
                assert.deepEqual(shown.pixels, pixels);
                const ratio = viewport.deviceScaleFactor;
                const finest = [3200, 2400];
                assert.ok(shown.css.every((size, i) =>
                    Math.abs(Math.min(size * ratio, finest[i]) - pixels[i]) < 1), JSON.stringify(shown));
                // Pixel-doubled by the browser at whole multiples of the picture, as before.
                assert.equal(shown.sharp, Math.abs((shown.css[0] * ratio / 640) % 1) < 1e-3);
                assert.equal(shown.k, k);
                // Until its pictures come, the 640 x 480 picture stretched: at a whole multiple
                // each of its pixels on a block of the canvas's, else smoothed.
                const multiple = pixels[0] % 640 === 0 ? pixels[0] / 640 : 1;
                const stretched = await canvasDetail(page, multiple);
                assert.ok(stretched.blocky || multiple === 1);
                release();
                if (k === 1) {
                    await pause(1000);
                    assert.deepEqual(packages, []); // nothing to fetch
                    if (shot) await page.screenshot({ path: path.join(shots, shot) });
                    return;
                }
                await waitFor(page, arrived(k), 60000, `the pictures at ${k}`);
                const finer = await page.evaluate((k) => window.mirelock.finer[k], k);
                assert.ok(finer.askedAt >= (await page.evaluate(() => window.mirelock.titleAt)));
                assert.deepEqual(packages, [k]);
                // Then detail of its own in every pixel: no blocks, sharper edges.
                await pause(1000);
                const sharp = await canvasDetail(page, multiple);
                if (multiple > 1) {
                    assert.equal(sharp.blocky, false);
                } else {
                    assert.ok(sharp.steps > 1.3 * stretched.steps,
                              `detail before ${stretched.steps}, after ${sharp.steps}`);
                }
                if (shot) await page.screenshot({ path: path.join(shots, shot) });
            } finally {
                await close();
            }
        });
    }

    test('a package that does not come leaves the game as it was, and is asked for again when the frame next needs it', async () => {
        const refused = new Set();
        const { page, messages, packages, close } = await playFiner(
            { width: 640, height: 480, deviceScaleFactor: 2 }, 'sharp',
            (k) => (k === 2 && !refused.has(k) ? (refused.add(k), 'missing') : undefined));
        try {
            await waitFor(page, '(window.mirelock.finer[2] || {}).failed', 30000, 'the refusal');
            assert.equal(messages.filter((text) => text.includes('did not come')).length, 1);
            // A larger window: its pictures; back to the first size: asked again.
            await page.setViewport({ width: 960, height: 720, deviceScaleFactor: 2 });
            await waitFor(page, arrived(3), 60000, 'the pictures at 3');
            assert.deepEqual(await page.evaluate(() => [canvas.width, canvas.height]), [1920, 1440]);
            await page.setViewport({ width: 640, height: 480, deviceScaleFactor: 2 });
            await waitFor(page, arrived(2), 60000, 'the pictures at 2 the second time');
            assert.deepEqual(packages, [2, 3, 2]);
            // Played on: a click on the title's start still lands on it.
            await clickPicture(page, 200, 310);
            await sceneIs(page, FLOOR1, 15000, 'floor 1');
        } finally {
            await close();
        }
    });
});
