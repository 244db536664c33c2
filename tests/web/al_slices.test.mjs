// The page's sliced sound upload (platform/web/al_slices.js) against emscripten's own
// conversion in alBufferData (16-bit samples to floats, one array per channel), in Node with a
// stand-in for emscripten's OpenAL state: every slicing gives the same samples and the same
// buffer fields.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import vm from 'node:vm';

const here = path.dirname(fileURLToPath(import.meta.url));
const source = readFileSync(path.join(here, '../../platform/web/al_slices.js'), 'utf8');

// The library's functions, run where emscripten's AL, HEAP16 and the library's own $AlSlices
// are globals, as they are in the linked page.
function load(heap) {
    const library = {};
    const sandbox = {
        LibraryManager: { library },
        mergeInto: (target, entries) => Object.assign(target, entries),
        HEAP16: heap,
        AL: {
            buffers: { 1: { id: 1, audioBuf: null, frequency: 0, bytesPerSample: 2, channels: 1, length: 0 } },
            currentCtx: {
                audioCtx: {
                    createBuffer: (channels, frames, rate) => {
                        const data = Array.from({ length: channels }, () => new Float32Array(frames));
                        return { numberOfChannels: channels, length: frames, sampleRate: rate,
                                 getChannelData: (c) => data[c] };
                    },
                },
            },
        },
    };
    vm.createContext(sandbox);
    vm.runInContext(source, sandbox);
    sandbox.AlSlices = library.$AlSlices;
    return { library, sandbox };
}

// What alBufferData stores for the same samples.
function reference(samples, channels) {
    const frames = samples.length / channels;
    return Array.from({ length: channels }, (_, c) =>
        Float32Array.from({ length: frames }, (_, i) => samples[i * channels + c] * 0.000030517578125));
}

test('every slicing gives alBufferData\'s samples and buffer fields', () => {
    const cases = [
        { name: 'mono in one slice', channels: 1, frames: 1000, slice: 1000 },
        { name: 'stereo in one slice', channels: 2, frames: 1000, slice: 4096 },
        { name: 'stereo in uneven slices', channels: 2, frames: 1001, slice: 100 },
        { name: 'mono one frame per slice', channels: 1, frames: 37, slice: 1 },
    ];
    for (const { name, channels, frames, slice } of cases) {
        // The samples sit at an odd 16-bit index of the heap, after unrelated ones.
        const offset = 7;
        const heap = new Int16Array(offset + frames * channels + 5).fill(12345);
        for (let i = 0; i < frames * channels; ++i) {
            heap[offset + i] = ((i * 7919) % 65536) - 32768; // every value from -32768 up
        }
        const samples = heap.subarray(offset, offset + frames * channels);
        const { library, sandbox } = load(heap);
        assert.equal(library.mirelock_al_slices_begin(1, channels, frames, 22050), 1, name);
        for (let first = 0; first < frames; first += slice) {
            library.mirelock_al_slices_fill(1, offset * 2, first, slice);
        }
        assert.equal(library.mirelock_al_slices_finish(1), 1, name);
        const buf = sandbox.AL.buffers[1];
        assert.deepEqual({ channels: buf.channels, length: buf.length, frequency: buf.frequency,
                           bytesPerSample: buf.bytesPerSample },
                         { channels, length: frames, frequency: 22050, bytesPerSample: 2 }, name);
        const expected = reference(samples, channels);
        for (let c = 0; c < channels; ++c) {
            assert.deepEqual(buf.audioBuf.getChannelData(c), expected[c], `${name}, channel ${c}`);
        }
        assert.deepEqual(Object.keys(sandbox.AlSlices.pending), [], `${name}: nothing left pending`);
    }
});

test('no context, an unknown buffer or a dropped fill give no buffer and change nothing', () => {
    const heap = new Int16Array(16).fill(1000);
    {
        const { library, sandbox } = load(heap);
        sandbox.AL.currentCtx = null;
        assert.equal(library.mirelock_al_slices_begin(1, 2, 8, 44100), 0);
    }
    {
        const { library } = load(heap);
        assert.equal(library.mirelock_al_slices_begin(2, 2, 8, 44100), 0, 'no AL buffer 2');
        library.mirelock_al_slices_fill(2, 0, 0, 8); // nothing pending: ignored
        assert.equal(library.mirelock_al_slices_finish(2), 0);
    }
    {
        const { library, sandbox } = load(heap);
        assert.equal(library.mirelock_al_slices_begin(1, 2, 8, 44100), 1);
        library.mirelock_al_slices_fill(1, 0, 0, 4);
        library.mirelock_al_slices_drop(1);
        assert.equal(library.mirelock_al_slices_finish(1), 0);
        assert.equal(sandbox.AL.buffers[1].audioBuf, null, 'the AL buffer keeps what it had');
        assert.equal(sandbox.AL.buffers[1].length, 0);
    }
});
