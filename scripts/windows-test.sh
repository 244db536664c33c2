#!/usr/bin/env bash
# Builds the Windows pieces, the core's logic tests and the replay tool with Debian's mingw-w64
# (posix threads) and runs them under Debian's Wine, in a scratch Wine prefix that is removed
# afterwards: the tests must pass, and every script in replays/ must give the same milestone log
# as the Linux build's replay tool, byte for byte. Then it builds the zip (scripts/windows.sh) and
# plays MIRELOCK.exe from it on a private X server, in a window and in full screen in both looks.
# Every wait is bounded; no Wine process is left behind.
set -euo pipefail
SCRIPTS="$(dirname "${BASH_SOURCE[0]}")"
source "$SCRIPTS/setup.sh"
source "$SCRIPTS/windows-deps.sh"

MIRELOCK_WINDOWS_TESTS=ON
source "$SCRIPTS/windows.sh"
MIRELOCK_PACKAGES=("${MIRELOCK_WINDOWS_TEST_PACKAGES[@]}")
mirelock_windows_configure
MIRELOCK_WINDOWS_TEST_BUILD="$MIRELOCK_WINDOWS_BUILD"
cmake --build "$MIRELOCK_WINDOWS_TEST_BUILD" -j "$(nproc)" --target windows_tests mirelock-replay
# The replays play the Linux build's generated pictures, music and lists (made by its host
# tools, never made again for Windows), and its replay tool gives the logs to match.
mirelock_configure
cmake --build "$MIRELOCK_BUILD" -j "$(nproc)" --target mirelock_images mirelock_sounds \
    mirelock-replay

WINEPREFIX="$(mktemp -d "${TMPDIR:-/tmp}/mirelock-wine.XXXXXX")"
export WINEPREFIX
export WINEDEBUG=-all
# No Mono or Gecko prompts: the tests need neither.
export WINEDLLOVERRIDES="mscoree,mshtml="
MIRELOCK_WINDOWS_LOGS="$(mktemp -d "${TMPDIR:-/tmp}/mirelock-windows-logs.XXXXXX")"
MIRELOCK_EXE_SCRATCH=""
MIRELOCK_XVFB_PID=""
finish() {
    timeout 30 wineserver -k 2>/dev/null || true
    timeout 30 wineserver -w 2>/dev/null || true
    # The prefix names the folder Wine made for its server (under /run/user/UID or the
    # temporary folder); it goes with the prefix.
    local server=""
    server="$(cat "$WINEPREFIX/wineserver" 2>/dev/null || true)"
    if [[ "$server" =~ ^wine-[A-Za-z0-9]{6}$ ]]; then
        rm -rf "/run/user/$(id -u)/$server" "${TMPDIR:-/tmp}/$server"
    fi
    rm -rf "$WINEPREFIX" "$MIRELOCK_WINDOWS_LOGS"
    if [ -n "$MIRELOCK_XVFB_PID" ]; then
        kill "$MIRELOCK_XVFB_PID" 2>/dev/null || true
    fi
    if [ -n "$MIRELOCK_EXE_SCRATCH" ]; then
        rm -rf "$MIRELOCK_EXE_SCRATCH"
    fi
}
trap finish EXIT

# Wine shows the build machine's root as its drive Z:.
windows_path() {
    printf 'Z:%s' "$1"
}

# ---- The tests and the replays of the core --------------------------------------------------
# The prefix is made by one Wine program alone. On a new prefix each Wine program that starts
# picks a folder for the prefix's server and writes its name into the prefix; programs started
# side by side can pick different ones, and one of them then fails ("chdir to
# /tmp/wine-…/server-…: No such file or directory").
if ! timeout 120 wineboot --init >"$MIRELOCK_WINDOWS_LOGS/wineboot.out" 2>&1; then
    cat "$MIRELOCK_WINDOWS_LOGS/wineboot.out" >&2
    echo "windows-test: Wine could not make its prefix" >&2
    exit 1
fi
status=0
# Wine's waits on its server, not the processor, set the pace: the programs run side by side,
# the larger ones in two shards (GoogleTest's GTEST_SHARD_INDEX), each bounded.
runs=()
for test in test_windows test_app test_system test_game test_rooms:2 test_scenes:2; do
    program="${test%%:*}"
    shards="${test#*:}"
    [ "$shards" = "$test" ] && shards=1
    for ((shard = 0; shard < shards; shard++)); do
        output="$MIRELOCK_WINDOWS_LOGS/$program.$shard.out"
        (cd "$MIRELOCK_WINDOWS_TEST_BUILD" &&
            GTEST_TOTAL_SHARDS="$shards" GTEST_SHARD_INDEX="$shard" \
                timeout 600 wine "./$program.exe" --gtest_brief=1 >"$output" 2>&1) &
        runs+=("$!:$program:$shard")
    done
done
for run in "${runs[@]}"; do
    IFS=: read -r pid program shard <<<"$run"
    result=0
    wait "$pid" || result=$?
    output="$MIRELOCK_WINDOWS_LOGS/$program.$shard.out"
    if [ "$result" -ne 0 ]; then
        tail -40 "$output" >&2
        echo "windows-test: $program (shard $shard) failed under Wine ($result)" >&2
        status=1
    else
        echo "windows-test: $program (shard $shard) under Wine: $(grep -E '^\[  PASSED' "$output")"
    fi
done
[ "$status" -eq 0 ] || exit "$status"

# Run from the Linux build's folder, which holds resource/, as the game is.
plays=0
for script in "$MIRELOCK_ROOT"/replays/*.txt; do
    name="$(basename "$script" .txt)"
    for language in ja en zh_CN es; do
        linux="$MIRELOCK_WINDOWS_LOGS/$name-$language.linux.log"
        windows="$MIRELOCK_WINDOWS_LOGS/$name-$language.windows.log"
        (cd "$MIRELOCK_BUILD" &&
            timeout 300 ./tools/mirelock-replay --language "$language" --log "$linux" "$script")
        (cd "$MIRELOCK_BUILD" &&
            timeout 300 wine "$(windows_path "$MIRELOCK_WINDOWS_TEST_BUILD/mirelock-replay.exe")" \
                --language "$language" --log "$(windows_path "$windows")" \
                "$(windows_path "$script")") || status=$?
        if [ "$status" -ne 0 ] || ! cmp "$linux" "$windows"; then
            echo "windows-test: replays/$name.txt ($language) differs under Wine ($status)" >&2
            diff "$linux" "$windows" | head -20 >&2 || true
            exit 1
        fi
        plays=$((plays + 1))
    done
done
echo "windows-test: $plays replays under Wine gave the Linux milestone logs, byte for byte"
# ---- end of the core's block ----------------------------------------------------------------

# ---- MIRELOCK.exe from its zip, as a player starts it -----------------------------------------
# The zip unpacked into a folder whose path holds Japanese characters and a space; the game
# started from another folder on a private X server; the title's screenshot (P) compared with the
# Linux build's screenshot of the same frame; the window closed with Alt+F4 (Windows' own close,
# as the title bar's button does); exit code 0 and no Wine process left. Then the sharp and the
# classic look in full screen.
cmake --build "$MIRELOCK_WINDOWS_BUILD" -j "$(nproc)" --target MIRELOCK
mirelock_windows_zip
cmake --build "$MIRELOCK_BUILD" -j "$(nproc)" --target mirelock png_distance look_detail
MIRELOCK_EXE_SCRATCH="$(mktemp -d "${TMPDIR:-/tmp}/mirelock-exe.XXXXXX")"
exe_folder="$MIRELOCK_EXE_SCRATCH/謎解き ゲーム"
mkdir -p "$exe_folder"
unzip -q "$MIRELOCK_WINDOWS_ZIP" -d "$exe_folder"
game_folder="$(echo "$exe_folder"/MIRELOCK-*)"

# A private X server with a screen of this size ($1) on a free display number (Xvfb picks it and
# writes it to the file), in place of the one before.
exe_screen() {
    if [ -n "$MIRELOCK_XVFB_PID" ]; then
        kill "$MIRELOCK_XVFB_PID" 2>/dev/null || true
        for _ in $(seq 50); do
            kill -0 "$MIRELOCK_XVFB_PID" 2>/dev/null || break
            sleep 0.1
        done
    fi
    rm -f "$MIRELOCK_EXE_SCRATCH/display"
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$MIRELOCK_EXE_SCRATCH/display" \
        2>/dev/null &
    MIRELOCK_XVFB_PID=$!
    for _ in $(seq 100); do
        [ -s "$MIRELOCK_EXE_SCRATCH/display" ] && break
        sleep 0.1
    done
    DISPLAY=":$(cat "$MIRELOCK_EXE_SCRATCH/display")"
    export DISPLAY
}
exe_screen 1024x768

exe_fail() {
    echo "windows-test: MIRELOCK.exe: $*" >&2
    exit 1
}

# The game's window, waited for (at most 60 s) while the process ($1) lives.
exe_window() {
    local window=""
    for _ in $(seq 600); do
        window="$(xdotool search --onlyvisible --name '^MIRELOCK$' 2>/dev/null | head -n 1 || true)"
        [ -n "$window" ] && break
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    echo "$window"
}

# Presses Z (past the logo) and then P in the window ($2) until two screenshots in a row in the
# folder ($1) are the same picture: the title, faded in and still. Prints the last one's path.
# At most 90 s; the pointer rests in a corner clear of the buttons.
exe_title_screenshot() {
    local folder="$1" window="$2" previous="" newest="" count
    local deadline=$((SECONDS + 90))
    while [ "$SECONDS" -lt "$deadline" ]; do
        timeout 5 xdotool windowfocus "$window" 2>/dev/null || true
        xdotool mousemove --window "$window" 630 10 key z
        sleep 1.1 # screenshots are named by the second
        count="$(find "$folder" -maxdepth 1 -name 'SS_*.png' | wc -l)"
        xdotool key p
        for _ in $(seq 100); do
            [ "$(find "$folder" -maxdepth 1 -name 'SS_*.png' | wc -l)" -gt "$count" ] && break
            sleep 0.1
        done
        newest="$(ls -t "$folder"/SS_*.png 2>/dev/null | head -n 1 || true)"
        if [ -n "$previous" ] && [ -n "$newest" ] && [ "$newest" != "$previous" ] &&
            "$MIRELOCK_BUILD/tools/png_distance" "$previous" "$newest" 0 0 >/dev/null; then
            echo "$newest"
            return 0
        fi
        previous="$newest"
    done
    return 1
}

# Closes the game's window ($2) with Alt+F4 and waits (at most 30 s) for the game ($1) to end
# with exit code 0 and for every Wine process to be gone.
exe_close() {
    local status=0
    timeout 5 xdotool windowfocus "$2" 2>/dev/null || true
    xdotool key alt+F4
    for _ in $(seq 300); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    wait "$1" || status=$?
    [ "$status" -eq 0 ] || exe_fail "closing the window ended it with exit code $status"
    timeout 30 wineserver -w || exe_fail "Wine processes were left behind"
}

# The Linux build's screenshot of the title, from the same resources (the unpacked zip's). The
# timeout keeps to the foreground: else it passes the SIGTERM below on to the game's whole process
# group as well, and a second signal while quitting ends the game at once (exit 143).
echo "windows-test: the title on Linux, for comparison"
(cd "$game_folder" && XDG_CONFIG_HOME="$MIRELOCK_EXE_SCRATCH/linux-config" \
    SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null \
    exec timeout --foreground 120 "$MIRELOCK_BUILD/mirelock" --language ja --window --scale 1) &
linux_pid=$!
linux_window="$(exe_window "$linux_pid")"
[ -n "$linux_window" ] || exe_fail "the Linux build's window did not appear"
linux_shot="$(exe_title_screenshot "$game_folder" "$linux_window")" ||
    exe_fail "no still title from the Linux build"
mv "$linux_shot" "$MIRELOCK_EXE_SCRATCH/linux-title.png"
kill -TERM "$linux_pid"
wait "$linux_pid" || exe_fail "the Linux build did not end cleanly"
rm -f "$game_folder"/SS_*.png "$game_folder/resource/config/sound_error.txt"

echo "windows-test: MIRELOCK.exe under Wine from $game_folder"
started="$(date +%s%N)"
(cd "$MIRELOCK_EXE_SCRATCH" && exec timeout 300 wine "$game_folder/MIRELOCK.exe" \
    --language ja --window --scale 1) &
exe_pid=$!
exe_window="$(exe_window "$exe_pid")"
[ -n "$exe_window" ] || exe_fail "its window did not appear"
echo "windows-test: its window appeared $(( ($(date +%s%N) - started) / 1000000 )) ms after wine started"
exe_shot="$(exe_title_screenshot "$game_folder" "$exe_window")" || exe_fail "no still title"
# Both kept for a look: build-windows/title-linux.png and title-windows.png.
cp "$MIRELOCK_EXE_SCRATCH/linux-title.png" "$MIRELOCK_WINDOWS_BUILD/title-linux.png"
cp "$exe_shot" "$MIRELOCK_WINDOWS_BUILD/title-windows.png"
echo "windows-test: its screenshot $(basename "$exe_shot") against Linux's:"
"$MIRELOCK_BUILD/tools/png_distance" "$MIRELOCK_EXE_SCRATCH/linux-title.png" "$exe_shot" ||
    exe_fail "its title differs from the Linux build's (see build-windows/title-*.png)"
exe_close "$exe_pid" "$exe_window"
echo "windows-test: MIRELOCK.exe showed the title, took its screenshot and closed with exit code 0"

# On a 1920 x 1440 full screen every game pixel covers 3 x 3 pixels of the screen: the sharp look
# draws detail inside those blocks, on the title and in a message of floor 1, and the classic look
# none. The Linux game's check judges the screen (look_detail: tests/realgame/LookDetail.h); it
# clicks its way to the message.
exe_screen 1920x1440
for look in sharp classic; do
    (cd "$MIRELOCK_EXE_SCRATCH" && exec timeout 300 wine "$game_folder/MIRELOCK.exe" \
        --language ja --fullscreen --look "$look") &
    exe_pid=$!
    exe_window="$(exe_window "$exe_pid")"
    [ -n "$exe_window" ] || exe_fail "its window did not appear in the $look look"
    detail="$(timeout 120 "$MIRELOCK_BUILD/tests/look_detail" "$look")" ||
        exe_fail "the $look look on a 1920 x 1440 full screen is not its own"
    echo "windows-test: $detail"
    exe_close "$exe_pid" "$exe_window"
done
