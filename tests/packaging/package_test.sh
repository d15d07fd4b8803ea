#!/usr/bin/env bash
# The game and the libraries as a user gets them, from a configured and built tree BUILD:
#  - cmake --install into a scratch prefix; the installed game runs from any folder and finds
#    its resources and its window module;
#  - an out-of-tree project finds the libraries with find_package, compiles every installed
#    header and runs a program that uses each library, and an example of each library's
#    documentation;
#  - cpack builds the .deb: its files, its declared dependencies, and the game run from the
#    unpacked package;
#  - the committed icons are what the icon program draws.
set -u
build=$(realpath "$1") source=$(realpath "$2")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail=0
say() { echo "FAIL: $*"; fail=1; }
. "$source/tests/app/expect.sh"

prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 || { cat "$scratch/install.log"; say "cmake --install"; exit 1; }
data=(--data-dir "$scratch/data")
expect 0 "ran 3 frames" bash -c 'cd / && "$@"' _ "$prefix/bin/tumblepot" --headless --frames 3 "${data[@]}"
# Without a display a window run stops after loading the module: it was found in lib/tumblepot.
expect 1 "no display found" env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/tumblepot" --frames 1 "${data[@]}"
for f in lib/tumblepot/libtumblepot_window.so share/tumblepot/resources/Scenes/Main.json \
         share/applications/tumblepot.desktop share/icons/hicolor/256x256/apps/tumblepot.png \
         lib/cmake/Tumblepot/TumblepotConfig.cmake include/tumblepot/framework/event/Signal.h; do
    [ -e "$prefix/$f" ] || say "the install has no $f"
done
# Internal headers stay out: the desktop layer and what shows Bullet.
for f in include/tumblepot/engine/desktop include/tumblepot/engine/physics/PhysicsWorldImpl.h include/tumblepot/game; do
    [ -e "$prefix/$f" ] && say "the install has the internal $f"
done

headers=$(cd "$prefix/include/tumblepot" && find . -name '*.h' | sed 's|^\./||' | sort | tr '\n' ';' | sed 's/;$//')
# One example of each library's documentation, built against the install as a user builds it.
examples=(framework/Signals utility/DateTimeZones components/SlabCut)
cmake -S "$source/tests/packaging/consumer" -B "$scratch/consumer" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$prefix" -DTUMBLEPOT_HEADERS="$headers" \
    -DTUMBLEPOT_EXAMPLES_DIR="$source/examples" -DTUMBLEPOT_EXAMPLES="$(IFS=';'; echo "${examples[*]}")" \
    >"$scratch/consumer.log" 2>&1 &&
    cmake --build "$scratch/consumer" >>"$scratch/consumer.log" 2>&1 ||
    { cat "$scratch/consumer.log"; say "the consumer project does not build against the install"; }
[ -x "$scratch/consumer/consumer" ] && expect 0 "engine 0.8, framework 5, utility cG90, components newer" "$scratch/consumer/consumer"
for e in "${examples[@]}"; do
    [ -x "$scratch/consumer/example_${e#*/}" ] && expect 0 "example passed" "$scratch/consumer/example_${e#*/}"
done

(cd "$build" && cpack -G DEB -B "$scratch/deb" >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log"; say "cpack -G DEB"; }
deb=$(ls "$scratch"/deb/tumblepot_*.deb 2>/dev/null | head -1)
if [ -n "$deb" ]; then
    contents=$(dpkg-deb -c "$deb")
    for f in ./usr/bin/tumblepot ./usr/lib/tumblepot/libtumblepot_window.so ./usr/share/tumblepot/resources/Scenes/Main.json \
             ./usr/share/applications/tumblepot.desktop ./usr/share/icons/hicolor/48x48/apps/tumblepot.png; do
        grep -q " $f\$" <<<"$contents" || say "the package has no $f"
    done
    grep -qE "usr/include|\.a\$" <<<"$contents" && say "the game's package carries library files"
    depends=$(dpkg-deb -f "$deb" Depends)
    for d in libsdl2 libbullet libepoxy fonts-dejavu-core libc6; do
        grep -q "$d" <<<"$depends" || say "the package does not depend on $d: $depends"
    done
    dpkg-deb -x "$deb" "$scratch/unpacked"
    expect 0 "ran 3 frames" "$scratch/unpacked/usr/bin/tumblepot" --headless --frames 3 "${data[@]}"
    desktop-file-validate "$scratch/unpacked/usr/share/applications/tumblepot.desktop" 2>/dev/null ||
        { command -v desktop-file-validate >/dev/null && say "the desktop entry does not validate"; }
else
    say "cpack made no .deb"
fi

"$build/bin/tumblepot_icon" "$scratch/icons" && diff -r "$scratch/icons" "$source/packaging/icons" >/dev/null ||
    say "packaging/icons is not what tumblepot_icon draws (run: tumblepot_icon packaging/icons)"
[ $fail = 0 ] && echo "package: install, consumer, .deb and icons checked"
exit $fail
