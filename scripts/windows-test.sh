#!/usr/bin/env bash
# Builds the Windows pieces, the core's logic tests and the replay tool with Debian's mingw-w64
# (posix threads) and runs them under Debian's Wine, in a scratch Wine prefix that is removed
# afterwards: the tests must pass, and every script in replays/ must give the same milestone log
# as the Linux build's replay tool, byte for byte. Every wait is bounded; no Wine process is left
# behind. None of this needs a display.
set -euo pipefail
SCRIPTS="$(dirname "${BASH_SOURCE[0]}")"
source "$SCRIPTS/setup.sh"
source "$SCRIPTS/windows-deps.sh"

MIRELOCK_WINDOWS_TEST_BUILD="${MIRELOCK_ROOT}/build-windows-test"
MIRELOCK_PACKAGES=("${MIRELOCK_WINDOWS_PACKAGES[@]}" wine64 wine googletest)
mirelock_install_packages

cmake -S "$MIRELOCK_ROOT" -B "$MIRELOCK_WINDOWS_TEST_BUILD" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$MIRELOCK_WINDOWS_TOOLCHAIN" -DMIRELOCK_BENCH=OFF >/dev/null
cmake --build "$MIRELOCK_WINDOWS_TEST_BUILD" -j "$(nproc)" --target windows_tests mirelock-replay
# The replays play the Linux build's generated pictures, music and lists (made by its host
# tools, never made again for Windows), and its replay tool gives the logs to match.
cmake -S "$MIRELOCK_ROOT" -B "$MIRELOCK_BUILD" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$MIRELOCK_BUILD" -j "$(nproc)" --target mirelock_images mirelock_sounds \
    mirelock-replay

WINEPREFIX="$(mktemp -d "${TMPDIR:-/tmp}/mirelock-wine.XXXXXX")"
export WINEPREFIX
export WINEDEBUG=-all
# No Mono or Gecko prompts: the tests need neither.
export WINEDLLOVERRIDES="mscoree,mshtml="
MIRELOCK_WINDOWS_LOGS="$(mktemp -d "${TMPDIR:-/tmp}/mirelock-windows-logs.XXXXXX")"
finish() {
    timeout 30 wineserver -k 2>/dev/null || true
    timeout 30 wineserver -w 2>/dev/null || true
    rm -rf "$WINEPREFIX" "$MIRELOCK_WINDOWS_LOGS"
}
trap finish EXIT

# Wine shows the build machine's root as its drive Z:.
windows_path() {
    printf 'Z:%s' "$1"
}

# ---- The tests and the replays of the core --------------------------------------------------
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
    for language in ja en; do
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

exit "$status"
