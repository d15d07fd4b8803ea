#!/usr/bin/env bash
# The web build in a real browser: serves build/web/bin on 127.0.0.1, plays level 1 by its
# replay in headless Chromium, checks the result view's pixels, reloads and finds the progress
# kept in the browser's storage, and checks that the page's trace of the replay is the
# headless desktop run's, line for line.
# Usage: tests/web/web_test.sh DESKTOP_BIN_DIR (a build with tumblepot and screenshot_probe)
set -u
cd "$(dirname "$0")/../.."
bin=$1
site=build/web/bin
scratch=$(mktemp -d)
server=
cleanup() { [ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$scratch"; }
trap cleanup EXIT
fail=0

[ -f "$site/tumblepot.wasm" ] || { echo "FAIL: $site has no build (scripts/web)"; exit 1; }
node app/web/serve.mjs "$site" 0 >"$scratch/serve.log" 2>&1 &
server=$!
for _ in $(seq 50); do grep -q serving "$scratch/serve.log" && break; sleep 0.1; done
url=$(sed -n 's|^serving \(http://127.0.0.1:[0-9]*/\)$|\1|p' "$scratch/serve.log")
[ -n "$url" ] || { echo "FAIL: the page server did not start"; cat "$scratch/serve.log"; exit 1; }

node tests/web/page_test.mjs "$url" "$scratch" >"$scratch/seen.json" || { echo "FAIL: the page test did not finish"; exit 1; }
field() { node -e "const s=require('$scratch/seen.json'); console.log(JSON.stringify($1))"; }

# Progress: none in a fresh profile, level 2 next once level 1 is won, and still after a reload.
[ "$(field s.played.storedLevelAtStart)" = null ] || { echo "FAIL: a fresh profile had progress: $(field s.played)"; fail=1; }
[ "$(field s.played.storedLevel)" = 2 ] || { echo "FAIL: winning level 1 did not store level 2: $(field s.played)"; fail=1; }
[ "$(field s.reloaded.storedLevelAtStart)" = 2 ] || { echo "FAIL: the reloaded page lost the progress: $(field s.reloaded)"; fail=1; }

case "$(field s.refused.error)" in
    *"replay=../tumblepot.js: not one of the page's replays"*) ;;
    *) echo "FAIL: a replay outside the page's was not refused by name: $(field s.refused)"; fail=1 ;;
esac

# The result view, at the points the desktop screenshot test checks.
check() {  # NAME X Y TEST over r, g, b
    read -r r g b < <("$bin/screenshot_probe" "$scratch/result.png" "$2" "$3")
    if ! (( $4 )); then echo "FAIL: $1 at ($2, $3) is rgb($r, $g, $b), expected $4"; fail=1; fi
}
check "the result panel" 360 853 "b > r + 20 && b > 60"
check "the NEXT button" 360 409 "g > r + 40 && g > b + 20"

# The same replay, the same play: the browser's trace is the headless desktop run's.
"$bin/tumblepot" --headless --resources resources --data-dir "$scratch/data" --replay tests/app/level1.replay \
    --frames 400 --trace "$scratch/desktop.jsonl" >/dev/null || { echo "FAIL: the desktop run failed"; fail=1; }
if ! cmp -s "$scratch/trace.jsonl" "$scratch/desktop.jsonl"; then
    echo "FAIL: the browser's trace differs from the desktop's; first difference:"
    diff "$scratch/trace.jsonl" "$scratch/desktop.jsonl" | head -n 4
    fail=1
fi
grep -q '"type":"complete"' "$scratch/trace.jsonl" || { echo "FAIL: the browser's trace has no completed level"; fail=1; }
if [ $fail = 0 ]; then
    echo "web: level 1 played in the browser ($(field s.replaySeconds) s), result view drawn, progress kept, trace equal to the desktop's"
    echo "web: first frame drawn $(field s.played.firstFrameMs) ms after navigation ($(field s.reloaded.firstFrameMs) ms on the reload)"
    echo "web: logic frame ms $(field s.played.logic); draw ms $(field s.played.draw)"
fi
exit $fail
