#!/usr/bin/env bash
# Synthesizes Fortfire's sound effects and music loop with sox into assets/sounds/.
# Everything is 22050 Hz mono 16-bit: small files that still sound fine on a phone speaker.
# Re-run after changing a recipe and commit the results; the game never runs sox itself.
set -euo pipefail

# Usage: tools/sounds/make_sounds.sh [--assets DIR]   (writes DIR/sounds; default: assets/)
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
assets="$here/../../assets"
case "${1:-}" in
  "") ;;
  --assets) [ $# -eq 2 ] || { echo "make_sounds: usage: $0 [--assets DIR]" >&2; exit 2; }; assets="$2" ;;
  *) echo "make_sounds: usage: $0 [--assets DIR]" >&2; exit 2 ;;
esac
out="$assets/sounds"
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
  remix 1v0.9,2v0.7 gain -6 lowpass 700 overdrive 8 gain -8 fade q 0.004 0.7 0.6 norm -1

# Rifle: a bright crack that dies in a few hundredths of a second, then a short tail.
sox $(layers 2) $OUT "$out/rifle_shot.wav" \
  synth 0.25 whitenoise square 1400-300 \
  remix 1v0.9,2v0.25 gain -6 highpass 600 overdrive 12 gain -8 fade q 0.001 0.25 0.22 pad 0 0.08 \
  reverb 20 50 20 norm -1

# Explosion: long rolling low noise with a falling body and some room.
sox $(layers 2) $OUT "$out/explosion.wav" \
  synth 1.4 brownnoise sine 70-30 \
  remix 1v0.9,2v0.6 gain -6 lowpass 500 overdrive 15 gain -8 fade q 0.005 1.4 1.2 pad 0 0.2 \
  reverb 40 50 60 norm -1

# Hit: a short dull thud on impact.
sox $(layers 2) $OUT "$out/hit.wav" \
  synth 0.18 sine 160-60 pinknoise \
  remix 1v0.9,2v0.4 lowpass 1200 fade q 0.002 0.18 0.15 norm -2

# --- Battle --------------------------------------------------------------------------------
# Phone speakers give almost nothing below 150 Hz, so the low sounds are overdriven for harmonics
# a small speaker can play (the ear fills in the missing fundamental), their sub-bass is cut so
# it does not waste headroom, and a gentle compressor lifts their tails.
PHONE="gain -6 highpass 90 equalizer 350 1q +5 compand 0.003,0.2 -50,-50,-24,-12,0,-3"
# Machine gun: one round of a burst, short enough to repeat fast. A tight, mid-bright crack with
# almost no tail: the burst itself is the texture.
sox $(layers 2) $OUT "$out/machine_gun_shot.wav" \
  synth 0.11 whitenoise square 900-250 \
  remix 1v0.8,2v0.35 gain -6 bandpass 1600 0.8q overdrive 14 gain -8 fade q 0.001 0.11 0.1 pad 0 0.03 \
  highpass 40 norm -1

# Grenade launcher: the hollow "thoop" of a tube, a blip up in pitch and a slower fall, over a
# soft puff of air.
sox $(layers 2) $OUT "$out/grenade_launch.wav" \
  synth 0.3 sine 200 pinknoise remix 1v0.9,2v0.25 gain -6 bend 0,700,0.04 0.04,-1500,0.2 \
  overdrive 6 gain -8 lowpass 1600 highpass 80 fade q 0.006 0.3 0.22 norm -1

# Bazooka: a hard ignition pop, then a rushing whoosh that thins out as the rocket leaves.
sox $(layers 2) $OUT "$work/bazooka_pop.wav" \
  synth 0.08 brownnoise sine 220-80 remix 1v0.8,2v0.6 gain -6 overdrive 20 gain -8 lowpass 1800 \
  fade q 0.001 0.08 0.06
sox $(layers 2) $OUT "$work/bazooka_rush.wav" \
  synth 0.9 pinknoise sine 520-260 remix 1v0.9,2v0.12 gain -6 bandpass 1100 0.6q \
  flanger 0 3 0 60 1.2 sine 25 lin fade h 0.04 0.9 0.75 vol 1.8
sox -m "$work/bazooka_pop.wav" "$work/bazooka_rush.wav" $OUT "$out/bazooka_launch.wav" \
  $PHONE norm -1

# Sniper: the sharpest crack in the battle, then a long echo rolling off the hills.
sox $(layers 3) $OUT "$out/sniper_shot.wav" \
  synth 0.12 whitenoise square 2600-500 sine 130-50 \
  remix 1v0.9,2v0.3,3v0.5 gain -8 highpass 250 overdrive 16 gain -8 fade q 0.0005 0.12 0.11 pad 0 0.75 \
  reverb 55 40 90 50 20 norm -1

# Artillery: deeper and longer than the tank's cannon, a heavy low boom with a rolling tail.
sox $(layers 3) $OUT "$out/artillery_shot.wav" \
  synth 0.9 sine 62-24 brownnoise pinknoise remix 1v0.9,2v0.8,3v0.3 highpass 40 gain -6 \
  overdrive 40 gain -8 lowpass 1800 fade q 0.003 0.9 0.8 pad 0 0.25 reverb 50 60 80 $PHONE norm -1

# Rocket launcher: one tube of a salvo. A bright "pfft" with a short rising hiss, quick enough
# to stack several in a row.
sox $(layers 3) $OUT "$out/rocket_salvo_shot.wav" \
  synth 0.42 whitenoise sine 700-1400 brownnoise \
  remix 1v0.7,2v0.15,3v0.5 gain -8 highpass 300 lowpass 5000 overdrive 6 gain -8 fade p 0.004 0.42 0.36 \
  norm -1

# Flare: a little pop, then the fizz of the burning flare sputtering as it flies.
sox $(layers 2) $OUT "$work/flare_pop.wav" \
  synth 0.05 sine 900-240 pinknoise remix 1v0.9,2v0.4 gain -4 fade q 0.001 0.05 0.04
sox $(layers 1) $OUT "$work/flare_fizz.wav" \
  synth 1.0 whitenoise gain -10 highpass 3500 lowpass 9000 tremolo 23 70 fade h 0.03 1.0 0.6 vol 0.5
sox "$work/flare_pop.wav" "$work/flare_fizz.wav" $OUT "$out/flare_pop.wav" norm -2

# Bomb: the falling whistle, high to low, growing louder as it nears. Two tones a hair apart
# beat against each other for the warble of air over the fins.
sox $(layers 2) $OUT "$out/bomb_whistle.wav" \
  synth 1.4 sine 2300-650 sine 2340-662 remix 1v0.5,2v0.5 gain -6 lowpass 4000 fade t 0.9 1.4 0.06 \
  norm -3

# Nuke: the biggest sound in the game. A blinding crack, then a long low rumble that keeps rolling.
sox $(layers 4) $OUT "$work/nuke_crack.wav" \
  synth 0.25 whitenoise brownnoise sine 180-40 sine 90-30 remix 1v0.5,2v0.9,3v0.6,4v0.6 gain -6 \
  overdrive 30 gain -8 lowpass 3500 fade q 0.001 0.25 0.2
sox $(layers 3) $OUT "$work/nuke_rumble.wav" \
  synth 2.6 brownnoise sine 44-18 pinknoise remix 1v0.9,2v0.6,3v0.3 highpass 30 gain -6 \
  overdrive 45 gain -8 lowpass 1200 tremolo 3 30 fade q 0.15 2.6 2.0
sox -m "$work/nuke_crack.wav" "$work/nuke_rumble.wav" $OUT "$out/nuke_blast.wav" \
  pad 0 0.3 reverb 70 50 100 $PHONE norm -1

# Ricochet: a bullet glancing off armour, a thin click and a bright ping sliding down.
# The second partial is not a harmonic, which is what makes it sound like metal.
sox $(layers 3) $OUT "$out/ricochet.wav" \
  synth 0.4 sine 3400-1900 sine 9200-5200 whitenoise \
  remix 1v0.8,2v0.25,3v0.15 gain -6 highpass 900 fade q 0.001 0.4 0.36 pad 0 0.1 reverb 25 50 30 \
  norm -2

# Ground hit: a bullet into dirt, a soft low thud with a little grit kicked up.
sox $(layers 3) $OUT "$out/ground_hit.wav" \
  synth 0.2 sine 150-60 brownnoise whitenoise remix 1v0.8,2v0.8,3v0.08 highpass 40 gain -6 \
  overdrive 18 gain -8 lowpass 2600 fade q 0.002 0.2 0.18 $PHONE norm -2

# Small explosion (grenades, light shells): quick and punchy, brighter than the big blasts.
sox $(layers 3) $OUT "$out/explosion_small.wav" \
  synth 0.6 brownnoise pinknoise sine 140-45 remix 1v0.8,2v0.5,3v0.6 highpass 40 gain -6 \
  overdrive 30 gain -8 lowpass 3200 fade q 0.002 0.6 0.52 pad 0 0.1 reverb 30 50 40 $PHONE norm -1

# Large explosion (heavy shells, bombs): a deep crump and a long tail of falling debris.
sox $(layers 3) $OUT "$out/explosion_large.wav" \
  synth 1.25 brownnoise sine 58-22 pinknoise remix 1v0.9,2v0.7,3v0.25 highpass 35 gain -6 \
  overdrive 40 gain -8 lowpass 1600 fade q 0.003 1.25 1.05 pad 0 0.2 reverb 55 50 80 $PHONE norm -1

# Helicopter crash: the rotor whining down, then a crunch of metal on the ground.
sox $(layers 2) $OUT "$work/crash_whine.wav" \
  synth 0.55 sawtooth 420-110 brownnoise remix 1v0.3,2v0.6 gain -6 lowpass 1500 tremolo 12 60 \
  fade t 0.05 0.55 0.1
sox $(layers 4) $OUT "$work/crash_hit.wav" \
  synth 0.9 brownnoise sine 523 sine 1441 sine 70-30 remix 1v0.8,2v0.25,3v0.15,4v0.6 highpass 35 \
  gain -6 overdrive 25 gain -8 lowpass 3000 fade q 0.002 0.9 0.8
sox "$work/crash_whine.wav" "$work/crash_hit.wav" $OUT "$out/helicopter_crash.wav" \
  pad 0 0.15 reverb 35 50 50 $PHONE norm -1

# Death: a body dropping, a heavy thump and a smaller one straight after.
sox $(layers 2) $OUT "$work/thump_a.wav" synth 0.14 sine 110-45 brownnoise remix 1v0.9,2v0.5 \
  highpass 35 overdrive 12 gain -8 lowpass 900 fade q 0.002 0.14 0.12
sox $(layers 2) $OUT "$work/thump_b.wav" synth 0.12 sine 95-45 brownnoise remix 1v0.9,2v0.5 \
  highpass 35 overdrive 12 gain -8 lowpass 900 fade q 0.002 0.12 0.1 vol 0.55
sox "$work/thump_a.wav" "$work/thump_b.wav" $OUT "$out/unit_death.wav" $PHONE norm -2

# Hurt: a short grunt. A buzzing low tone shaped by two vowel-like resonances ("uh"), no voice.
sox $(layers 1) $OUT "$out/hurt_grunt.wav" \
  synth 0.17 sawtooth 170-110 gain -18 lowpass 2200 equalizer 650 1.2q +14 equalizer 1150 1.5q +10 \
  fade q 0.01 0.17 0.1 norm -2

# Nuke ready: the flare gun is charged. A soft rising shimmer into a bright chord that rings out
# like a bell.
sox $(layers 1) $OUT "$work/charge_rise.wav" synth 0.22 sine 500-1500 fade q 0.08 0.22 0.02 vol 0.35
sox $(layers 3) $OUT "$work/charge_bell.wav" synth 1.0 sine B5 sine E6 sine B6 \
  remix 1v0.5,2v0.4,3v0.25 tremolo 7 25 fade l 0.01 1.0 0.95
sox "$work/charge_rise.wav" "$work/charge_bell.wav" $OUT "$out/nuke_ready.wav" \
  gain -6 pad 0 0.15 reverb 40 50 60 norm -2

# Aim stretch: pulling back to aim, a short rising creak like a rubber band under tension.
# A slow pulse train gives the creak's grain; its rising rate and resonance give the strain.
sox $(layers 2) $OUT "$out/aim_stretch.wav" \
  synth 0.4 square 28-75 sine 260-520 remix 1v0.5,2v0.12 gain -10 bandpass 1700 2q \
  equalizer 800 1q +6 lowpass 4500 fade q 0.03 0.4 0.06 norm -3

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
  synth 0.035 square 1800 gain -6 lowpass 4000 fade q 0.001 0.035 0.03 norm -4

# Coin: the classic two-note pickup.
sox $(layers 1) $OUT "$work/coin_a.wav" synth 0.07 square B5 vol 0.5 fade q 0.001 0.07 0.01
sox $(layers 1) $OUT "$work/coin_b.wav" synth 0.3 square E6 vol 0.5 fade q 0.001 0.3 0.28
sox "$work/coin_a.wav" "$work/coin_b.wav" $OUT "$out/coin.wav" gain -6 lowpass 6000 norm -4

# --- Results -------------------------------------------------------------------------------
# note NAME LENGTH TONE FIFTH: a plucked tone with a little of its fifth on top.
note() {
  sox $(plucked_layers 2) $OUT "$work/$1_$3.wav" synth "$2" pluck "$3" pluck "$4" \
    remix 1v0.8,2v0.25 gain -3 fade q 0.002 "$2" "$(awk "BEGIN { print $2 * 0.6 }")"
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
sox "${files[@]}" $OUT "$out/lose_jingle.wav" gain -6 bend 0.66,-150,0.6 pad 0 0.2 reverb 30 50 50 norm -2

# --- Loops ---------------------------------------------------------------------------------
# Helicopter: chopped low noise with a touch of rotor hum, lifted around 400 Hz so a phone speaker
# still carries it. The blades beat 15 times a second; 0.2 s past the loop's 1.0 s is made and
# blended over its start (exactly 3 beats, so the chop stays in step) so the noise has no seam.
sox $(layers 2) $OUT "$work/rotor.wav" \
  synth 1.2 brownnoise sine 55 remix 1v0.8,2v0.3 gain -6 lowpass 600 highpass 70 \
  equalizer 400 1q +8 tremolo 15 90
sox "$work/rotor.wav" $OUT "$work/rotor_body.wav" trim 0 1.0 fade h 0.2 1.0 0
sox "$work/rotor.wav" $OUT "$work/rotor_seam.wav" trim 1.0 0.2 fade h 0 0.2 0.2
sox -m -v 1 "$work/rotor_body.wav" -v 1 "$work/rotor_seam.wav" $OUT "$out/helicopter_loop.wav" \
  trim 0 1.0 norm -3

# Burning wreck (loops): a quiet low roar with dry crackles scattered over it. The roar's last
# 0.3 s is blended over its start so the loop point is seamless; no crackle sits on the seam.
sox $(layers 1) $OUT "$work/burn_bed.wav" synth 2.3 brownnoise highpass 120 lowpass 1100 \
  tremolo 0.5 40 vol 0.6
sox "$work/burn_bed.wav" $OUT "$work/burn_body.wav" trim 0 2.0 fade h 0.3 2.0 0
sox "$work/burn_bed.wav" $OUT "$work/burn_seam.wav" trim 2.0 0.3 fade h 0 0.3 0.3
crackles=()
i=0
for spot in 0.11:2400 0.19:3800 0.34:1700 0.41:5200 0.47:2900 0.66:4100 0.81:2100 0.88:3300 \
            1.02:4700 1.17:1900 1.23:3600 1.39:2600 1.52:5000 1.58:2200 1.71:3900 1.86:2800; do
  i=$((i + 1))
  sox $(layers 1) $OUT "$work/crackle_$i.wav" synth 0.012 whitenoise bandpass "${spot#*:}" 1.5q \
    fade q 0.0005 0.012 0.01 vol "0.$((4 + i % 5))" pad "${spot%:*}"
  crackles+=("$work/crackle_$i.wav")
done
sox -m -v 1 "$work/burn_body.wav" -v 1 "$work/burn_seam.wav" $OUT "$work/burn_roar.wav"
sox -m "$work/burn_roar.wav" "${crackles[@]}" $OUT "$out/burning_loop.wav" trim 0 2.0 norm -6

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

"$here/make_boss_sounds.sh" "$out"

echo "make_sounds: wrote $(ls "$out" | wc -l) files to $out"
