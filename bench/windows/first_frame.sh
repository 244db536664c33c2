#!/usr/bin/env bash
# The time from starting the game to its first frame on screen, the Windows version under Wine
# beside the Linux build, on this machine, on one private X server (1920 x 1080):
#
#   bash bench/windows/first_frame.sh [RUNS]      (default 10 runs of each)
#
# Linux: `mirelock-replay --first-frame` from build/ (milliseconds since its exec), as the README's
# figure is measured. Windows: mirelock-first-frame.exe beside MIRELOCK.exe in the unpacked zip,
# in a scratch Wine prefix made once beforehand (wineserver kept running between runs, as after
# a first start): milliseconds since Windows created the process, and since `wine` was started;
# and which of SDL's renderers drew.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$ROOT/scripts/windows.sh"
RUNS="${1:-10}"

MIRELOCK_PACKAGES+=(wine64 wine xvfb unzip)
mirelock_windows_build
cmake --build "$MIRELOCK_WINDOWS_BUILD" -j "$(nproc)" --target mirelock-first-frame
cmake --build "$MIRELOCK_BUILD" -j "$(nproc)" --target mirelock-replay

SCRATCH="$(mktemp -d "${TMPDIR:-/tmp}/mirelock-first-frame.XXXXXX")"
export WINEPREFIX="$SCRATCH/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
XVFB_PID=""
finish() {
    timeout 30 wineserver -k 2>/dev/null || true
    timeout 30 wineserver -w 2>/dev/null || true
    [ -z "$XVFB_PID" ] || kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$SCRATCH"
}
trap finish EXIT
unzip -q "$MIRELOCK_WINDOWS_ZIP" -d "$SCRATCH"
GAME="$(echo "$SCRATCH"/MIRELOCK-*)"
cp "$MIRELOCK_WINDOWS_BUILD/mirelock-first-frame.exe" "$GAME/"

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$SCRATCH/display" 2>/dev/null &
XVFB_PID=$!
for _ in $(seq 100); do
    [ -s "$SCRATCH/display" ] && break
    sleep 0.1
done
export DISPLAY=":$(cat "$SCRATCH/display")"
mkdir -p "$WINEPREFIX"
# The prefix's server stays up between runs, as it does after a player's first start.
timeout 30 wineserver -p
timeout 300 wine wineboot -i >/dev/null 2>&1

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

linux=()
for _ in $(seq "$RUNS"); do
    line="$(cd "$MIRELOCK_BUILD" && SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null \
        timeout 60 ./tools/mirelock-replay --first-frame)"
    linux+=("$(echo "$line" | sed -n 's/.*presented \([0-9]*\) ms.*/\1/p')")
done
windows=()
from_wine=()
renderers=()
for _ in $(seq "$RUNS"); do
    started="$(date +%s%3N)"
    line="$(cd "$SCRATCH" && timeout 120 wine "$GAME/mirelock-first-frame.exe")"
    windows+=("$(echo "$line" | sed -n 's/.*presented \([0-9]*\) ms.*/\1/p')")
    at="$(echo "$line" | sed -n 's/.*(at \([0-9]*\) ms).*/\1/p')"
    from_wine+=("$((at - started))")
    renderers+=("$(echo "$line" | sed -n 's/.* by the \([^ ]*\) renderer.*/\1/p')")
done
report() {
    local label="$1"
    shift
    printf '%s: median %s ms (%s to %s ms, %s runs)\n' "$label" \
        "$(printf '%s\n' "$@" | median)" "$(printf '%s\n' "$@" | sort -n | head -n 1)" \
        "$(printf '%s\n' "$@" | sort -n | tail -n 1)" "$#"
}
report "Linux, exec to the first frame" "${linux[@]}"
report "Windows under Wine, process created to the first frame" "${windows[@]}"
report "Windows under Wine, wine started to the first frame" "${from_wine[@]}"
echo "Windows under Wine drew with: $(printf '%s\n' "${renderers[@]}" | sort | uniq -c | xargs)"
