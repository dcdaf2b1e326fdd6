#!/usr/bin/env python3
"""Writes the game's music recipes (menu.json, meadow.json, caverns.json, peaks.json).

Each piece is an intro played once and a body that loops. The notes are composed here rather
than typed into the JSON so that chords, bass lines and echoes stay in step when a bar changes.
Run it from anywhere; it writes next to itself.
"""
import json
import os

NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi(name):
    """'C4' = 60, 'F#3', 'Bb2'."""
    base = NAMES[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        base += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return base + 12 * (int(rest) + 1)


class Part:
    def __init__(self):
        self.notes = []

    def add(self, start, length, pitch, instrument, velocity=1.0):
        note = {"start": round(start, 4), "length": round(length, 4),
                "pitch": midi(pitch) if isinstance(pitch, str) else pitch,
                "instrument": instrument}
        if velocity != 1.0:
            note["velocity"] = round(velocity, 3)
        self.notes.append(note)

    def echo(self, start, length, pitch, instrument, velocity, delay, repeats, decay):
        """A note and its fading repeats: the caves and the mountains answer."""
        for i in range(repeats + 1):
            self.add(start + i * delay, length, pitch, instrument, velocity * decay ** i)


def recipe(name, tempo, seed, instruments, part, loop_beats=0, gain=1.0):
    out = {"name": name, "tempo": tempo, "seed": seed, "gain": gain}
    if loop_beats:
        out["loopBeats"] = loop_beats
    out["instruments"] = instruments
    out["notes"] = part.notes
    return out


def chord(root, kind):
    steps = {"maj": [0, 4, 7], "min": [0, 3, 7], "sus2": [0, 2, 7], "dom7": [0, 4, 7, 10],
             "min7": [0, 3, 7, 10], "maj7": [0, 4, 7, 11], "sus4": [0, 5, 7]}[kind]
    r = midi(root)
    return [r + s for s in steps]


def write(name, intro_beats, intro, body):
    piece = {"introBeats": intro_beats, "intro": intro, "loop": body}
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), name + ".json")
    with open(path, "w") as f:
        json.dump(piece, f, indent=1)
        f.write("\n")


# ----------------------------------------------------------------------------- menu
# Unhurried C major, a music box over a soft pad: heard for minutes while browsing.
def menu():
    inst = {
        "pad": {"wave": "triangle", "volume": 0.16, "attack": 0.35, "decay": 0.4, "sustain": 0.75,
                "release": 0.7, "lowPass": {"cutoff": 1500}},
        "bass": {"wave": "triangle", "volume": 0.36, "attack": 0.01, "decay": 0.3, "sustain": 0.5,
                 "release": 0.15},
        "box": {"wave": "sine", "volume": 0.26, "attack": 0.003, "decay": 0.45, "sustain": 0.15,
                "release": 0.4, "vibrato": {"depth": 0.05, "rate": 5}},
        "lead": {"wave": "square", "duty": 0.25, "volume": 0.14, "attack": 0.03, "decay": 0.2,
                 "sustain": 0.6, "release": 0.2, "vibrato": {"depth": 0.1, "rate": 5},
                 "lowPass": {"cutoff": 2400}},
        "hat": {"wave": "noise", "volume": 0.04, "attack": 0.001, "decay": 0.03, "sustain": 0.0,
                "release": 0.02, "lowPass": {"cutoff": 9000}},
    }
    bars = [("C3", "maj"), ("A2", "min"), ("F2", "maj"), ("G2", "maj"),
            ("C3", "maj"), ("A2", "min"), ("D3", "min7"), ("G2", "dom7")]
    melody = [  # (beat in bar, length, pitch) per bar
        [(0, 1.5, "E5"), (1.5, 0.5, "D5"), (2, 2, "C5")],
        [(0, 1, "C5"), (1, 1, "E5"), (2, 2, "A4")],
        [(0, 1.5, "A4"), (1.5, 0.5, "C5"), (2, 1, "F5"), (3, 1, "E5")],
        [(0, 3, "D5"), (3, 1, "G4")],
        [(0, 1.5, "E5"), (1.5, 0.5, "F5"), (2, 2, "G5")],
        [(0, 1, "E5"), (1, 1, "C5"), (2, 2, "A4")],
        [(0, 1, "F5"), (1, 1, "E5"), (2, 1, "D5"), (3, 1, "C5")],
        [(0, 3, "D5"), (3, 1, "B4")],
    ]
    body = Part()
    for bar, (root, kind) in enumerate(bars):
        t = bar * 4
        notes = chord(root, kind)
        for p in notes[:3]:
            body.add(t, 3.8, p + 12, "pad", 0.8)
        body.add(t, 1.6, notes[0], "bass", 0.9)
        body.add(t + 2, 1.6, notes[0] + 7 if kind != "dom7" else notes[0] + 7, "bass", 0.7)
        for i, p in enumerate([notes[0] + 24, notes[1] + 24, notes[2] + 24, notes[1] + 24]):
            body.add(t + i, 0.4, p, "box", 0.55)
        for beat, length, pitch in melody[bar]:
            body.add(t + beat, length * 0.92, pitch, "lead", 0.9)
        for i in range(4):
            body.add(t + i + 0.5, 0.03, "C8", "hat", 0.7)
    intro = Part()
    for bar, (root, kind) in enumerate([("C3", "maj"), ("G2", "dom7")]):
        t = bar * 4
        notes = chord(root, kind)
        for p in notes[:3]:
            intro.add(t, 3.8, p + 12, "pad", 0.6 + 0.2 * bar)
        for i, p in enumerate([notes[0] + 24, notes[1] + 24, notes[2] + 24, notes[1] + 24]):
            intro.add(t + i, 0.4, p, "box", 0.4 + 0.1 * bar)
    intro.add(4, 3.6, "G2", "bass", 0.6)
    write("menu", 8, recipe("MenuIntro", 100, 101, inst, intro, gain=0.9),
          recipe("Menu", 100, 101, inst, body, 32, gain=0.9))


# ----------------------------------------------------------------------------- meadow
# Bright G major at 120, a bouncing bass and a skipping lead: sunshine and grass.
def meadow():
    inst = {
        "lead": {"wave": "square", "duty": 0.5, "volume": 0.15, "attack": 0.005, "decay": 0.12,
                 "sustain": 0.45, "release": 0.08, "vibrato": {"depth": 0.08, "rate": 6},
                 "lowPass": {"cutoff": 3000, "resonance": 0.8}},
        "pluck": {"wave": "square", "duty": 0.25, "volume": 0.1, "attack": 0.002, "decay": 0.12,
                  "sustain": 0.0, "release": 0.05, "lowPass": {"cutoff": 2600}},
        "bass": {"wave": "triangle", "volume": 0.42, "attack": 0.004, "decay": 0.1,
                 "sustain": 0.5, "release": 0.05},
        "kick": {"wave": "sine", "volume": 0.45, "attack": 0.001, "decay": 0.12, "sustain": 0.0,
                 "release": 0.03, "slide": {"semitones": -24, "time": 0.08}},
        "snare": {"wave": "triangle", "volume": 0.16, "attack": 0.001, "decay": 0.1,
                  "sustain": 0.0, "release": 0.04, "noise": 0.8, "lowPass": {"cutoff": 6000}},
        "hat": {"wave": "noise", "volume": 0.05, "attack": 0.001, "decay": 0.03, "sustain": 0.0,
                "release": 0.02, "lowPass": {"cutoff": 11000}},
    }
    bars = [("G2", "maj"), ("D2", "maj"), ("E2", "min"), ("C2", "maj"),
            ("G2", "maj"), ("D2", "maj"), ("C2", "maj"), ("D2", "maj"),
            ("E2", "min"), ("C2", "maj"), ("G2", "maj"), ("D2", "maj"),
            ("C2", "maj"), ("D2", "maj"), ("G2", "maj"), ("D2", "dom7")]
    phrase_a = [
        [(0, 0.5, "B4"), (0.5, 0.5, "D5"), (1, 1, "G5"), (2, 0.5, "F#5"), (2.5, 0.5, "E5"), (3, 1, "D5")],
        [(0, 0.5, "A4"), (0.5, 0.5, "D5"), (1, 1, "F#5"), (2, 1.5, "A5"), (3.5, 0.5, "F#5")],
        [(0, 1, "G5"), (1, 0.5, "E5"), (1.5, 0.5, "B4"), (2, 1, "E5"), (3, 1, "G5")],
        [(0, 1.5, "E5"), (1.5, 0.5, "D5"), (2, 2, "C5")],
        [(0, 0.5, "B4"), (0.5, 0.5, "D5"), (1, 1, "G5"), (2, 0.5, "A5"), (2.5, 0.5, "B5"), (3, 1, "G5")],
        [(0, 1, "A5"), (1, 0.5, "F#5"), (1.5, 0.5, "D5"), (2, 2, "A4")],
        [(0, 0.5, "C5"), (0.5, 0.5, "E5"), (1, 1, "G5"), (2, 1, "E5"), (3, 1, "C5")],
        [(0, 2, "D5"), (2, 0.5, "F#5"), (2.5, 0.5, "E5"), (3, 1, "D5")],
    ]
    phrase_b = [
        [(0, 1, "E5"), (1, 1, "G5"), (2, 1, "B5"), (3, 1, "G5")],
        [(0, 1.5, "C6"), (1.5, 0.5, "B5"), (2, 2, "G5")],
        [(0, 0.5, "D5"), (0.5, 0.5, "G5"), (1, 1, "B5"), (2, 1, "A5"), (3, 1, "G5")],
        [(0, 2, "F#5"), (2, 1, "A5"), (3, 1, "F#5")],
        [(0, 1, "E5"), (1, 0.5, "G5"), (1.5, 0.5, "E5"), (2, 2, "C5")],
        [(0, 1, "D5"), (1, 0.5, "F#5"), (1.5, 0.5, "A5"), (2, 2, "D6")],
        [(0, 1.5, "B5"), (1.5, 0.5, "A5"), (2, 2, "G5")],
        [(0, 1, "F#5"), (1, 1, "A5"), (2, 1, "D5"), (3, 1, "F#5")],
    ]
    melody = phrase_a + phrase_b
    body = Part()
    for bar, (root, kind) in enumerate(bars):
        t = bar * 4
        notes = chord(root, kind)
        for i in range(8):  # root-fifth bounce in eighths
            p = notes[0] if i % 2 == 0 else notes[0] + 7
            body.add(t + i * 0.5, 0.3, p, "bass", 0.9 if i % 4 == 0 else 0.65)
        arp = [notes[0] + 24, notes[1] + 24, notes[2] + 24, notes[1] + 24]
        for i in range(8):
            body.add(t + i * 0.5 + 0.25, 0.1, arp[i % 4], "pluck", 0.6)
        body.add(t, 0.1, "C4", "kick")
        body.add(t + 2, 0.1, "C4", "kick", 0.85)
        body.add(t + 1, 0.1, "D5", "snare", 0.8)
        body.add(t + 3, 0.1, "D5", "snare", 0.8)
        for i in range(8):
            body.add(t + i * 0.5, 0.03, "C8", "hat", 0.9 if i % 2 else 0.5)
        for beat, length, pitch in melody[bar]:
            body.add(t + beat, length * 0.85, pitch, "lead", 0.9)
    intro = Part()
    for bar in range(2):  # the band counts in: drums and bass, the lead's pick-up at the end
        t = bar * 4
        for i in range(8):
            p = midi("G2") if i % 2 == 0 else midi("D3")
            intro.add(t + i * 0.5, 0.3, p, "bass", 0.5 + 0.25 * bar)
        intro.add(t, 0.1, "C4", "kick", 0.8)
        intro.add(t + 2, 0.1, "C4", "kick", 0.7)
        for i in range(8):
            intro.add(t + i * 0.5, 0.03, "C8", "hat", 0.7 if i % 2 else 0.4)
    intro.add(7, 0.1, "D5", "snare", 0.6)
    intro.add(7.5, 0.1, "D5", "snare", 0.8)
    intro.add(7, 0.4, "D5", "lead", 0.7)
    intro.add(7.5, 0.4, "G4", "lead", 0.7)
    write("meadow", 8, recipe("MeadowIntro", 120, 202, inst, intro, gain=0.9),
          recipe("Meadow", 120, 202, inst, body, 64, gain=0.9))


# ----------------------------------------------------------------------------- caverns
# D minor at 84: slow pads, plucks that ring back from the walls, water dripping.
def caverns():
    inst = {
        "pad": {"wave": "sine", "volume": 0.2, "attack": 0.9, "decay": 0.5, "sustain": 0.8,
                "release": 1.2, "vibrato": {"depth": 0.06, "rate": 0.5}},
        "glass": {"wave": "triangle", "volume": 0.12, "attack": 0.6, "decay": 0.5,
                  "sustain": 0.7, "release": 1.0, "lowPass": {"cutoff": 1200}},
        "pluck": {"wave": "square", "duty": 0.25, "volume": 0.14, "attack": 0.002, "decay": 0.3,
                  "sustain": 0.0, "release": 0.2, "lowPass": {"cutoff": 1800, "resonance": 1.1}},
        "bass": {"wave": "sine", "volume": 0.4, "attack": 0.05, "decay": 0.5, "sustain": 0.6,
                 "release": 0.5},
        "drip": {"wave": "sine", "volume": 0.16, "attack": 0.001, "decay": 0.08, "sustain": 0.0,
                 "release": 0.05, "slide": {"semitones": 12, "time": 0.05}},
        "pulse": {"wave": "sine", "volume": 0.25, "attack": 0.002, "decay": 0.2, "sustain": 0.0,
                  "release": 0.1, "slide": {"semitones": -12, "time": 0.15}},
    }
    bars = [("D3", "min"), ("D3", "min"), ("Bb2", "maj"), ("C3", "maj"),
            ("D3", "min"), ("F2", "maj"), ("G2", "min"), ("A2", "maj")]
    plucks = [  # a few notes per bar, each answered by its echo
        [(0, "D5"), (1.5, "A4"), (3, "F5")],
        [(0, "E5"), (2, "A5"), (3, "G5")],
        [(0, "F5"), (1.5, "D5"), (3, "Bb4")],
        [(0, "E5"), (2, "G5")],
        [(0, "A5"), (1.5, "F5"), (3, "D5")],
        [(0, "C5"), (2, "F5"), (3, "A5")],
        [(0, "Bb5"), (1.5, "G5"), (3, "D5")],
        [(0, "C#5"), (2, "E5"), (3, "A4")],
    ]
    drips = {1: [(2.75, "A6")], 3: [(1.25, "E7"), (3.5, "C7")], 5: [(0.75, "G6")], 7: [(2.25, "D7")]}
    body = Part()
    for bar, (root, kind) in enumerate(bars):
        t = bar * 4
        notes = chord(root, kind)
        for p in notes:
            body.add(t, 3.6, p + 12, "pad", 0.7)
        body.add(t, 3.6, notes[2] + 24, "glass", 0.6)
        body.add(t, 3.5, notes[0] - 12 if notes[0] > midi("E2") else notes[0], "bass", 0.8)
        body.add(t, 0.1, "A2", "pulse", 0.6)
        body.add(t + 2.5, 0.1, "A2", "pulse", 0.35)
        for beat, pitch in plucks[bar]:
            body.echo(t + beat, 0.2, pitch, "pluck", 0.9, 0.75, 3, 0.45)
        for beat, pitch in drips.get(bar, []):
            body.echo(t + beat, 0.03, pitch, "drip", 0.8, 0.375, 2, 0.4)
    intro = Part()
    for p in chord("D3", "min"):
        intro.add(0, 7.4, p + 12, "pad", 0.55)
    intro.add(0, 7.4, "D2", "bass", 0.5)
    intro.echo(2.75, 0.03, "A6", "drip", 0.8, 0.375, 2, 0.4)
    intro.echo(5.25, 0.03, "E7", "drip", 0.7, 0.375, 2, 0.4)
    intro.echo(6.5, 0.2, "A4", "pluck", 0.7, 0.75, 1, 0.45)
    write("caverns", 8, recipe("CavernsIntro", 84, 303, inst, intro, gain=0.95),
          recipe("Caverns", 84, 303, inst, body, 32, gain=0.95))


# ----------------------------------------------------------------------------- peaks
# E minor at 90: bells in thin cold air over a wide pad, evening light on snow.
def peaks():
    inst = {
        "bell": {"wave": "sine", "volume": 0.22, "attack": 0.003, "decay": 0.8, "sustain": 0.1,
                 "release": 0.8, "vibrato": {"depth": 0.04, "rate": 4}},
        "chime": {"wave": "triangle", "volume": 0.08, "attack": 0.002, "decay": 0.4,
                  "sustain": 0.0, "release": 0.4, "lowPass": {"cutoff": 6000}},
        "pad": {"wave": "triangle", "volume": 0.15, "attack": 0.7, "decay": 0.5, "sustain": 0.75,
                "release": 1.0, "vibrato": {"depth": 0.08, "rate": 0.3},
                "lowPass": {"cutoff": 1600}},
        "bass": {"wave": "triangle", "volume": 0.34, "attack": 0.03, "decay": 0.4,
                 "sustain": 0.6, "release": 0.4},
        "shaker": {"wave": "noise", "volume": 0.035, "attack": 0.006, "decay": 0.05,
                   "sustain": 0.0, "release": 0.03, "lowPass": {"cutoff": 8000}},
        "wind": {"wave": "noise", "volume": 0.03, "attack": 1.5, "decay": 0.5, "sustain": 0.8,
                 "release": 1.5, "lowPass": {"cutoff": 700, "resonance": 2.0}},
    }
    bars = [("E3", "min"), ("C3", "maj7"), ("G2", "maj"), ("D3", "sus2"),
            ("E3", "min"), ("C3", "maj7"), ("A2", "min7"), ("B2", "sus4")]
    bells = [
        [(0, "B5"), (1, "G5"), (2, "E5"), (3, "F#5")],
        [(0, "G5"), (1.5, "E5"), (3, "B5")],
        [(0, "D6"), (1, "B5"), (2, "G5"), (3, "A5")],
        [(0, "F#5"), (2, "A5"), (3, "E5")],
        [(0, "B5"), (1, "E6"), (2, "D6"), (3, "B5")],
        [(0, "C6"), (1.5, "G5"), (3, "E5")],
        [(0, "A5"), (1, "C6"), (2, "E6"), (3, "D6")],
        [(0, "B5"), (2, "F#5"), (3, "D#5")],
    ]
    body = Part()
    for bar, (root, kind) in enumerate(bars):
        t = bar * 4
        notes = chord(root, kind)
        for p in notes:
            body.add(t, 3.7, p + 12, "pad", 0.7)
        body.add(t, 1.8, notes[0] - 12 if notes[0] > midi("G2") else notes[0], "bass", 0.8)
        body.add(t + 2, 1.7, notes[0] + 7 - 12 if notes[0] > midi("G2") else notes[0] + 7, "bass", 0.6)
        for beat, pitch in bells[bar]:
            body.echo(t + beat, 0.3, pitch, "bell", 0.85, 1.5, 1, 0.35)
        for i in range(4):
            body.add(t + i + 0.5, 0.04, "C8", "shaker", 0.8)
        if bar % 2 == 1:
            body.add(t + 3.5, 0.05, midi(bells[bar][0][1]) + 12, "chime", 0.7)
        if bar % 4 == 0:
            body.add(t, 14, "C4", "wind", 0.8)
    intro = Part()
    intro.add(0, 6, "C4", "wind", 0.8)
    for p in chord("E3", "min"):
        intro.add(0, 7.4, p + 12, "pad", 0.5)
    for i, pitch in enumerate(["E5", "G5", "B5", "D6", "B5", "G5", "F#5", "D#5"]):
        intro.echo(i * 0.75 + 1.5, 0.25, pitch, "bell", 0.5 + 0.04 * i, 1.5, 1, 0.35)
    intro.add(4, 3.5, "E2", "bass", 0.5)
    write("peaks", 8, recipe("PeaksIntro", 90, 404, inst, intro, gain=0.95),
          recipe("Peaks", 90, 404, inst, body, 32, gain=0.95))


if __name__ == "__main__":
    menu()
    meadow()
    caverns()
    peaks()
