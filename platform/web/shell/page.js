// The page around the game: checks what the browser can do, downloads the game with a progress
// bar (in a worker, loader.js), starts it on the player's click or tap (browsers allow sound
// only after a gesture), fits the picture to the window with the screen's own pixels and
// fetches the finer pictures they call for (screen.js), offers full screen, and turns
// touches into the mouse the game knows: a tap is a left click, a two-finger tap a right
// click, and a vertical swipe turns the skill wheel by one notch. It keeps the sound still while
// the tab is hidden, says plainly when the game cannot be loaded, and keeps the page's files for
// play without a network (sw.js).
//
// index.html?replay=NAME runs the recorded play replays/NAME.txt (fetched from the server, not
// part of the game's files) instead, with no click, and leaves its milestone log in
// window.mirelock.replay (the browser tests read it).
'use strict';

(function () {
    const stage = document.getElementById('stage');
    const canvas = document.getElementById('canvas');
    const overlay = document.getElementById('overlay');
    const message = document.getElementById('message');
    const progress = document.getElementById('progress');
    const bar = document.getElementById('bar');
    const startButton = document.getElementById('start');
    const reloadButton = document.getElementById('reload');
    const fullscreenButton = document.getElementById('fullscreen');
    const replay = new URLSearchParams(location.search).get('replay');

    // What the page keeps in the browser's storage. Where storage is turned off, a choice lasts
    // this visit.
    function remembered(key) {
        try {
            return localStorage.getItem(key);
        } catch (error) {
            return null;
        }
    }
    function remember(key, value) {
        try {
            localStorage.setItem(key, value);
        } catch (error) {
            // storage turned off
        }
    }

    // A choice the address may name (?NAME=WORD, then remembered), else the player's earlier
    // choice, else otherwise(); read(word) gives the choice a word names, or null. A recorded
    // play takes its own unless the address names one, and leaves the player's choices alone.
    function choose(name, key, read, recorded, otherwise) {
        const asked = read(new URLSearchParams(location.search).get(name));
        if (asked) {
            if (!replay) {
                remember(key, asked);
            }
            return asked;
        }
        if (replay) {
            return recorded;
        }
        return read(remembered(key)) || otherwise();
    }

    // Every text of the page in each of the game's languages (index.html), keyed by the codes
    // the game takes: ja, en, zh_CN, es.
    const WORDS = JSON.parse(document.getElementById('words').textContent);
    const LANGUAGES = Object.keys(WORDS);

    // The game's language of a code as players and browsers write it ("zh-TW", "es-419",
    // "ja_JP"), or null. Every Chinese is Simplified Chinese: the game carries only that, and a
    // reader of Traditional characters reads it far more easily than English.
    function gameLanguage(code) {
        const match = /^([a-z]{2})(?:[-_][a-z0-9]{1,8})*$/i.exec(code || '');
        const primary = match && match[1].toLowerCase();
        return primary === 'zh' ? 'zh_CN' : LANGUAGES.includes(primary) ? primary : null;
    }

    // The game's language: ?lang= (ja, en, zh_CN, es, or as gameLanguage reads them), else the
    // player's earlier choice, else the first of the browser's languages the game speaks, else
    // English; a recorded play is Japanese.
    const LANGUAGE_KEY = 'mirelock.language';
    function chooseLanguage() {
        return choose('lang', LANGUAGE_KEY, gameLanguage, 'ja', function () {
            const browser = navigator.languages || [navigator.language];
            return browser.map(gameLanguage).find(Boolean) || 'en';
        });
    }

    // The look: ?look=sharp|classic, else the player's earlier choice (the C key switches it in
    // the game), else sharp.
    const LOOK_KEY = 'mirelock.look';
    function chooseLook() {
        const read = function (word) {
            return word === 'sharp' || word === 'classic' ? word : null;
        };
        return choose('look', LOOK_KEY, read, 'sharp', function () {
            return 'sharp';
        });
    }

    // What the page knows of the game, for the player's messages and the browser tests.
    const state = (window.mirelock = {
        ready: false,
        started: false,
        ended: false,
        scene: -1,
        skill: -1,
        frames: 0,
        downloads: [],
        replay: null,
        error: null,
        language: chooseLanguage(),
        look: chooseLook(),
        // Milliseconds since navigation: files loaded, start clicked, first frame, title shown.
        readyAt: 0,
        startedAt: 0,
        firstFrameAt: 0,
        titleAt: 0,
    });
    const TITLE_SCENE = 1;

    // ---- The page's words -----------------------------------------------------------------
    // The page speaks the game's language; but for English, the English follows, for a player
    // whom the browser's language misled. When the game cannot be played at all, the page says
    // so in every language. Each piece names its language, so that a screen reader reads it in
    // the right voice.
    function languagesSaying(everyLanguage) {
        const own = state.language;
        if (everyLanguage) {
            return [own].concat(LANGUAGES.filter(function (code) {
                return code !== own;
            }));
        }
        return own === 'en' ? ['en'] : [own, 'en'];
    }
    function piece(code, key, tag) {
        const element = document.createElement(tag);
        element.lang = code.replace('_', '-'); // BCP 47: zh-CN
        element.textContent = WORDS[code][key];
        return element;
    }
    // Fills element with key's words: after " / " on one line (a label), on lines of their own
    // (a message), or the first large and the rest small under it (a button).
    function say(element, key, how, everyLanguage) {
        element.textContent = '';
        languagesSaying(everyLanguage).forEach(function (code, i) {
            if (i > 0) {
                element.append(how === 'label' ? ' / ' : how === 'lines' ? '\n' : '');
                if (how === 'button') {
                    element.append(document.createElement('br'));
                }
            }
            element.append(piece(code, key, how === 'button' && i > 0 ? 'small' : 'span'));
        });
    }
    function label(element, key) {
        const text = languagesSaying(false).map(function (code) {
            return WORDS[code][key];
        }).join(' / ');
        element.title = text;
        element.setAttribute('aria-label', text);
    }
    // The whole page in the game's language: at the start, and again when the title changes it.
    function speakPage() {
        document.documentElement.lang = state.language.replace('_', '-');
        document.querySelectorAll('[data-words]').forEach(function (element) {
            const lines = element.tagName === 'BUTTON' || element.id === 'turn';
            say(element, element.dataset.words, lines ? 'button' : 'label', false);
        });
        document.querySelectorAll('[data-label]').forEach(function (element) {
            label(element, element.dataset.label);
        });
        document.querySelectorAll('#languages a').forEach(function (link) {
            if (gameLanguage(link.lang) === state.language) {
                link.setAttribute('aria-current', 'true');
            } else {
                link.removeAttribute('aria-current');
            }
        });
    }
    speakPage();

    // The overlay's message. Errors and the end take the start button away and offer a reload
    // instead (labelled for what it does there); an error is said in every language, with what
    // went wrong (detail) after it.
    function showMessage(key, isError, detail) {
        overlay.hidden = false;
        document.body.classList.remove('playing');
        say(message, key, 'lines', isError);
        if (detail) {
            message.append('\n' + detail);
        }
        message.classList.toggle('error', !!isError);
        if (isError) {
            state.error = message.textContent;
            offerReload('reload');
        }
    }

    function offerReload(key) {
        progress.hidden = true;
        startButton.hidden = true;
        say(reloadButton, key, 'button', false);
        reloadButton.hidden = false;
        reloadButton.focus();
    }
    reloadButton.addEventListener('click', function () {
        location.reload();
    });

    // Whatever went wrong while loading (a file missing, damaged or cut off, the network gone),
    // the player can do the same about it; what it was goes to the console.
    function loadFailed(detail) {
        if (state.error) {
            return; // the first failure is the one to tell
        }
        console.warn('loading failed: ' + detail);
        showMessage('loadFailed', true);
    }

    function setProgress(fraction) {
        const percent = Math.max(0, Math.min(100, Math.round(fraction * 100)));
        bar.style.width = percent + '%';
        progress.setAttribute('aria-valuenow', String(percent));
    }

    // ---- What the browser must have -------------------------------------------------------
    function hasWebAssembly() {
        try {
            // The smallest valid module: the magic number and version 1.
            const module = new Uint8Array([0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00]);
            return typeof WebAssembly === 'object' && WebAssembly.validate(module);
        } catch (error) {
            return false;
        }
    }

    function hasCanvas() {
        try {
            return !!document.createElement('canvas').getContext('2d');
        } catch (error) {
            return false;
        }
    }

    if (!hasWebAssembly()) {
        showMessage('noWebAssembly', true);
        return;
    }
    if (!hasCanvas()) {
        showMessage('noCanvas', true);
        return;
    }

    // ---- The picture on the screen (screen.js) --------------------------------------------
    if (typeof window.mirelockScreen !== 'function') {
        loadFailed('screen.js could not be loaded');
        return;
    }
    const display = window.mirelockScreen(stage, canvas, state);

    // ---- Full screen ----------------------------------------------------------------------
    function fullscreenElement() {
        return document.fullscreenElement || document.webkitFullscreenElement || null;
    }
    const canFullscreen = !!(stage.requestFullscreen || stage.webkitRequestFullscreen);
    function onFullscreenChange() {
        const full = !!fullscreenElement();
        stage.classList.toggle('full', full);
        fullscreenButton.dataset.label = full ? 'leaveFullscreen' : 'fullscreen';
        label(fullscreenButton, fullscreenButton.dataset.label);
    }
    document.addEventListener('fullscreenchange', onFullscreenChange);
    document.addEventListener('webkitfullscreenchange', onFullscreenChange);
    // The button lives inside the stage, the element that goes full screen, so it stays there
    // to leave it again.
    fullscreenButton.addEventListener('click', function () {
        if (fullscreenElement()) {
            (document.exitFullscreen || document.webkitExitFullscreen).call(document);
        } else {
            const request = stage.requestFullscreen || stage.webkitRequestFullscreen;
            const result = request.call(stage);
            if (result && result.catch) {
                result.catch(function () {});
            }
        }
        canvas.focus();
    });

    // ---- Touch: the mouse the game knows -------------------------------------------------
    const SWIPE = 30; // px of travel that make a swipe, not a tap
    const STILL = 10; // px a finger may wander and still tap or hold
    const HOLD_MS = 180; // a still finger held this long presses the button until it lifts
    let gesture = null;

    function mouse(type, x, y, button) {
        canvas.dispatchEvent(new MouseEvent(type, {
            bubbles: true,
            cancelable: true,
            clientX: x,
            clientY: y,
            button: button,
            buttons: type === 'mouseup' ? 0 : (button === 2 ? 2 : 1),
            view: window,
        }));
    }

    function wheelNotch(up) {
        const rect = canvas.getBoundingClientRect();
        canvas.dispatchEvent(new WheelEvent('wheel', {
            bubbles: true,
            cancelable: true,
            clientX: rect.left + rect.width / 2,
            clientY: rect.top + rect.height / 2,
            deltaMode: 1, // lines: three lines are one notch of a mouse wheel
            deltaY: up ? -3 : 3,
            view: window,
        }));
    }

    function press(x, y) {
        mouse('mousemove', x, y, 0);
        mouse('mousedown', x, y, 0);
        gesture.pressed = true;
    }

    // Before the start and after the end the page's own buttons take taps as clicks.
    function playing() {
        return state.started && !state.ended && overlay.hidden;
    }

    function onTouchStart(event) {
        if (!playing()) {
            return;
        }
        event.preventDefault();
        event.stopPropagation();
        const touch = event.changedTouches[0];
        if (!gesture) {
            gesture = {
                x: touch.clientX, y: touch.clientY, lastX: touch.clientX, lastY: touch.clientY,
                fingers: 1, moved: false, pressed: false, timer: 0,
            };
            gesture.timer = setTimeout(function () {
                if (gesture && gesture.fingers === 1 && !gesture.moved) {
                    press(gesture.x, gesture.y);
                }
            }, HOLD_MS);
        } else {
            gesture.fingers = Math.max(gesture.fingers, event.touches.length);
        }
    }

    function onTouchMove(event) {
        if (!gesture) {
            return;
        }
        event.preventDefault();
        event.stopPropagation();
        const touch = event.touches[0];
        gesture.lastX = touch.clientX;
        gesture.lastY = touch.clientY;
        if (Math.hypot(touch.clientX - gesture.x, touch.clientY - gesture.y) > STILL) {
            gesture.moved = true;
        }
        if (gesture.pressed) {
            mouse('mousemove', touch.clientX, touch.clientY, 0);
        }
    }

    function onTouchEnd(event) {
        if (!gesture) {
            return;
        }
        event.preventDefault();
        event.stopPropagation();
        if (event.touches.length > 0) {
            return; // the gesture ends when the last finger lifts
        }
        const g = gesture;
        gesture = null;
        clearTimeout(g.timer);
        const dx = g.lastX - g.x;
        const dy = g.lastY - g.y;
        if (g.pressed) {
            mouse('mouseup', g.lastX, g.lastY, 0);
        } else if (g.fingers >= 2) {
            if (!g.moved) {
                mouse('mousemove', g.x, g.y, 0);
                mouse('mousedown', g.x, g.y, 2);
                mouse('mouseup', g.x, g.y, 2);
            }
        } else if (Math.abs(dy) >= SWIPE && Math.abs(dy) > Math.abs(dx)) {
            wheelNotch(dy < 0); // a swipe up turns the wheel away from the player
        } else if (!g.moved) {
            mouse('mousemove', g.x, g.y, 0);
            mouse('mousedown', g.x, g.y, 0);
            mouse('mouseup', g.x, g.y, 0);
        }
    }

    // Caught on the way down to the canvas, so the game's own touch handling never sees them.
    const capture = { capture: true, passive: false };
    stage.addEventListener('touchstart', onTouchStart, capture);
    stage.addEventListener('touchmove', onTouchMove, capture);
    stage.addEventListener('touchend', onTouchEnd, capture);
    stage.addEventListener('touchcancel', onTouchEnd, capture);

    // ---- Sound while hidden -------------------------------------------------------------------
    // A hidden tab gets no animation frames, so the game stands still; its sound (Web Audio,
    // under the game's OpenAL and SDL) would play on. Every audio context the page makes is
    // suspended while the tab is hidden and resumed with the game.
    //
    // Opening the browser's audio can take a good part of a second the first time (the
    // browser starts its audio service then). The press that starts the game does it while the
    // button is still held, and the game's first context is that one.
    const audioContexts = [];
    let prepared = null;
    let prepare = null;
    for (const name of ['AudioContext', 'webkitAudioContext']) {
        const Original = window[name];
        if (typeof Original !== 'function') {
            continue;
        }
        const Tracked = function (options) {
            let context = null;
            if (prepared && options === undefined) {
                context = prepared;
                prepared = null;
            } else {
                context = new Original(options);
                audioContexts.push(context);
            }
            if (document.hidden) {
                context.suspend();
            }
            return context;
        };
        Tracked.prototype = Original.prototype;
        window[name] = Tracked;
        prepare = prepare || function () {
            if (!prepared && state.ready && !state.started) {
                try {
                    prepared = new Tracked();
                } catch (error) {
                    prepared = null; // the game makes its own and says what went wrong
                }
            }
        };
    }
    for (const type of ['pointerdown', 'keydown']) {
        overlay.addEventListener(type, function (event) {
            if (prepare && !event.target.closest('a')) {
                prepare(); // not for the links, which lead away
            }
        });
    }
    function onVisibilityChange() {
        for (const context of audioContexts) {
            if (context.state === 'closed') {
                continue;
            }
            (document.hidden ? context.suspend() : context.resume()).catch(function () {});
        }
        state.soundPaused = document.hidden;
    }
    document.addEventListener('visibilitychange', onVisibilityChange);
    state.audioStates = function () {
        return audioContexts.map(function (context) {
            return context.state;
        });
    };

    // ---- Starting ---------------------------------------------------------------------------
    function start(event) {
        if (state.started || !state.ready || state.error) {
            return;
        }
        state.started = true;
        // When the player clicked, even if the page was busy then.
        state.startedAt = event && event.timeStamp > 0 ? event.timeStamp : performance.now();
        overlay.hidden = true;
        document.body.classList.add('playing');
        fullscreenButton.hidden = !canFullscreen || !!replay;
        canvas.focus();
        try {
            const choices = ['--language', state.language, '--look', state.look];
            Module.callMain(replay ? ['--replay', replay].concat(choices) : choices);
        } catch (error) {
            if (error !== 'unwind' && !(error && error.name === 'ExitStatus')) {
                showMessage('notStarted', true, String(error));
                return;
            }
        }
        display.fit();
    }
    startButton.addEventListener('click', start);
    // "Click or tap to start" means anywhere on the overlay, not only on the button (the
    // notices' links keep their own clicks).
    overlay.addEventListener('click', function (event) {
        if (!event.target.closest('a, button')) {
            start(event);
        }
    });

    // The recorded plays are the tests' and stay out of the game's files: fetched on demand.
    function fetchReplay(name) {
        return fetch('replays/' + encodeURIComponent(name) + '.txt').then(function (response) {
            if (!response.ok) {
                throw new Error('no recorded play named ' + name);
            }
            return response.text();
        }).then(function (text) {
            try {
                Module.FS.mkdir('/replays');
            } catch (error) {
                // already there
            }
            Module.FS.writeFile('/replays/' + name + '.txt', text);
        });
    }

    // ---- The game's program ---------------------------------------------------------------
    window.Module = {
        canvas: canvas,
        print: function (text) {
            console.log(text);
        },
        printErr: function (text) {
            console.warn(text);
        },
        onRuntimeInitialized: function () {
            if (state.error) {
                return; // the files came incomplete: no start on them
            }
            setProgress(1);
            state.ready = true;
            state.readyAt = performance.now();
            progress.hidden = true;
            if (replay) {
                message.textContent = 'Replaying ' + replay + '…';
                fetchReplay(replay).then(start, function (error) {
                    state.replay = { ok: false, log: '', error: String(error.message) };
                });
                return;
            }
            say(message, 'ready', 'label', false);
            startButton.hidden = false;
            startButton.focus();
            overlay.classList.add('ready');
            keepForOffline();
        },
        onGameState: function (scene, skill, frames) {
            if (!state.firstFrameAt) {
                state.firstFrameAt = performance.now();
            }
            if (scene === TITLE_SCENE && !state.titleAt) {
                state.titleAt = performance.now();
                display.titleShown();
            }
            state.scene = scene;
            state.skill = skill;
            state.frames = frames;
        },
        onFrameScale: function (k) {
            display.frameScale(k);
        },
        onGameEnded: function () {
            state.ended = true;
            overlay.classList.remove('ready');
            if (fullscreenElement()) {
                (document.exitFullscreen || document.webkitExitFullscreen).call(document);
            }
            fullscreenButton.hidden = true;
            showMessage('thanks', false);
            offerReload('playAgain');
        },
        onStartFailed: function () {
            showMessage('noPicture', true);
        },
        onReplayDone: function (ok, log, error) {
            state.replay = { ok: ok, log: log, error: error };
            console.log('replay ' + replay + (ok ? ' finished' : ' failed: ' + error));
        },
        onLanguageChosen: function (code) {
            state.language = code;
            remember(LANGUAGE_KEY, code);
            speakPage();
        },
        onLookChanged: function (name) {
            state.look = name;
            remember(LOOK_KEY, name);
        },
        onDownload: function (name) {
            state.downloads.push(name);
        },
        onAbort: function (what) {
            if (!state.ready) {
                loadFailed(what); // the program could not be downloaded or compiled
                return;
            }
            console.warn('the game stopped: ' + what);
            showMessage('stopped', true);
        },
        // The game's files come through the page's own download (below), which checks them.
        getPreloadedPackage: function (name, size) {
            const data = gameData;
            gameData = null;
            if (!data || data.byteLength !== size) {
                loadFailed(name + ': ' + (data ? data.byteLength : 'no') + ' bytes, not ' + size);
                return new ArrayBuffer(0);
            }
            return data;
        },
    };
    // Until the game is ready, any uncaught failure is a failure to load it.
    window.addEventListener('error', function (event) {
        if (!state.ready) {
            loadFailed(event.message || 'an error');
        }
    });
    window.addEventListener('unhandledrejection', function (event) {
        if (!state.ready) {
            loadFailed(String(event.reason));
        }
    });

    // The game's files (pictures, music, lists, font) and its program download side by side in
    // a worker (loader.js), the program compiling while it arrives, so the page's thread stays
    // free for the loading screen. The files are refused when they come incomplete (a cut-off
    // download would otherwise start a game with pictures missing). The program's script runs
    // once both are here.
    const DATA_BYTES = Number('@DATA_BYTES@') || 0; // written in by the build
    let gameData = null;
    let compiled = null;
    function load() {
        let loader;
        try {
            loader = new Worker('loader.js');
        } catch (error) {
            loadFailed('no worker for the download: ' + error);
            return;
        }
        loader.onerror = function (event) {
            event.preventDefault();
            loadFailed('loader.js: ' + (event.message || 'could not run'));
        };
        loader.onmessage = function (event) {
            const message = event.data;
            if (message.error) {
                loadFailed(message.error);
            } else if (message.progress !== undefined) {
                setProgress(0.95 * message.progress);
            } else if (message.program) {
                compiled = message.program;
            } else if (message.data) {
                gameData = message.data;
            }
            if (message.error || (compiled && gameData)) {
                loader.terminate();
            }
            if (compiled && gameData && !state.error) {
                runProgram();
            }
        };
        loader.postMessage({ dataBytes: DATA_BYTES });
    }

    // The program's script, then its start, each in a task of its own: one long task would hold
    // up the loading screen (and a phone's taps) for all of them at once.
    function runProgram() {
        const script = document.createElement('script');
        script.src = 'mirelock.js';
        script.onerror = function () {
            loadFailed('mirelock.js could not be downloaded');
        };
        document.body.appendChild(script);
    }
    Module.instantiateWasm = function (imports, receive) {
        setTimeout(function () {
            WebAssembly.instantiate(compiled, imports).then(function (instance) {
                setTimeout(function () {
                    receive(instance, compiled);
                });
            }).catch(function (error) {
                loadFailed('mirelock.wasm: ' + error);
            });
        });
        return {}; // the exports arrive through receive()
    };
    load();

    // ---- Play without a network ----------------------------------------------------------------
    // Once the game has loaded, a service worker keeps the page's files for the next visit.
    function keepForOffline() {
        if (!('serviceWorker' in navigator) || replay || location.protocol !== 'https:' &&
            location.hostname !== 'localhost' && location.hostname !== '127.0.0.1') {
            return;
        }
        navigator.serviceWorker.register('sw.js').catch(function (error) {
            console.warn('no play without a network: ' + error);
        });
    }
})();
