#!/usr/bin/env bash
# The program's exit codes and messages: 0 runs, 1 failed start-up, 2 wrong usage.
set -u
bin=$1
resources=$2
fail=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

expect() {
    local want=$1 text=$2
    shift 2
    out=$("$@" 2>&1)
    got=$?
    if [ "$got" != "$want" ]; then
        echo "FAIL: '$*' exited $got, wanted $want"; echo "$out"; fail=1
    elif [ -n "$text" ] && ! grep -qF -- "$text" <<<"$out"; then
        echo "FAIL: '$*' did not print '$text'"; echo "$out"; fail=1
    fi
}

expect 0 "tumblepot " "$bin" --version
expect 0 "ran 10 frames" "$bin" --headless --frames 10 --resources "$resources" --data-dir "$scratch/data"
expect 0 "GameMain.Init" "$bin" --headless --frames 2 --verbose --resources "$resources" --data-dir "$scratch/data"
expect 2 "--bogus" "$bin" --bogus
expect 2 "" "$bin" --frames -3
expect 2 "does not exist" "$bin" --headless --resources "$scratch/nowhere"

# A resources folder whose start-up scene is broken stops with exit 1 and names the file.
mkdir -p "$scratch/broken/Scenes" "$scratch/broken/Config"
cp "$resources/Config/Layers.json" "$scratch/broken/Config/"
printf '{ "name": "Main", "children": [ }' >"$scratch/broken/Scenes/Main.json"
expect 1 "Main.json: line 1" "$bin" --headless --frames 5 --resources "$scratch/broken" --data-dir "$scratch/data"
exit $fail
