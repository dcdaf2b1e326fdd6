#!/usr/bin/env python3
"""Writes the art of the menu's coin farm: the basket and the four coin piles in it.

    python3 tools/art/rewards_art.py [--root assets]

Built from the same recipe and palette as tools/art/world_art.py (ink outline, light from the
top-left, shade, base and one highlight per shape); deterministic.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import world_art as W  # noqa: E402

U = "art/ui/"
# Where the coins of each pile lie on the 256 x 256 canvas, bottom rows first, so a fuller pile
# keeps the coins of an emptier one and adds a layer on top.
ROWS = [
    [(88, 168), (128, 172), (168, 168)],
    [(68, 156), (108, 160), (148, 160), (188, 156), (108, 140), (148, 140)],
    [(88, 128), (128, 122), (168, 128), (128, 104)],
    [(100, 92), (156, 92), (128, 74), (80, 112), (176, 112)],
]


def basket(svg):
    """A woven basket, the farm's base: its rim is where the pile rises from."""
    body = [(40, 150), (216, 150), (200, 232), (56, 232)]
    W.shaded(svg, body, "wood", 3.0, smooth=False)
    for x in (84, 128, 172):
        svg.line((x, 156), (x - (x - 128) * 0.15, 226), W.R["wood"][1], 2.0)
    for y in (178, 204):
        svg.line((50, y), (206, y), W.R["wood"][1], 2.0)
    svg.poly(W.rrect(30, 140, 196, 22, 10), W.R["wood"][0], W.INK, 3.0, smooth=False)


def pile(svg, layers):
    for row in ROWS[:layers]:
        for x, y in row:
            svg.group("translate(%.1f %.1f) scale(1.1)" % (x - 35, y - 35), lambda: W.coin(svg, "gold", 0))


def make():
    s = W.Svg(256)
    basket(s)
    W.put(U + "farm_basket.svg", s)
    for k in range(4):
        s = W.Svg(256)
        pile(s, k + 1)
        W.put(U + "farm_pile_%d.svg" % k, s)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))
    args = ap.parse_args()
    make()
    root = os.path.normpath(args.root)
    for rel in sorted(W.OUT):
        with open(os.path.join(root, rel), "w", encoding="utf-8", newline="\n") as fh:
            fh.write(W.OUT[rel] if W.OUT[rel].endswith("\n") else W.OUT[rel] + "\n")
    print("wrote %d files under %s" % (len(W.OUT), root))


if __name__ == "__main__":
    main()
