#!/usr/bin/env bash
# Builds the resource-list and picture-check fuzz targets with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs each one for a set time on a scratch copy of its seed
# corpus, so that the inputs libFuzzer adds never land in fuzz/corpus/.
#
# Usage: bash fuzz/run.sh [seconds per target, default 60]
# Environment: MIRELOCK_FUZZ_BUILD  build directory (default: build-fuzz in the repository)
#
# Prints, per target, the executions, the size of the grown corpus and the findings; a finding's
# input and log stay under <build>/fuzz-run/findings/<target>/. Exits 1 when anything was found.

set -u

seconds=${1:-60}
if ! [[ $seconds =~ ^[0-9]+$ ]] || ((seconds < 1)); then
    echo "usage: $0 [seconds per target]" >&2
    exit 2
fi

root=$(cd "$(dirname "$0")/.." && pwd)
build=${MIRELOCK_FUZZ_BUILD:-$root/build-fuzz}
targets=(list_reader image_list sound_list picture_check)

echo "== building the fuzz targets in $build"
mkdir -p "$build"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DMIRELOCK_FUZZ=ON -DMIRELOCK_TESTS=OFF \
    -DMIRELOCK_BENCH=OFF >"$build/fuzz-configure.log" 2>&1 || {
    cat "$build/fuzz-configure.log" >&2
    exit 1
}
make -C "$build" -j2 fuzz_targets >"$build/fuzz-make.log" 2>&1 || {
    tail -40 "$build/fuzz-make.log" >&2
    exit 1
}

work=$build/fuzz-run
rm -rf "$work"
mkdir -p "$work/tmp"
# The targets write each input into a private folder under TMPDIR; keep those inside the run.
export TMPDIR=$work/tmp

found=0
summary=()
for target in "${targets[@]}"; do
    corpus=$work/corpus/$target
    findings=$work/findings/$target
    log=$work/$target.log
    mkdir -p "$corpus" "$findings"
    cp "$root/fuzz/corpus/$target/"* "$corpus/"
    seeds=$(find "$corpus" -type f | wc -l)

    echo "== $target: ${seconds} s from $seeds seeds"
    "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -dict="$root/fuzz/dict/$target.dict" -artifact_prefix="$findings/" \
        "$corpus" >"$log" 2>&1
    status=$?

    execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
    if [[ -z $execs ]]; then
        # No final statistics (a crash cut the run short): the last progress line counts.
        execs=$(grep -o '^#[0-9]*' "$log" | tail -1 | tr -d '#')
    fi
    grown=$(find "$corpus" -type f | wc -l)
    artifacts=$(find "$findings" -type f | wc -l)
    if ((status != 0 || artifacts > 0)); then
        found=1
        cp "$log" "$findings/"
        reason=$(grep -m1 -E 'broken invariant|ERROR: (AddressSanitizer|libFuzzer|LeakSanitizer)|runtime error' "$log")
        echo "   FINDING (exit $status): ${reason:-see $log}"
        find "$findings" -type f ! -name '*.log' | sed 's/^/   input: /'
        summary+=("$target: ${execs:-?} executions, corpus $seeds -> $grown, FINDING: ${reason:-exit $status}")
    else
        summary+=("$target: ${execs:-?} executions, corpus $seeds -> $grown, no findings")
    fi
done

rm -rf "$work/tmp"
echo "== summary (${seconds} s per target)"
printf '   %s\n' "${summary[@]}"
exit $found
