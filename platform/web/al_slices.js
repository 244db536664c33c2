// A buffer of emscripten's OpenAL filled in slices (WebAlOutput): the same Web Audio buffer and
// the same samples alBufferData makes of 16-bit sound, converted a slice per call so that no
// call holds up a frame. Reaches into emscripten's OpenAL (its AL object, the buffer's fields
// alBufferData sets); tests/web/al_slices.test.mjs checks it against alBufferData's conversion.
mergeInto(LibraryManager.library, {
    // Buffers being filled: AL buffer id -> {channels, frames, rate, audioBuf}.
    $AlSlices: {pending: {}},

    // Makes the Web Audio buffer for an AL buffer; 0 when there is no context, no such buffer or
    // the browser refuses it.
    mirelock_al_slices_begin__deps: ['$AL', '$AlSlices'],
    mirelock_al_slices_begin: function(buffer, channels, frames, rate) {
        if (!AL.currentCtx || !AL.buffers[buffer] || frames <= 0 || rate <= 0) {
            return 0;
        }
        try {
            AlSlices.pending[buffer] = {
                channels: channels,
                frames: frames,
                rate: rate,
                audioBuf: AL.currentCtx.audioCtx.createBuffer(channels, frames, rate),
            };
        } catch (e) {
            return 0;
        }
        return 1;
    },

    // Converts frames [first, first + count) of the interleaved 16-bit samples at `samples` (the
    // whole sound's) as alBufferData does.
    mirelock_al_slices_fill__deps: ['$AlSlices'],
    mirelock_al_slices_fill: function(buffer, samples, first, count) {
        var pending = AlSlices.pending[buffer];
        if (!pending) {
            return;
        }
        var channels = pending.channels;
        var end = Math.min(first + count, pending.frames);
        for (var c = 0; c < channels; ++c) {
            var out = pending.audioBuf.getChannelData(c);
            var at = (samples >> 1) + first * channels + c;
            for (var i = first; i < end; ++i, at += channels) {
                out[i] = HEAP16[at] * 0.000030517578125 /* 1/32768 */;
            }
        }
    },

    // Hands the filled Web Audio buffer to the AL buffer, as alBufferData would; 0 when the AL
    // buffer has gone meanwhile.
    mirelock_al_slices_finish__deps: ['$AL', '$AlSlices'],
    mirelock_al_slices_finish: function(buffer) {
        var pending = AlSlices.pending[buffer];
        delete AlSlices.pending[buffer];
        var buf = AL.buffers[buffer];
        if (!pending || !buf) {
            return 0;
        }
        buf.bytesPerSample = 2;
        buf.channels = pending.channels;
        buf.length = pending.frames;
        buf.frequency = pending.rate;
        buf.audioBuf = pending.audioBuf;
        return 1;
    },

    // Forgets a buffer left unfinished (the game is closing).
    mirelock_al_slices_drop__deps: ['$AlSlices'],
    mirelock_al_slices_drop: function(buffer) {
        delete AlSlices.pending[buffer];
    },
});
