#!/usr/bin/env bash
# The program's exit codes and messages: 0 runs, 1 failed start-up, 2 wrong usage.
set -u
bin=$1
resources=$2
fail=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

. "$(dirname "$0")/expect.sh"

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
# A level row that does not read costs that level only: the game starts on the next one,
# says which line is wrong, and keeps the stored progress.
cp -r "$resources" "$scratch/badrow"
sed -i 's/^2,2,0|0.8|-7,Level_2,/2,2,0|x|-7,Level_2,/' "$scratch/badrow/Config/LevelConfig.csv"
mkdir -p "$scratch/progress"
printf '{\n  "StageID": 2\n}\n' >"$scratch/progress/settings.json"
expect 0 'LevelConfig.csv line 4, column 3 "0|x|-7"' "$bin" --headless --frames 30 --resources "$scratch/badrow" --data-dir "$scratch/progress"
expect 0 "Level 2 cannot be played; trying level 3 instead." "$bin" --headless --frames 30 --resources "$scratch/badrow" --data-dir "$scratch/progress"
if ! grep -q '"StageID": 2' "$scratch/progress/settings.json"; then
    echo "FAIL: the stored progress changed:"; cat "$scratch/progress/settings.json"; fail=1
fi
expect 1 'Config/LevelConfig.csv:4: error: StartWorldPos "0|x|-7"' "$bin" check --lint-only --resources "$scratch/badrow"
exit $fail
