#!/usr/bin/env python3
"""Writes the art of the house advertisements and the shop's promotion as SVG files.

    python3 tools/art/ad_art.py [--root assets]

- ui/ad_world.svg, ui/ad_hard_mode.svg, ui/ad_shop.svg (640 x 400): the pictures of the
  desktop's house advertisements, which promote a world not visited yet, hard mode and the
  shop's looks;
- ui/ad_promo.svg (640 x 400): the popup that promotes the permanent coin boost and the removal
  of advertisements.
Same recipe as tools/art/world_art.py (whose helpers it uses): ink outline, light from the
top-left, one shade and one highlight per shape. Deterministic.
"""
import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from world_art import R, INK, Svg, shaded, circle_shaded, star, rrect, sparkle, movep, mix  # noqa: E402
from player_art import ellipse_poly  # noqa: E402

U = "art/ui/"
W, H = 640, 400
SW = 4.0


def frame(svg, top, bottom):
    """The picture's rounded window with its sky."""
    sky = svg.vgradient([(0, top), (1, bottom)])
    svg.poly(rrect(8, 8, W - 16, H - 16, 36), sky)


def window_outline(svg):
    svg.poly(rrect(8, 8, W - 16, H - 16, 36), "none", INK, SW)


def hill(points_top, ramp, svg, base=H - 10):
    pts = list(points_top) + [(points_top[-1][0], base), (points_top[0][0], base)]
    shaded(svg, pts, ramp, SW, smooth=False)


def wave_top(x0, x1, y, amp, turns, phase, n=28):
    return [(x0 + (x1 - x0) * i / n, y - amp * math.sin(phase + turns * math.pi * i / n)) for i in range(n + 1)]


def pebble(svg, cx, cy, r, ramp, face=True, look=1):
    """A round pebble with the game's big eyes."""
    shaded(svg, ellipse_poly(cx, cy, r * 1.08, r, 32), ramp, SW)
    if not face:
        return
    for dx, s in ((0.28, 1.0), (-0.12, 0.9)):
        ex, ey = cx + look * dx * r, cy - 0.18 * r
        svg.ellipse(ex, ey, 0.16 * r * s, 0.21 * r * s, "#fffaf2", INK, 2.4)
        svg.ellipse(ex + look * 0.04 * r, ey + 0.03 * r, 0.1 * r * s, 0.14 * r * s, INK)
        svg.circle(ex - 0.03 * r, ey - 0.06 * r, 0.045 * r, "#ffffff")
    for dx in (0.32, -0.2):
        svg.ellipse(cx + look * dx * r, cy + 0.12 * r, 0.12 * r, 0.06 * r, "#ff8fa0", opacity=0.6)
    mx = cx + look * 0.08 * r
    svg.path("M%.1f %.1f Q%.1f %.1f %.1f %.1f" % (mx - 0.12 * r, cy + 0.16 * r, mx, cy + 0.28 * r,
                                                 mx + 0.12 * r, cy + 0.16 * r), "none", INK, 2.6)


def flag(svg, x, y, h, ramp):
    svg.capsule("M%.1f %.1f L%.1f %.1f" % (x, y, x, y - h), 5, R["wood"][0], INK, 2.5)
    cloth = [(x + 3, y - h), (x + 56, y - h + 14), (x + 3, y - h + 32)]
    shaded(svg, cloth, ramp, 3.0, smooth=False)


def ad_world():
    svg = Svg(W, H)
    frame(svg, "#7fc8f2", "#eef9ff")
    circle_shaded(svg, 520, 92, 44, "sun", SW)
    hill(wave_top(8, W - 8, 190, 36, 1.6, 0.4), "slate", svg)
    # Snow caps on the far range.
    for cx in (150, 430):
        svg.poly([(cx - 40, 182), (cx, 148), (cx + 40, 182), (cx + 18, 176), (cx, 186), (cx - 18, 176)],
                 R["snow"][0], INK, 3.0)
    hill(wave_top(8, W - 8, 270, 26, 2.2, 1.8), "grass", svg)
    hill(wave_top(8, W - 8, 330, 18, 1.4, 0.2), "leafy", svg)
    # The trek: a path winding up to the flag on the far range.
    trail = "M120 392 C180 340 330 350 300 300 C270 258 380 250 420 214"
    svg.path(trail, "none", INK, 22)
    svg.path(trail, "none", R["loam"][2], 15)
    flag(svg, 424, 212, 70, "scarlet")
    pebble(svg, 170, 338, 34, "stone", look=1)
    sparkle(svg, 480, 150, 14)
    sparkle(svg, 92, 120, 10)
    window_outline(svg)
    return svg


def ad_hard_mode():
    svg = Svg(W, H)
    frame(svg, "#3f3a7c", "#ffc08e")
    # Speed lines behind the watch.
    for k, y in enumerate((150, 205, 260)):
        svg.capsule("M%d %d L%d %d" % (70 + 20 * k, y, 210 + 10 * k, y), 8, R["sun"][2], INK, 2.0)
    cx, cy, r = 330, 214, 128
    svg.capsule("M%d %d L%d %d" % (cx, cy - r - 4, cx, cy - r - 30), 18, R["silver"][0], INK, 3.0)
    shaded(svg, rrect(cx - 30, cy - r - 58, 60, 30, 10), "scarlet", 3.0, smooth=False)
    circle_shaded(svg, cx, cy, r, "silver", SW)
    circle_shaded(svg, cx, cy, r - 22, "cream", 3.0, hl=False)
    for k in range(12):
        a = math.radians(30 * k)
        inner = r - 44 if k % 3 == 0 else r - 36
        svg.line((cx + inner * math.cos(a), cy + inner * math.sin(a)),
                 (cx + (r - 28) * math.cos(a), cy + (r - 28) * math.sin(a)), INK, 4 if k % 3 == 0 else 2.5)
    svg.capsule("M%d %d L%d %d" % (cx, cy, cx + 52, cy - 58), 6, R["scarlet"][0], INK, 2.0)
    svg.capsule("M%d %d L%d %d" % (cx, cy, cx - 8, cy - 82), 4, INK, INK, 1.0)
    svg.circle(cx, cy, 9, R["scarlet"][1], INK, 2.5)
    # A sugar cube, the prize of the hard runs.
    cube = rrect(490, 236, 86, 86, 14)
    shaded(svg, cube, "cream", SW, smooth=False)
    for sx, sy in ((512, 262), (548, 258), (530, 292)):
        svg.circle(sx, sy, 4, R["cream"][1])
    sparkle(svg, 580, 222, 14)
    window_outline(svg)
    return svg


def ad_shop():
    svg = Svg(W, H)
    frame(svg, "#ffc4a8", "#fff3dc")
    # A shelf of looks: three pebbles in their skins, a tag and a trail.
    shelf = rrect(40, 318, W - 80, 34, 12)
    shaded(svg, shelf, "wood", SW, smooth=False)
    pebble(svg, 170, 262, 58, "sky", look=1)
    pebble(svg, 330, 250, 70, "berry", look=1)
    pebble(svg, 490, 262, 58, "moss", look=-1)
    # The middle one wears a scarf and a pennant.
    scarf = [(276, 286), (386, 286), (392, 304), (270, 304)]
    shaded(svg, scarf, "sun", 3.0, smooth=False)
    svg.capsule("M372 186 L402 132", 5, R["wood"][0], INK, 2.5)
    shaded(svg, [(402, 132), (448, 146), (404, 162)], "scarlet", 3.0, smooth=False)
    # A trail of dots behind the left one.
    for k, (x, y) in enumerate(((92, 250), (70, 232), (54, 210))):
        svg.circle(x, y, 9 - 2 * k, R["mint"][0], INK, 2.5)
    for x, y in ((250, 80), (430, 66)):
        circle_shaded(svg, x, y, 24, "gold", 3.0)
        svg.poly(star(x, y + 1, 11, 5, 5, -90), R["gold"][1])
    sparkle(svg, 560, 110, 14)
    window_outline(svg)
    return svg


def coin(svg, cx, cy, r):
    circle_shaded(svg, cx, cy, r, "gold", 3.0)
    svg.circle(cx, cy, r * 0.62, "none", R["gold"][1], 2.5)
    svg.poly(star(cx, cy + 1, r * 0.36, r * 0.16, 5, -90), R["gold"][1])


def ad_promo():
    svg = Svg(W, H)
    frame(svg, "#8fd6ff", "#fff0b8")
    # A stack of coins, doubled by the boost.
    for k in range(5):
        y = 330 - 26 * k
        side = ellipse_poly(210, y, 92, 30, 32)
        shaded(svg, side, "gold", SW, hl=(k == 4))
    coin(svg, 210, 210, 56)
    for x, y, r in ((340, 300, 40), (372, 236, 32), (110, 150, 28)):
        coin(svg, x, y, r)
    # The rising arrow of the boost.
    arrow = [(430, 330), (470, 330), (470, 200), (506, 200), (450, 120), (394, 200), (430, 200)]
    shaded(svg, arrow, "moss", SW, smooth=False)
    sparkle(svg, 540, 120, 16)
    sparkle(svg, 300, 110, 11)
    window_outline(svg)
    return svg


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))
    args = ap.parse_args()
    out = {
        U + "ad_world.svg": ad_world(),
        U + "ad_hard_mode.svg": ad_hard_mode(),
        U + "ad_shop.svg": ad_shop(),
        U + "ad_promo.svg": ad_promo(),
    }
    root = os.path.normpath(args.root)
    for rel in sorted(out):
        with open(os.path.join(root, rel), "w", encoding="utf-8", newline="\n") as fh:
            fh.write(out[rel].text())
    print("wrote %d files under %s" % (len(out), root))


if __name__ == "__main__":
    main()
