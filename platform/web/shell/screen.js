// The picture on the screen: the canvas fitted to the window with the screen's own pixels, and
// the finer pictures those pixels call for.
//
// The canvas is as large as fits with the picture's shape kept, and has as many pixels as the
// screen has there (the game makes it no larger than its finest frame fills): the sharp look
// draws at the device's own resolution, the classic look shows its 640 x 480 picture on them.
// Sharp pixels at whole multiples of the picture (on the device's own pixels), smoothed at other
// sizes, as on the desktop.
//
// The page's first download holds the pictures at the game's own 640 x 480 scale; where the
// game draws its frame k times finer, the pictures drawn for k come later, once the title is on
// screen, one package for each k (pictures-Kx.tar, a plain ustar archive). Their files are
// written where the game looks for them (resource/image/Kx/, resource/image/<code>/Kx/) and the
// game is told, so that it draws them instead of the 640 x 480 ones stretched. A package that
// cannot be had leaves the game as it is (a line on the console) and is asked for again when
// the frame next needs it.
//
// page.js makes one with mirelockScreen(stage, canvas, state) and tells it when the game has
// started (fit), the frame's scale (frameScale) and the title (titleShown). It keeps in
// state.frameScale the frame's pixels per game unit and in state.finer[k] what became of the
// pictures for k, for the browser tests: { askedAt, arrivedAt, failed } (milliseconds since
// navigation).
'use strict';

window.mirelockScreen = function (stage, canvas, state) {
    const WIDTH = 640;
    const HEIGHT = 480;
    state.frameScale = 0;
    state.finer = {};

    // ---- The canvas ---------------------------------------------------------------------------
    function fit() {
        if (!state.started) {
            return; // the game's window opens first
        }
        const scale = Math.min(stage.clientWidth / WIDTH, stage.clientHeight / HEIGHT);
        if (!(scale > 0)) {
            return;
        }
        const ratio = window.devicePixelRatio || 1;
        const devicePixels = scale * ratio;
        const whole = Math.abs(devicePixels - Math.round(devicePixels)) < 1e-3 && devicePixels >= 1;
        // Whole device pixels, so that the canvas's pixels meet the screen's one for one.
        const width = Math.floor(WIDTH * devicePixels + 1e-6);
        const height = Math.floor(HEIGHT * devicePixels + 1e-6);
        canvas.style.width = width / ratio + 'px';
        canvas.style.height = height / ratio + 'px';
        canvas.classList.toggle('sharp', whole);
        Module.ccall('mirelock_fit_canvas', null, ['number', 'number'], [width, height]);
    }
    window.addEventListener('resize', fit);
    document.addEventListener('fullscreenchange', fit);
    document.addEventListener('webkitfullscreenchange', fit);
    // The browser's zoom or a move to another screen changes the device's pixels per CSS pixel,
    // not always with a resize.
    function watchPixelRatio() {
        const query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
        if (query.addEventListener) {
            query.addEventListener('change', function () {
                fit();
                watchPixelRatio();
            }, { once: true });
        }
    }
    if (window.matchMedia) {
        watchPixelRatio();
    }

    // ---- The finer pictures -------------------------------------------------------------------
    const BLOCK = 512;
    const IMAGES = '/resource/image/';
    const text = new TextDecoder();

    function field(header, at, length) {
        const bytes = header.subarray(at, at + length);
        const end = bytes.indexOf(0);
        return text.decode(end < 0 ? bytes : bytes.subarray(0, end));
    }

    // The archive's files, or an exception for anything that is not a whole archive of
    // pictures (cut off, damaged, a name leading out of the picture folder).
    function unpack(bytes) {
        const files = [];
        for (let at = 0; at + BLOCK <= bytes.length;) {
            const header = bytes.subarray(at, at + BLOCK);
            if (header.every((byte) => byte === 0)) {
                return files; // the end
            }
            // The checksum counts its own field as spaces.
            let sum = 8 * 32;
            header.forEach((byte, i) => {
                sum += i >= 148 && i < 156 ? 0 : byte;
            });
            const size = parseInt(field(header, 124, 12), 8);
            const prefix = field(header, 345, 155);
            const name = (prefix ? prefix + '/' : '') + field(header, 0, 100);
            const data = at + BLOCK;
            // A picture of a scale, or of a language's folder (en/, zh_CN/) at a scale.
            const picture = /^([a-z]+(_[A-Z]+)?\/)?[0-9]+x\/\w[\w.-]*$/;
            if (sum !== parseInt(field(header, 148, 8), 8) || !(size >= 0) ||
                data + size > bytes.length || !picture.test(name)) {
                throw new Error('not a package of pictures at byte ' + at);
            }
            if (header[156] === 0x30 || header[156] === 0) {
                files.push({ name: name, data: bytes.subarray(data, data + size) });
            }
            at = data + Math.ceil(size / BLOCK) * BLOCK;
        }
        throw new Error('cut off');
    }

    function fetchPictures(k) {
        const record = (state.finer[k] = { askedAt: performance.now(), arrivedAt: 0, failed: false });
        fetch('pictures-' + k + 'x.tar').then(function (response) {
            if (!response.ok) {
                throw new Error(response.status + ' ' + response.statusText);
            }
            return response.arrayBuffer();
        }).then(function (buffer) {
            const files = unpack(new Uint8Array(buffer)); // all of them or none
            for (const file of files) {
                Module.FS.mkdirTree(IMAGES + file.name.slice(0, file.name.lastIndexOf('/')));
                Module.FS.writeFile(IMAGES + file.name, file.data);
            }
            Module.ccall('mirelock_finer_pictures_arrived', null, ['number'], [k]);
            record.arrivedAt = performance.now();
        }).catch(function (error) {
            record.failed = true;
            console.warn('the pictures at ' + k + ' times the size did not come (' + error.message +
                         '): the game goes on with the ones it has');
        });
    }

    // Those of the frame's scale, unless they are here or on their way.
    function fetchNeeded() {
        const k = state.frameScale;
        const earlier = state.finer[k];
        if (state.titleAt && k > 1 && (!earlier || earlier.failed)) {
            fetchPictures(k);
        }
    }

    return {
        fit: fit,
        // The game draws its frame at k pixels per game unit (told whenever it changes).
        frameScale: function (k) {
            state.frameScale = k;
            fetchNeeded();
        },
        titleShown: fetchNeeded,
    };
};
