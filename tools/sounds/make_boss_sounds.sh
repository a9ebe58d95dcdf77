#!/usr/bin/env bash
# The giant monster's voice and body: its roar, its footfalls, its blows on a tower, the whoosh
# of a thrown rock and the crash of its fall. Called by make_sounds.sh with the output folder;
# same format and habits (seeded, normalized, phone-speaker friendly).
set -euo pipefail
out="$1"
RATE=22050
OUT="-b 16 -r $RATE -c 1"
sox() { command sox -R -V1 "$@"; }
layers() { echo "-r $RATE -c $1 -n"; }
PHONE="gain -6 highpass 90 equalizer 350 1q +5 compand 0.003,0.2 -50,-50,-24,-12,0,-3"

# Roar: two detuned saws sliding down through a growl of noise, with a cave's room.
sox $(layers 3) $OUT "$out/kaiju_roar.wav" \
  synth 1.8 sawtooth 210-95 sawtooth 226-88 brownnoise \
  remix 1v0.6,2v0.5,3v0.5 gain -8 lowpass 1400 overdrive 18 tremolo 22 40 gain -6 $PHONE \
  fade q 0.08 1.8 0.9 reverb 40 50 70 norm -1

# Step: a heavy, short thud with a rumble of earth.
sox $(layers 2) $OUT "$out/kaiju_step.wav" \
  synth 0.5 sine 70-35 brownnoise \
  remix 1v0.9,2v0.6 gain -6 lowpass 400 overdrive 12 $PHONE fade q 0.003 0.5 0.42 norm -2

# Blow: a crunch of stone under a deep knock.
sox $(layers 3) $OUT "$out/kaiju_blow.wav" \
  synth 0.7 sine 110-40 whitenoise pinknoise \
  remix 1v0.8,2v0.35,3v0.5 gain -6 lowpass 2500 overdrive 14 $PHONE fade q 0.002 0.7 0.6 \
  reverb 20 50 30 norm -1

# Throw: an airy whoosh rising and falling as the rock leaves the hand.
sox $(layers 1) $OUT "$out/kaiju_throw.wav" \
  synth 0.6 pinknoise gain -6 bandpass 700 1.2q tremolo 4 60 fade h 0.2 0.6 0.35 norm -3

# Fall: a long crash, a body hitting the ground and the ground answering.
sox $(layers 3) $OUT "$out/kaiju_fall.wav" \
  synth 2.2 brownnoise sine 60-25 whitenoise \
  remix 1v0.9,2v0.7,3v0.15 gain -6 lowpass 700 overdrive 16 $PHONE fade q 0.01 2.2 1.6 \
  reverb 50 50 80 norm -1
