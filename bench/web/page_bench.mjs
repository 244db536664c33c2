// The page's size and speed (a benchmark, not a test): what a player downloads first, and each
// package of finer pictures the page may fetch after the title, gzip-compressed as any web
// server sends them; how long headless Chromium takes over loopback from navigation to
// the game's first frame and to its title; how steadily the frames come while the logo shows
// (the pictures and music decode meanwhile); whether Chromium finds the page installable (its
// own check, the one the browser's install prompt waits on); and, where Lighthouse is installed
// (MIRELOCK_LIGHTHOUSE, scripts/web-bench.sh does it), Lighthouse's scores for the page.
//
// Run by scripts/web-bench.sh:  node bench/web/page_bench.mjs [RUNS]
// Budgets: the page's first download at most 4 MB gzip in all; navigation to the picture at most 2 s;
// the logo 183 frames long, no frame gap over 20 ms during the logo and the title's first
// seconds, the title at most 3.3 s after the click; Lighthouse 95 or more, installable.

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
    '.webmanifest': 'application/manifest+json', '.md': 'text/markdown; charset=utf-8',
    '.txt': 'text/plain; charset=utf-8',
};

// Serves the files gzip-compressed, as a static host would (compressed once, up front).
async function serve(lighthouse = false) {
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
            'Cache-Control': lighthouse ? 'max-age=3600' : 'no-store',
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

// The finer pictures' packages are not part of the first download: the page fetches the one its
// frame needs after the title.
const finer = (name) => /^pictures-\d+x\.tar$/.test(name);
async function sizes(heading, names) {
    console.log(heading);
    let raw = 0;
    let packed = 0;
    for (const name of names) {
        const body = await readFile(path.join(site, name));
        const gz = gzipSync(body, { level: 9 }).length;
        raw += (await stat(path.join(site, name))).size;
        packed += gz;
        console.log(`  ${name.padEnd(20)} ${mb(body.length).padStart(10)}   gzip ${mb(gz).padStart(9)}`);
    }
    return { raw, packed };
}
const names = (await readdir(site)).sort();
const first = await sizes('The page\'s first download (build-web/site):',
                          names.filter((name) => !finer(name)));
console.log(`  ${'all'.padEnd(20)} ${mb(first.raw).padStart(10)}   gzip ${mb(first.packed).padStart(9)}` +
            `   (budget 4 MB gzip: ${first.packed <= 4e6 ? 'within' : 'OVER'})`);
await sizes('The finer pictures, one package fetched after the title where the frame needs it:',
            names.filter(finer));

// Headless Chromium with every address but the loopback server's unreachable.
const launchChromium = (...args) => puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    timeout: 60000,
    args: ['--no-sandbox', '--proxy-server=127.0.0.1:9', ...args],
});

const server = await serve();
const url = `http://127.0.0.1:${server.address().port}/index.html`;
const browser = await launchChromium('--window-size=1024,768');
// One run: the page loaded afresh in a window of `viewport`, the start clicked the moment it
// appears; each figure pushed onto its list in `samples`.
async function measure(viewport, samples) {
    const page = await browser.newPage();
    await page.setViewport(viewport);
    await page.setCacheEnabled(false);
    await page.goto(url, { waitUntil: 'load', timeout: 60000 });
    await page.waitForFunction('window.mirelock.ready', { timeout: 60000, polling: 10 });
    // Every animation frame's time from here on, and the page's long tasks (50 ms or more).
    await page.evaluate(() => {
        window.benchFrames = [];
        window.benchLongTasks = 0;
        const record = (now) => {
            window.benchFrames.push(now);
            requestAnimationFrame(record);
        };
        requestAnimationFrame(record);
        new PerformanceObserver((list) => {
            window.benchLongTasks += list.getEntries().length;
        }).observe({ type: 'longtask' });
        const told = Module.onGameState;
        Module.onGameState = (scene, skill, frames) => {
            if (scene === 1 && !window.benchTitleFrames) {
                window.benchTitleFrames = frames;
            }
            told(scene, skill, frames);
        };
    });
    // Held as long as a person's click (the press gets the browser's audio ready).
    await page.click('#start', { delay: 100 });
    await page.waitForFunction('window.mirelock.titleAt > 0', { timeout: 60000, polling: 10 });
    await new Promise((resolve) => setTimeout(resolve, 2000)); // the title's first seconds
    const t = await page.evaluate(() => window.mirelock);
    const bench = await page.evaluate(() => ({
        frames: window.benchFrames, longTasks: window.benchLongTasks,
        titleFrames: window.benchTitleFrames,
    }));
    // From the game's first frame to two seconds into the title.
    const times = bench.frames.filter((time) => time >= t.firstFrameAt);
    const gaps = times.slice(1).map((time, i) => time - times[i]);
    samples.worstGap.push(Math.max(...gaps));
    samples.slowFrames.push(gaps.filter((gap) => gap > 20).length);
    samples.longTasks.push(bench.longTasks);
    samples.clickToTitle.push(t.titleAt - t.startedAt);
    samples.logoMs.push(t.titleAt - t.firstFrameAt);
    samples.logoFrames.push(bench.titleFrames - 1); // frames run before the title's first
    // As if the player clicked the moment the button appeared.
    const reaction = t.startedAt - t.readyAt;
    samples.ready.push(t.readyAt);
    samples.firstFrame.push(t.firstFrameAt - reaction);
    samples.title.push(t.titleAt - reaction);
    // Game frames per second on the title, once the start-up decoding is done.
    const frames = () => page.evaluate(() => Module.ccall('mirelock_frames_run', 'number'));
    const first = await frames();
    await new Promise((resolve) => setTimeout(resolve, 3000));
    samples.fps.push(((await frames()) - first) / 3);
    // The title to its finer pictures written into the game's folders (for this window's
    // frame scale).
    const finer = await page.evaluate(() => {
        const k = window.mirelock.frameScale;
        const arrived = (window.mirelock.finer[k] || {}).arrivedAt;
        return { k, canvas: `${canvas.width} x ${canvas.height}`,
                 ms: arrived ? arrived - window.mirelock.titleAt : NaN };
    });
    samples.finer.push(finer.ms);
    samples.frameScale = finer.k;
    samples.canvas = finer.canvas;
    await page.close();
}

const windows = [
    { width: 1024, height: 768 },
    { width: 1024, height: 768, deviceScaleFactor: 2 },
].map((viewport) => ({
    viewport,
    samples: {
        ready: [], firstFrame: [], title: [], fps: [], clickToTitle: [], logoFrames: [], logoMs: [],
        worstGap: [], slowFrames: [], longTasks: [], finer: [],
    },
}));
try {
    for (const { viewport, samples } of windows) {
        for (let run = 0; run < runs; ++run) {
            await measure(viewport, samples);
        }
    }
} finally {
    await browser.close();
    server.close();
}
const line = (what, values) =>
    console.log(`  ${what.padEnd(44)} median ${median(values).toFixed(0).padStart(5)} ms` +
                `   (${values.map((v) => v.toFixed(0)).join(', ')})`);
const count = (what, values) =>
    console.log(`  ${what.padEnd(44)} median ${String(median(values)).padStart(5)}` +
                `      (${values.join(', ')})`);
for (const [i, { viewport, samples }] of windows.entries()) {
    console.log(`Headless Chromium over loopback, gzip, no cache, ${runs} runs, a ${viewport.width}` +
                ` x ${viewport.height} window at ${viewport.deviceScaleFactor || 1} device pixels` +
                ` a CSS pixel (the canvas ${samples.canvas}, the frame at ${samples.frameScale}):`);
    if (i === 0) {
        line('navigation to the start button (files loaded)', samples.ready);
        line('navigation to the first frame (budget 2 s)', samples.firstFrame);
        line('navigation to the title (after the 3 s logo)', samples.title);
    }
    line('click to the title (budget 3.3 s)', samples.clickToTitle);
    line('the logo on screen (183 frames = 3050 ms)', samples.logoMs);
    count('game frames before the title (183)', samples.logoFrames);
    line('longest frame gap, logo and title (20 ms)', samples.worstGap);
    count('frame gaps over 20 ms, logo and title', samples.slowFrames);
    count('long tasks (50 ms or more) from the start', samples.longTasks);
    console.log(`  ${'game frames per second on the title'.padEnd(44)} median ${median(samples.fps)
        .toFixed(1).padStart(5)}      (${samples.fps.map((v) => v.toFixed(1)).join(', ')})`);
    line('the title to its finer pictures', samples.finer);
}

// The same files served with caching allowed (as a host would), for the last two measures.
const host = await serve(true);
const hostUrl = `http://127.0.0.1:${host.address().port}/index.html`;

// Chromium's own installability check, once the service worker has taken the page (Lighthouse
// dropped its audit of the same in version 12).
{
    const checker = await launchChromium();
    try {
        const page = await checker.newPage();
        await page.goto(hostUrl, { waitUntil: 'load' });
        await page.evaluate(() => navigator.serviceWorker.ready);
        const session = await page.createCDPSession();
        const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
        const verdict = installabilityErrors.length === 0
            ? 'yes' : 'NO: ' + JSON.stringify(installabilityErrors);
        console.log(`  ${"installable (Chromium's own check)".padEnd(44)} ${verdict}`);
    } finally {
        await checker.close();
    }
}

// Lighthouse, once.
const lighthouseCli = process.env.MIRELOCK_LIGHTHOUSE;
if (lighthouseCli) {
    const { execFile } = await import('node:child_process');
    const { promisify } = await import('node:util');
    const { mkdtempSync, readFileSync } = await import('node:fs');
    const os = await import('node:os');
    const report = path.join(mkdtempSync(path.join(os.tmpdir(), 'mirelock-lh-')), 'report.json');
    // Run without blocking this process, which serves the page to it. A second try: now and
    // then the browser Lighthouse starts closes its first tab early ("Target closed").
    for (let attempt = 1; ; ++attempt) {
        try {
            await promisify(execFile)(process.execPath, [lighthouseCli, hostUrl,
                '--output=json', `--output-path=${report}`, '--quiet',
                '--only-categories=performance,accessibility,best-practices',
                '--chrome-flags=--headless=new --no-sandbox --proxy-server=127.0.0.1:9'],
                { env: { ...process.env, CHROME_PATH: process.env.CHROMIUM || '/usr/bin/chromium' },
                  maxBuffer: 64 * 1024 * 1024 });
            break;
        } catch (error) {
            if (attempt === 2) {
                throw error;
            }
        }
    }
    const result = JSON.parse(readFileSync(report, 'utf8'));
    console.log(`Lighthouse ${result.lighthouseVersion} (mobile, simulated slow 4G), budget 95:`);
    for (const [id, category] of Object.entries(result.categories)) {
        if (category.score !== null) {
            console.log(`  ${category.title.padEnd(44)} ${Math.round(category.score * 100)}`);
        }
    }
    for (const audit of Object.values(result.audits)) {
        if (audit.score !== null && audit.score < 0.9 && audit.scoreDisplayMode !== 'informative' &&
            audit.scoreDisplayMode !== 'manual' && audit.scoreDisplayMode !== 'notApplicable') {
            console.log(`    below 0.9: ${audit.id} (${audit.displayValue || audit.score})`);
        }
    }
}
host.close();
