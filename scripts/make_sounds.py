#!/usr/bin/env python3
"""Writes the game's sounds as small synthesised WAV files under resources/Sound/.

The click sounds are short tones with a fast decay; the background music is a quiet loop of a few soft
chords. Run it again after changing a sound; the output is deterministic.
"""
import math
import os
import struct
import wave

RATE = 22050
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "Sound")


def write(name, samples):
    path = os.path.join(ROOT, name + ".wav")
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, int(s * 32767)))) for s in samples))


def click(freqs, seconds, decay):
    n = int(RATE * seconds)
    return [sum(math.sin(2 * math.pi * f * i / RATE) for f in freqs) / len(freqs) * 0.6 * math.exp(-decay * i / RATE)
            for i in range(n)]


def music():
    chords = [(220.0, 277.2, 329.6), (196.0, 246.9, 293.7), (174.6, 220.0, 261.6), (196.0, 246.9, 329.6)]
    per = int(RATE * 1.0)
    out = []
    for chord in chords:
        for i in range(per):
            env = min(1.0, i / (0.1 * RATE)) * min(1.0, (per - i) / (0.1 * RATE))
            out.append(sum(math.sin(2 * math.pi * f * i / RATE) for f in chord) / len(chord) * 0.2 * env)
    return out


if __name__ == "__main__":
    os.makedirs(ROOT, exist_ok=True)
    write("clickPop", click([880.0], 0.08, 40.0))
    write("clickDing", click([1318.5, 1975.5], 0.3, 12.0))
    write("clickDo", click([523.3], 0.12, 25.0))
    write("background", music())
