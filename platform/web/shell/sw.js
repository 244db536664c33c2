// Keeps the page's files for play without a network. The build writes in a version drawn from
// every file's contents: a new build is a new cache, filled whole before it takes over, and the
// old one is dropped once no page uses it, so a page never gets an old program with new data.
'use strict';

const CACHE = 'mirelock-@VERSION@';
const FILES = [@FILES@];
// The finer pictures' packages: the page fetches only the one its screen needs, after the title;
// each is kept when it is first fetched.
const LATER = [@LATER@];

self.addEventListener('install', function (event) {
    // Through the browser's HTTP cache: the page has just downloaded the same files.
    event.waitUntil(caches.open(CACHE).then(function (cache) {
        return cache.addAll(FILES);
    }));
});

self.addEventListener('activate', function (event) {
    event.waitUntil(caches.keys().then(function (names) {
        return Promise.all(names.filter(function (name) {
            return name.startsWith('mirelock-') && name !== CACHE;
        }).map(function (name) {
            return caches.delete(name);
        }));
    }).then(function () {
        return self.clients.claim();
    }));
});

// The page's own files come from this version's cache; anything else goes to the network as
// usual, and a finer pictures' package is kept on its way to the page.
self.addEventListener('fetch', function (event) {
    const request = event.request;
    const url = new URL(request.url);
    if (request.method !== 'GET' || url.origin !== self.location.origin) {
        return;
    }
    const later = LATER.includes(url.pathname.slice(url.pathname.lastIndexOf('/') + 1));
    event.respondWith(caches.open(CACHE).then(function (cache) {
        return cache.match(request, { ignoreSearch: true }).then(function (kept) {
            return kept || fetch(request).then(function (response) {
                if (!later || !response.ok) {
                    return response;
                }
                // Kept before the page has it: a worker stopped early would leave it unkept.
                return cache.put(request, response.clone()).then(function () {
                    return response;
                }, function () {
                    return response; // storage full: played, not kept
                });
            });
        });
    }));
});
