#!/usr/bin/env bash
# The web build compiles the game from copies whose texts are spelled as CP932 escapes
# (tools/web/cp932_literals.py), because its compiler cannot convert literals. Those copies
# must hold exactly the bytes that g++ -fexec-charset=CP932 makes of the originals: compiles
# the fixture and a few of the game's own sources both ways and compares their read-only data.
#   cp932_literals_test.sh CXX SOURCE_ROOT WORK_DIR
set -euo pipefail
cxx="$1"
root="$2"
work="$3"
rm -rf "$work"
mkdir -p "$work"
files=(tests/web/cp932_fixture.cpp scenes/TitleScene.cpp rooms/Floor3Room.cpp game/GAME.cpp)
python3 "$root/tools/web/cp932_literals.py" "$root" "$work/converted" "${files[@]}"
failed=0
for file in "${files[@]}"; do
    object="$work/$(echo "$file" | tr / _)"
    "$cxx" -std=c++20 -O0 -I"$root" -fexec-charset=CP932 -c "$root/$file" -o "$object.g++.o"
    "$cxx" -std=c++20 -O0 -I"$root" -c "$work/converted/$file" -o "$object.escaped.o"
    if ! cmp -s <(objdump -s -j .rodata "$object.g++.o" | tail -n +4) \
        <(objdump -s -j .rodata "$object.escaped.o" | tail -n +4); then
        echo "FAIL: $file: the escaped copy's texts differ from g++'s CP932"
        failed=1
    elif ! grep -q '\\[0-7][0-7][0-7]' "$work/converted/$file"; then
        echo "FAIL: $file: nothing was converted"
        failed=1
    else
        echo "ok: $file"
    fi
done
exit "$failed"
