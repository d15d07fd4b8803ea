#!/usr/bin/env bash
# The window-side tests need a GL context: run them on a virtual display.
set -u
if ! command -v xvfb-run >/dev/null; then
    [ "${TUMBLEPOT_REQUIRE_DISPLAY:-0}" = 1 ] && { echo "FAIL: xvfb-run is missing"; exit 1; }
    echo "xvfb-run is missing; skipping"; exit 77
fi
TP_REQUIRE_GL=1 exec xvfb-run -a -s "-screen 0 640x480x24" "$@"
