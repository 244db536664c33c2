// What the browser tests share: the site's paths, a loopback server of the site that can break
// or hold its files, headless Chromium, and the ways a test reads and plays the page.

import { after, before } from 'node:test';
import { createRequire } from 'node:module';
import { createServer } from 'node:http';
import { readFile, mkdir } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '../..');
export const site = path.resolve(process.env.MIRELOCK_SITE || path.join(root, 'build-web/site'));
export const shots = path.resolve(process.env.MIRELOCK_SHOTS || path.join(site, '../screenshots'));
const modules = path.resolve(process.env.MIRELOCK_TEST_MODULES || path.join(root, 'build-web/test-tools'));
const puppeteer = createRequire(path.join(modules, 'node_modules') + '/')('puppeteer-core');

export const TITLE = 1;
export const FLOOR1 = 2;
export const FLOOR_MAP = 11;

const types = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript',
    '.css': 'text/css',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.png': 'image/png',
    '.webmanifest': 'application/manifest+json',
};

// A static server for the site folder on 127.0.0.1, on a free port. The recorded plays, which
// are not part of the page, are served from replays/. `faults` breaks files by name:
//   missing  404
//   short    a complete response holding the first half of the file
//   cut      the whole length announced, half of it sent, then the connection dropped
//   garbage  the right length of bytes that are not the file
// or names a function that is asked for each request of the file, and answers (or resolves to,
// holding the answer until then) one of those or nothing for the file itself.
export function serve(folder, faults = {}) {
    const server = createServer(async (request, response) => {
        const url = new URL(request.url, 'http://127.0.0.1');
        let name = url.pathname === '/' ? '/index.html' : decodeURIComponent(url.pathname);
        let from = folder;
        if (name.startsWith('/replays/')) {
            from = path.join(root, 'replays');
            name = name.slice('/replays'.length);
        }
        const file = path.join(from, path.normalize(name));
        if (!file.startsWith(from + path.sep)) {
            response.writeHead(403).end();
            return;
        }
        const asked = faults[path.basename(file)];
        const fault = typeof asked === 'function' ? await asked() : asked;
        let body;
        try {
            body = await readFile(file);
        } catch {
            response.writeHead(404).end();
            return;
        }
        const type = types[path.extname(file)] || 'application/octet-stream';
        if (fault === 'missing') {
            response.writeHead(404).end();
        } else if (fault === 'short') {
            response.writeHead(200, { 'Content-Type': type }).end(body.subarray(0, body.length >> 1));
        } else if (fault === 'cut') {
            response.writeHead(200, { 'Content-Type': type, 'Content-Length': body.length });
            response.write(body.subarray(0, body.length >> 1), () => response.destroy());
        } else if (fault === 'garbage') {
            response.writeHead(200, { 'Content-Type': type }).end(Buffer.alloc(body.length, 0x5a));
        } else {
            response.writeHead(200, { 'Content-Type': type }).end(body);
        }
    });
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

export async function stop(server) {
    server.closeAllConnections();
    await new Promise((resolve) => server.close(resolve));
}

let server;
// Headless Chromium and a server of the site, for the test file that calls useBrowser: started
// before its tests and closed after them. Pages open at `base` unless told otherwise.
export let browser;
export let base;

export function useBrowser() {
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
            await stop(server);
        }
    });
}

export async function openPage(query = '', { at = base, context = browser,
                                             viewport = { width: 1024, height: 768 } } = {}) {
    const page = await context.newPage();
    await page.setViewport(viewport);
    const messages = [];
    page.on('console', (message) => messages.push(message.text()));
    page.on('pageerror', (error) => messages.push('page error: ' + error.message));
    await page.goto(at + 'index.html' + query, { waitUntil: 'load', timeout: 60000 });
    return { page, messages };
}

export const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// What the player sees of an element: shown, with a box, and on top at its centre.
export function visible(page, selector) {
    return page.evaluate((selector) => {
        const element = document.querySelector(selector);
        const r = element.getBoundingClientRect();
        if (element.closest('[hidden]') || r.width === 0 || r.height === 0) {
            return false;
        }
        const top = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
        return !!top && (top === element || element.contains(top));
    }, selector);
}

export async function waitFor(page, condition, timeout, what) {
    try {
        await page.waitForFunction(condition, { timeout, polling: 50 });
    } catch (error) {
        const state = await page.evaluate(() => JSON.stringify(window.mirelock));
        throw new Error(`${what} not reached within ${timeout} ms; page state ${state}`);
    }
}

// The page position of a picture pixel, through the canvas's displayed box.
export async function pagePoint(page, x, y) {
    const box = await page.evaluate(() => {
        const r = document.getElementById('canvas').getBoundingClientRect();
        return { left: r.left, top: r.top, width: r.width, height: r.height };
    });
    return {
        x: box.left + ((x + 0.5) * box.width) / 640,
        y: box.top + ((y + 0.5) * box.height) / 480,
    };
}

export async function sceneIs(page, scene, timeout, what) {
    await waitFor(page, `window.mirelock.scene === ${scene}`, timeout, what);
}

// The title, once its fade-in is over and it takes clicks.
export async function titleShown(page, what = 'the title') {
    await sceneIs(page, TITLE, 30000, what);
    await pause(1500);
}

// A click on a pixel of the picture, the pointer moving there first as a mouse's does.
export async function clickPicture(page, x, y) {
    const point = await pagePoint(page, x, y);
    await page.mouse.move(point.x, point.y);
    await page.mouse.click(point.x, point.y);
}

// The condition that the pictures for frames drawn at k have come (screen.js).
export const arrived = (k) => `(window.mirelock.finer[${k}] || {}).arrivedAt > 0`;
