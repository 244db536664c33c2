// The page's size and speed (a benchmark, not a test): what a player downloads, gzip-compressed
// as any web server sends it, and how long headless Chromium takes over loopback from
// navigation to the game's first frame and to its title.
//
// Run by scripts/web-bench.sh:  node bench/web/page_bench.mjs [RUNS]
// Budgets: the page's files at most 6 MB gzip in all; navigation to the picture at most 2 s.

import { createRequire } from 'node:module';
import { createServer } from 'node:http';
import { readFile, readdir, stat } from 'node:fs/promises';
import { gzipSync } from 'node:zlib';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const site = path.resolve(process.env.MIRELOCK_SITE || path.join(root, 'build-web/site'));
const modules = path.resolve(process.env.MIRELOCK_TEST_MODULES || path.join(root, 'build-web/test-tools'));
const puppeteer = createRequire(path.join(modules, 'node_modules') + '/')('puppeteer-core');
const runs = Number(process.argv[2] || 5);

const types = {
    '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
    '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
};

// Serves the files gzip-compressed, as a static host would (compressed once, up front).
async function serve() {
    const files = new Map();
    for (const name of await readdir(site)) {
        const body = await readFile(path.join(site, name));
        files.set('/' + name, { body: gzipSync(body, { level: 9 }), type: types[path.extname(name)] });
    }
    const server = createServer((request, response) => {
        const name = new URL(request.url, 'http://127.0.0.1').pathname;
        const file = files.get(name === '/' ? '/index.html' : name);
        if (!file) {
            response.writeHead(404).end();
            return;
        }
        response.writeHead(200, {
            'Content-Type': file.type || 'application/octet-stream',
            'Content-Encoding': 'gzip',
            'Cache-Control': 'no-store',
        });
        response.end(file.body);
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    return server;
}

function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
}

const mb = (bytes) => (bytes / 1e6).toFixed(2) + ' MB';

console.log('The page\'s files (build-web/site):');
let raw = 0;
let packed = 0;
for (const name of (await readdir(site)).sort()) {
    const body = await readFile(path.join(site, name));
    const gz = gzipSync(body, { level: 9 }).length;
    raw += (await stat(path.join(site, name))).size;
    packed += gz;
    console.log(`  ${name.padEnd(20)} ${mb(body.length).padStart(10)}   gzip ${mb(gz).padStart(9)}`);
}
console.log(`  ${'all'.padEnd(20)} ${mb(raw).padStart(10)}   gzip ${mb(packed).padStart(9)}` +
            `   (budget 6 MB gzip: ${packed <= 6e6 ? 'within' : 'OVER'})`);

const server = await serve();
const url = `http://127.0.0.1:${server.address().port}/index.html`;
const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    timeout: 60000,
    args: ['--no-sandbox', '--proxy-server=127.0.0.1:9', '--window-size=1024,768'],
});
const samples = { ready: [], firstFrame: [], title: [], fps: [] };
try {
    for (let run = 0; run < runs; ++run) {
        const page = await browser.newPage();
        await page.setViewport({ width: 1024, height: 768 });
        await page.setCacheEnabled(false);
        await page.goto(url, { waitUntil: 'load', timeout: 60000 });
        await page.waitForFunction('window.mirelock.ready', { timeout: 60000, polling: 10 });
        await page.click('#start');
        await page.waitForFunction('window.mirelock.titleAt > 0', { timeout: 60000, polling: 10 });
        const t = await page.evaluate(() => window.mirelock);
        // As if the player clicked the moment the button appeared.
        const reaction = t.startedAt - t.readyAt;
        samples.ready.push(t.readyAt);
        samples.firstFrame.push(t.firstFrameAt - reaction);
        samples.title.push(t.titleAt - reaction);
        // Game frames per second on the title, once the start-up decoding is done.
        const frames = () => page.evaluate(() => Module.ccall('mirelock_frames_run', 'number'));
        await new Promise((resolve) => setTimeout(resolve, 2000));
        const first = await frames();
        await new Promise((resolve) => setTimeout(resolve, 3000));
        samples.fps.push(((await frames()) - first) / 3);
        await page.close();
    }
} finally {
    await browser.close();
    server.close();
}
const line = (what, values) =>
    console.log(`  ${what.padEnd(44)} median ${median(values).toFixed(0).padStart(5)} ms` +
                `   (${values.map((v) => v.toFixed(0)).join(', ')})`);
console.log(`Headless Chromium over loopback, gzip, no cache, ${runs} runs:`);
line('navigation to the start button (files loaded)', samples.ready);
line('navigation to the first frame (budget 2 s)', samples.firstFrame);
line('navigation to the title (after the 3 s logo)', samples.title);
console.log(`  ${'game frames per second on the title'.padEnd(44)} median ${median(samples.fps)
    .toFixed(1).padStart(5)}      (${samples.fps.map((v) => v.toFixed(1)).join(', ')})`);
