// Downloads the game for the page, away from the page's own thread: the program is compiled
// while it arrives and the game's files (pictures, music, lists, font) come in beside it. On the
// page's thread both would cost the frames and input of the loading screen: every piece of a
// download and of the compiler's input passes through it there.
//
// The page sends { dataBytes } (the size of mirelock.data, for the progress bar) and gets back,
// in any order:
//   { progress }  the share of the game's files received so far, 0 to 1
//   { program }   the compiled program, a WebAssembly.Module
//   { data }      the game's files, an ArrayBuffer handed over whole
//   { error }     what went wrong (once, and nothing follows it)
'use strict';

let failed = false;
function fail(error) {
    if (!failed) {
        failed = true;
        postMessage({ error: String((error && error.message) || error) });
    }
}

function checked(response, name) {
    if (!response.ok) {
        throw new Error(name + ': ' + response.status + ' ' + response.statusText);
    }
}

function compileProgram() {
    return fetch('mirelock.wasm').then(function (response) {
        checked(response, 'mirelock.wasm');
        // Streaming needs the server to name the type; any other server still gets the game.
        const streams = typeof WebAssembly.compileStreaming === 'function' &&
                        /application\/wasm/.test(response.headers.get('Content-Type') || '');
        return streams ? WebAssembly.compileStreaming(response)
                       : response.arrayBuffer().then(WebAssembly.compile);
    }).then(function (program) {
        if (!failed) {
            postMessage({ program: program });
        }
    }).catch(function (error) {
        fail('mirelock.wasm: ' + error);
    });
}

function handOver(data) {
    if (!failed) {
        postMessage({ data: data }, [data]);
    }
}

// Received in pieces for the progress bar, joined once at the end; a cut-off download is told
// by the page, which knows the size the program expects.
function downloadData(dataBytes) {
    return fetch('mirelock.data').then(function (response) {
        checked(response, 'mirelock.data');
        if (!response.body || !response.body.getReader) {
            return response.arrayBuffer().then(handOver); // no progress, the same files
        }
        const reader = response.body.getReader();
        const parts = [];
        let received = 0;
        let shown = 0;
        function pump() {
            return reader.read().then(function (chunk) {
                if (chunk.done) {
                    return;
                }
                parts.push(chunk.value);
                received += chunk.value.length;
                // A message for each step of the bar, not for each piece.
                const share = dataBytes > 0 ? Math.min(1, received / dataBytes) : 0;
                const percent = Math.floor(100 * share);
                if (percent > shown && !failed) {
                    shown = percent;
                    postMessage({ progress: percent / 100 });
                }
                return pump();
            });
        }
        return pump().then(function () {
            const whole = new Uint8Array(received);
            let at = 0;
            for (const part of parts) {
                whole.set(part, at);
                at += part.length;
            }
            handOver(whole.buffer);
        });
    }).catch(function (error) {
        fail(error);
    });
}

self.onmessage = function (event) {
    self.onmessage = null; // one download for each page
    compileProgram();
    downloadData(Number(event.data && event.data.dataBytes) || 0);
};
