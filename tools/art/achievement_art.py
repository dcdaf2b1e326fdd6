#!/usr/bin/env python3
"""Writes the art of the game-services pages and buttons as SVG files.

    python3 tools/art/achievement_art.py [--root assets]

- ui/achievement_badge.svg and ui/achievement_badge_locked.svg (128 x 128): the medal every
  achievement sits on, gold with a scarlet ribbon once unlocked, grey iron while locked. The game
  draws the achievement's own emblem (an element or interface picture) in the medal's cream
  field, and the padlock over a locked one;
- ui/icon_medal.svg, ui/icon_podium.svg and ui/icon_profile.svg (96 x 96): the achievements,
  leaderboard and sign-in buttons.
Same recipe as tools/art/world_art.py (whose helpers it uses): ink outline, light from the
top-left, one shade and one highlight per shape. Deterministic.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import world_art as wa  # noqa: E402
from world_art import R, INK, Svg, shaded, circle_shaded, star, rrect, mix  # noqa: E402

U = "art/ui/"


def ribbon(svg, ramp):
    """Two tails hanging from behind the medal, notched at their ends."""
    c = R[ramp]
    for sx in (-1, 1):
        x0 = 64 + sx * 10
        tail = [(x0, 70), (x0 + sx * 26, 70), (x0 + sx * 30, 122), (x0 + sx * 17, 112), (x0 + sx * 6, 124)]
        svg.poly(tail, c[1] if sx > 0 else c[0], INK, 3.0)


def badge(locked):
    svg = Svg(128)
    ribbon(svg, "iron" if locked else "scarlet")
    rim = "iron" if locked else "gold"
    svg.ellipse(66, 60, 50, 50, INK, opacity=0.18)
    circle_shaded(svg, 64, 56, 50, rim, 3.0)
    # Studs round the rim; the cream field in the middle takes the emblem.
    for k in range(10):
        a = wa.math.radians(-90 + 36 * k)
        svg.circle(64 + 43 * wa.math.cos(a), 56 + 43 * wa.math.sin(a), 2.6, R[rim][1])
    field = "smoke" if locked else "cream"
    svg.circle(64, 56, 37, mix(R[rim][1], INK, 0.2))
    circle_shaded(svg, 64, 56, 35, field, 2.5)
    return svg


def icon_medal():
    svg = Svg(96)
    for sx in (-1, 1):
        x0 = 48 + sx * 6
        svg.poly([(x0, 10), (x0 + sx * 18, 10), (x0 + sx * 10, 44), (x0 - sx * 4, 44)],
                 R["scarlet"][1] if sx > 0 else R["scarlet"][0], INK, 2.75)
    circle_shaded(svg, 48, 60, 27, "gold", 2.75)
    svg.poly(star(48, 61, 14, 6.5, 5, -90), R["gold"][1])
    svg.soft_highlight(40, 50, 6, 3.5, -35, R["gold"][2], 0.95)
    return svg


def icon_podium():
    svg = Svg(96)
    sw = 2.75
    for x, top, ramp in ((10, 52, "silver"), (58, 60, "caramel"), (34, 38, "gold")):
        shaded(svg, rrect(x, top, 28, 82 - top, 4), ramp, sw, smooth=False, hl_at=(x + 9, top + 8, 5, 3))
    svg.poly(star(48, 24, 11, 5, 5, -90), R["sun"][0], INK, 2.5)
    svg.line((6, 82), (90, 82), INK, sw)
    return svg


def icon_profile():
    """A pebble's face on a name badge: the player as the leaderboards know them."""
    svg = Svg(96)
    sw = 2.75
    shaded(svg, rrect(12, 56, 72, 28, 12), "sky", sw, smooth=False, hl_at=(28, 62, 8, 3))
    circle_shaded(svg, 48, 38, 22, "stone", sw)
    for x in (41, 55):
        svg.ellipse(x, 36, 4, 5, wa.EYE_WHITE, INK, 2.0)
        svg.circle(x + 0.8, 37, 2.4, INK)
    svg.path("M42 46 Q48 51 54 46", "none", INK, 2.0)
    return svg


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))
    args = ap.parse_args()
    out = {
        U + "achievement_badge.svg": badge(False),
        U + "achievement_badge_locked.svg": badge(True),
        U + "icon_medal.svg": icon_medal(),
        U + "icon_podium.svg": icon_podium(),
        U + "icon_profile.svg": icon_profile(),
    }
    root = os.path.normpath(args.root)
    for rel in sorted(out):
        p = os.path.join(root, rel)
        with open(p, "w", encoding="utf-8", newline="\n") as fh:
            fh.write(out[rel].text())
    print("wrote %d files under %s" % (len(out), root))


if __name__ == "__main__":
    main()
