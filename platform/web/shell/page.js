// The page around the game: checks what the browser can do, downloads the game with a progress
// bar, starts it on the player's click or tap (browsers allow sound only after a gesture),
// fits the 640 x 480 picture to the window, offers full screen, and turns touches into the
// mouse the game knows: a tap is a left click, a two-finger tap a right click, and a vertical
// swipe turns the skill wheel by one notch.
//
// index.html?replay=NAME runs the recorded play NAME from replays/ instead, with no click, and
// leaves its milestone log in window.mirelock.replay (the browser tests read it).
'use strict';

(function () {
    const WIDTH = 640;
    const HEIGHT = 480;
    const stage = document.getElementById('stage');
    const canvas = document.getElementById('canvas');
    const overlay = document.getElementById('overlay');
    const message = document.getElementById('message');
    const progress = document.getElementById('progress');
    const bar = document.getElementById('bar');
    const startButton = document.getElementById('start');
    const fullscreenButton = document.getElementById('fullscreen');
    const replay = new URLSearchParams(location.search).get('replay');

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
        // Milliseconds since navigation: files loaded, start clicked, first frame, title shown.
        readyAt: 0,
        startedAt: 0,
        firstFrameAt: 0,
        titleAt: 0,
    });
    const TITLE_SCENE = 1;

    function showMessage(text, isError) {
        overlay.hidden = false;
        message.textContent = text;
        message.classList.toggle('error', !!isError);
        if (isError) {
            state.error = text;
            progress.hidden = true;
            startButton.hidden = true;
        }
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
        showMessage('このブラウザは WebAssembly に対応していないため、ゲームを動かせません。\n' +
                    'This browser cannot run WebAssembly, which the game needs. Please open the ' +
                    'page in a current Firefox, Chrome, Edge or Safari (or turn WebAssembly on).',
                    true);
        return;
    }
    if (!hasCanvas()) {
        showMessage('このブラウザは canvas 描画に対応していません。\n' +
                    'This browser cannot draw on a canvas, which the game needs. Please open ' +
                    'the page in a current browser.', true);
        return;
    }

    // ---- Fitting the picture to the window --------------------------------------------------
    // As large as fits with its shape kept; sharp pixels at whole multiples of the picture (on
    // the device's own pixels), smoothed at other sizes, as on the desktop.
    function fit() {
        if (!state.started) {
            return; // the game reads the canvas's own size when it opens its window
        }
        const scale = Math.min(stage.clientWidth / WIDTH, stage.clientHeight / HEIGHT);
        if (!(scale > 0)) {
            return;
        }
        const ratio = window.devicePixelRatio || 1;
        const devicePixels = scale * ratio;
        const whole = Math.abs(devicePixels - Math.round(devicePixels)) < 1e-3 && devicePixels >= 1;
        canvas.style.width = WIDTH * scale + 'px';
        canvas.style.height = HEIGHT * scale + 'px';
        canvas.classList.toggle('sharp', whole);
    }
    window.addEventListener('resize', fit);
    document.addEventListener('fullscreenchange', fit);
    document.addEventListener('webkitfullscreenchange', fit);

    // ---- Full screen ----------------------------------------------------------------------
    function fullscreenElement() {
        return document.fullscreenElement || document.webkitFullscreenElement || null;
    }
    const canFullscreen = !!(stage.requestFullscreen || stage.webkitRequestFullscreen);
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

    // ---- Starting ---------------------------------------------------------------------------
    function start() {
        if (state.started || !state.ready) {
            return;
        }
        state.started = true;
        state.startedAt = performance.now();
        overlay.hidden = true;
        fullscreenButton.hidden = !canFullscreen || !!replay;
        canvas.focus();
        try {
            Module.callMain(replay ? ['--replay', replay] : []);
        } catch (error) {
            if (error !== 'unwind' && !(error && error.name === 'ExitStatus')) {
                showMessage('ゲームを開始できませんでした。\nThe game could not start: ' + error,
                            true);
                return;
            }
        }
        fit();
    }
    startButton.addEventListener('click', start);

    // ---- The game's program ---------------------------------------------------------------
    let downloadTotal = 0;
    window.Module = {
        canvas: canvas,
        print: function (text) {
            console.log(text);
        },
        printErr: function (text) {
            console.warn(text);
        },
        setStatus: function (text) {
            // The file packager reports "Downloading data... (loaded/total)".
            const match = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
            if (match) {
                downloadTotal = Number(match[2]);
                setProgress(Number(match[1]) / downloadTotal);
            }
        },
        onRuntimeInitialized: function () {
            setProgress(1);
            state.ready = true;
            state.readyAt = performance.now();
            progress.hidden = true;
            if (replay) {
                message.textContent = 'Replaying ' + replay + '…';
                setTimeout(start, 0);
                return;
            }
            message.textContent = '準備ができました。 / Ready.';
            startButton.hidden = false;
            startButton.focus();
        },
        onGameState: function (scene, skill, frames) {
            if (!state.firstFrameAt) {
                state.firstFrameAt = performance.now();
            }
            if (scene === TITLE_SCENE && !state.titleAt) {
                state.titleAt = performance.now();
            }
            state.scene = scene;
            state.skill = skill;
            state.frames = frames;
        },
        onGameEnded: function () {
            state.ended = true;
            fullscreenButton.hidden = true;
            showMessage('遊んでくれてありがとう！　もう一度遊ぶにはページを再読み込みしてください。\n' +
                        'Thank you for playing. Reload the page to play again.', false);
            progress.hidden = true;
        },
        onStartFailed: function () {
            showMessage('ゲームの画面を用意できませんでした。\nThe game could not open its picture ' +
                        'in this browser.', true);
        },
        onReplayDone: function (ok, log, error) {
            state.replay = { ok: ok, log: log, error: error };
            console.log('replay ' + replay + (ok ? ' finished' : ' failed: ' + error));
        },
        onDownload: function (name) {
            state.downloads.push(name);
        },
        onAbort: function (what) {
            showMessage('ゲームが止まりました。 / The game stopped: ' + what, true);
        },
    };
    window.addEventListener('error', function (event) {
        if (!state.ready && event.message) {
            showMessage('ゲームを読み込めませんでした。\nThe game could not be loaded: ' +
                        event.message, true);
        }
    });

    const script = document.createElement('script');
    script.src = 'mirelock.js';
    script.onerror = function () {
        showMessage('ゲームのファイルを読み込めませんでした。\nThe game\'s files could not be ' +
                    'downloaded. Check the connection and reload the page.', true);
    };
    document.body.appendChild(script);
})();
