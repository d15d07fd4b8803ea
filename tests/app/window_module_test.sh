#!/usr/bin/env bash
# The window front end is a module apart: a headless run maps no window, GL, X or camera library,
# the module is found beside the executable only, and a missing or broken one says so by
# file name and points to --headless, which still works.
set -u
bin=$(realpath "$1") resources=$(realpath "$2")
fail=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
module=libtumblepot_window.so
windowing='libSDL2|libepoxy|libX11|libGL|libv4l'
# Sound goes with the window; libcurl is loaded only when a network address is read.
sound='libSDL2_mixer|libvorbis|libmpg123|libasound|libpulse'
network='libcurl'
# No display: a window run loads the module, then stops at the display check.
nodisplay() { env -u DISPLAY -u WAYLAND_DISPLAY "$@"; }
args=(--frames 1 --resources "$resources" --data-dir "$scratch/data")

. "$(dirname "$0")/expect.sh"

# The shared objects the loader maps for a run (its own log, so nothing is missed).
mapped() { LD_DEBUG=libs "$@" 2>&1 >/dev/null | sed -n 's/.*calling init: //p'; }

if ldd "$bin" | grep -E "$windowing"; then echo "FAIL: the executable links a windowing library"; fail=1; fi
libs=$(mapped "$bin" --headless "${args[@]}")
if grep -E "$windowing" <<<"$libs"; then echo "FAIL: a headless run mapped a windowing library"; fail=1; fi
if grep -E "$sound|$network" <<<"$libs"; then echo "FAIL: a headless run mapped a sound or network library"; fail=1; fi
if ldd "$bin" | grep -E "$sound|$network"; then echo "FAIL: the executable links a sound or network library"; fail=1; fi
# The same probe sees them when a window is asked for, so its silence above means something.
libs=$(nodisplay bash -c 'LD_DEBUG=libs "$@" 2>&1 >/dev/null | sed -n "s/.*calling init: //p"' _ "$bin" "${args[@]}")
if ! grep -q "$module" <<<"$libs" || ! grep -qE "$windowing" <<<"$libs" || ! grep -q libSDL2_mixer <<<"$libs"; then
    echo "FAIL: a window run did not map the module, the window library and the mixer:"; echo "$libs"; fail=1
fi
expect 1 "no display found" nodisplay "$bin" "${args[@]}"

# A copy of the game in a folder of its own has no module beside it.
ln "$bin" "$scratch/tumblepot" 2>/dev/null || cp "$bin" "$scratch/tumblepot"
lone=$scratch/tumblepot
expect 0 "ran 1 frames" "$lone" --headless "${args[@]}"
expect 1 "the window front end $scratch/$module is missing; --headless still works" nodisplay "$lone" "${args[@]}"
# The current folder is never searched, even when it holds a good module.
expect 1 "$scratch/$module is missing" nodisplay bash -c 'cd "$(dirname "$1")" && "$2" "${@:3}"' _ "$bin" "$lone" "${args[@]}"

# Something else in the module's place: not a library, then a library without the entry point.
printf 'not a library\n' >"$scratch/$module"
expect 1 "the window front end $scratch/$module does not load" nodisplay "$lone" "${args[@]}"
expect 0 "ran 1 frames" "$lone" --headless "${args[@]}"
other=$(ldd "$bin" | awk '/libm\.so/ { print $3 }')
cp "$other" "$scratch/$module"
expect 1 "$scratch/$module has no TumblepotCreateWindowFrontEnd; --headless still works" nodisplay "$lone" "${args[@]}"
exit $fail
