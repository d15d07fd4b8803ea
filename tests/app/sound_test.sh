#!/usr/bin/env bash
# The game's sound in a real window under Xvfb, written by SDL's "disk" audio driver: a replay
# of level 1 is heard at its button press, launch, rebound and pot, each within a few logic
# frames of the trace's events; nothing is heard with the sound switch off or with --mute; a
# split into ten balls (level 3 with its x3 block made x10) stays below full scale.
set -u
bin=$1 probe=$2 resources=$3 here=$4
if ! command -v xvfb-run >/dev/null; then
    [ "${TUMBLEPOT_REQUIRE_DISPLAY:-0}" = 1 ] && { echo "FAIL: xvfb-run is missing"; exit 1; }
    echo "xvfb-run is missing; skipping"; exit 77
fi
# One X server for every run (each of xvfb-run's takes a while to start).
[ -n "${SOUND_TEST_DISPLAY:-}" ] || exec xvfb-run -a -s "-screen 0 1280x1400x24" env SOUND_TEST_DISPLAY=1 bash "$0" "$@"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail=0

play() {  # name frames replay [game options...]: writes $scratch/name.raw and name.trace
    local name=$1 frames=$2 replay=$3
    shift 3
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$scratch/$name.raw" "$bin" --resources "${res:-$resources}" \
        --data-dir "$scratch/$name.data" --replay "$replay" --frames "$frames" --trace "$scratch/$name.trace" "$@" \
        >"$scratch/$name.log" 2>&1 || { echo "FAIL: the $name run did not finish"; cat "$scratch/$name.log"; return 1; }
}

probe() {  # what... : runs the probe, prints what it says, fails the test when it does
    echo "== $1"
    shift
    "$probe" "$@" || fail=1
}

# Timing needs the machine to itself: the window runs at real speed, as the audio does.
# The PLAY button is pressed at logic frame 6; the trace gives the rest.
play heard 300 "$here/level1_sound.replay" || exit 1
probe "level 1: every sound at its event" timing "$scratch/heard.raw" "$scratch/heard.trace" 6

# Silence and peaks do not depend on timing: these three run side by side.
play off 100 "$here/level1_sound_off.replay" & runs=($!)
play muted 100 "$here/level1_sound.replay" --mute & runs+=($!)
res=$scratch/resources
cp -r "$resources" "$res"
sed -i 's/"m_SplitMultiple": 3/"m_SplitMultiple": 10/' "$res/Prefabs/Level/Level_3.json"
play split 150 "$here/split10.replay" --level 3 & runs+=($!)
for run in "${runs[@]}"; do wait "$run" || exit 1; done

probe "level 1 with the sound switched off" silent "$scratch/off.raw"
grep -q '"Sound": 0' "$scratch/off.data/settings.json" ||
    { echo "FAIL: the switch was not stored"; cat "$scratch/off.data/settings.json"; fail=1; }
probe "level 1 with --mute" silent "$scratch/muted.raw"
probe "level 3 split into ten: no clipping" split "$scratch/split.raw" "$scratch/split.trace" 0.9
exit $fail
