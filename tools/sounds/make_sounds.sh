#!/usr/bin/env bash
# Synthesizes Fortfire's sound effects and music loop with sox into assets/sounds/.
# Everything is 22050 Hz mono 16-bit: small files that still sound fine on a phone speaker.
# Re-run after changing a recipe and commit the results; the game never runs sox itself.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../../assets/sounds}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

command -v sox >/dev/null || { echo "make_sounds: sox is not installed" >&2; exit 1; }

RATE=22050
# Input options for n layered generators: one channel each, mixed down to one by "remix".
layers() { echo "-r $RATE -c $1 -n"; }
# sox's plucked string only synthesizes at 44.1 kHz or more; the output resamples it.
plucked_layers() { echo "-r 44100 -c $1 -n"; }
# Repeatable (seeded noise and dither, so re-runs write the same files) and quiet unless
# something fails. Chains lower the gain before filters and reverb so nothing clips inside
# them; every file is normalized at its end.
sox() { command sox -R -V1 "$@"; }
# Output options: 16-bit mono at the game's rate.
OUT="-b 16 -r $RATE -c 1"

# --- Weapons -------------------------------------------------------------------------------
# Cannon: a deep falling thump under a short burst of dark noise.
sox $(layers 2) $OUT "$out/cannon_shot.wav" \
  synth 0.7 sine 90-38 brownnoise \
  remix 1v0.9,2v0.7 gain -6 lowpass 700 overdrive 8 fade q 0.004 0.7 0.6 norm -1

# Rifle: a bright crack that dies in a few hundredths of a second, then a short tail.
sox $(layers 2) $OUT "$out/rifle_shot.wav" \
  synth 0.25 whitenoise square 1400-300 \
  remix 1v0.9,2v0.25 gain -6 highpass 600 overdrive 12 fade q 0.001 0.25 0.22 pad 0 0.08 \
  reverb 20 50 20 norm -1

# Explosion: long rolling low noise with a falling body and some room.
sox $(layers 2) $OUT "$out/explosion.wav" \
  synth 1.4 brownnoise sine 70-30 \
  remix 1v0.9,2v0.6 gain -6 lowpass 500 overdrive 15 fade q 0.005 1.4 1.2 pad 0 0.2 \
  reverb 40 50 60 norm -1

# Hit: a short dull thud on impact.
sox $(layers 2) $OUT "$out/hit.wav" \
  synth 0.18 sine 160-60 pinknoise \
  remix 1v0.9,2v0.4 lowpass 1200 fade q 0.002 0.18 0.15 norm -2

# --- Fortress and economy ------------------------------------------------------------------
# Merge: a quick rising major arpeggio, bright and rewarding.
for n in C5 E5 G5 C6; do
  sox $(layers 1) $OUT "$work/merge_$n.wav" synth 0.07 triangle $n fade q 0.003 0.07 0.03
done
sox "$work"/merge_C5.wav "$work"/merge_E5.wav "$work"/merge_G5.wav "$work"/merge_C6.wav \
  $OUT "$out/unit_merge.wav" gain -6 pad 0 0.15 reverb 30 50 40 norm -2

# Buy: two soft bell tones, a fourth apart.
sox $(layers 2) $OUT "$work/buy_a.wav" synth 0.12 sine G5 sine G6 remix 1v0.8,2v0.2 fade q 0.002 0.12 0.08
sox $(layers 2) $OUT "$work/buy_b.wav" synth 0.25 sine C6 sine C7 remix 1v0.8,2v0.2 fade q 0.002 0.25 0.2
sox "$work/buy_a.wav" "$work/buy_b.wav" $OUT "$out/unit_buy.wav" norm -2

# Click: a tiny tick for every button.
sox $(layers 1) $OUT "$out/button_click.wav" \
  synth 0.035 square 1800 lowpass 4000 fade q 0.001 0.035 0.03 norm -4

# Coin: the classic two-note pickup.
sox $(layers 1) $OUT "$work/coin_a.wav" synth 0.07 square B5 fade q 0.001 0.07 0.01
sox $(layers 1) $OUT "$work/coin_b.wav" synth 0.3 square E6 fade q 0.001 0.3 0.28
sox "$work/coin_a.wav" "$work/coin_b.wav" $OUT "$out/coin.wav" gain -6 lowpass 6000 norm -4

# --- Results -------------------------------------------------------------------------------
# note NAME LENGTH TONE FIFTH: a plucked tone with a little of its fifth on top.
note() {
  sox $(plucked_layers 2) $OUT "$work/$1_$3.wav" synth "$2" pluck "$3" pluck "$4" \
    remix 1v0.8,2v0.25 fade q 0.002 "$2" "$(awk "BEGIN { print $2 * 0.6 }")"
}
# Win: up a major arpeggio to a held high note.
files=()
note win 0.14 C5 G5; note win 0.14 E5 B5; note win 0.14 G5 D6; note win 0.8 C6 G6
for n in C5 E5 G5 C6; do files+=("$work/win_$n.wav"); done
sox "${files[@]}" $OUT "$out/win_jingle.wav" gain -6 pad 0 0.2 reverb 30 50 50 norm -2

# Lose: down a minor line to a low, sagging note.
files=()
note lose 0.22 A4 E5; note lose 0.22 F4 C5; note lose 0.22 D4 A4; note lose 0.9 A3 E4
for n in A4 F4 D4 A3; do files+=("$work/lose_$n.wav"); done
sox "${files[@]}" $OUT "$out/lose_jingle.wav" bend 0.66,-150,0.6 gain -6 pad 0 0.2 reverb 30 50 50 norm -2

# --- Loops ---------------------------------------------------------------------------------
# Helicopter: chopped low noise. 1.0 s holds exactly 15 blade beats, so the loop point is seamless.
sox $(layers 2) $OUT "$out/helicopter_loop.wav" \
  synth 1.0 brownnoise sine 55 remix 1v0.8,2v0.3 gain -6 lowpass 600 tremolo 15 90 norm -3

# Music: 8 bars at 96 bpm (2.5 s a bar, 20 s in all) over Am F C G, twice.
# Each bar has a sustained chord pad, a plucked bass on the beats and a hi-hat on the off-beats.
BAR=2.5
BEAT=0.625
bar() {  # bar INDEX ROOT THIRD FIFTH BASS
  local i=$1
  sox $(layers 3) $OUT "$work/pad_$i.wav" synth $BAR triangle "$2" triangle "$3" triangle "$4" \
    remix - fade q 0.15 $BAR 0.3 lowpass 2500 vol 0.35
  sox $(plucked_layers 1) $OUT "$work/bass_$i.wav" synth $BEAT pluck "$5" fade q 0.005 $BEAT 0.4 vol 0.8
  sox "$work/bass_$i.wav" "$work/bass_$i.wav" "$work/bass_$i.wav" "$work/bass_$i.wav" \
    $OUT "$work/bassline_$i.wav"
  sox -m "$work/pad_$i.wav" "$work/bassline_$i.wav" "$work/hats.wav" $OUT "$work/bar_$i.wav"
}
# Hi-hats on the four off-beats of a bar.
sox $(layers 1) $OUT "$work/hat.wav" synth 0.05 whitenoise highpass 7000 fade q 0.001 0.05 0.045 vol 0.25
sox $(layers 1) $OUT "$work/half_beat.wav" trim 0 0.3125
sox "$work/half_beat.wav" "$work/hat.wav" $OUT "$work/hat_beat.wav" pad 0 0.2625
sox "$work/hat_beat.wav" "$work/hat_beat.wav" "$work/hat_beat.wav" "$work/hat_beat.wav" \
  $OUT "$work/hats.wav"

bar 1 A3 C4 E4 A2
bar 2 F3 A3 C4 F2
bar 3 C4 E4 G4 C3
bar 4 G3 B3 D4 G2
bar 5 A3 C4 E4 A2
bar 6 F3 A3 C4 F2
bar 7 C4 E4 G4 C3
bar 8 G3 B3 D4 G2
sox "$work"/bar_{1..8}.wav $OUT -C 0 "$out/music_loop.ogg" norm -3

echo "make_sounds: wrote $(ls "$out" | wc -l) files to $out"
