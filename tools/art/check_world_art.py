#!/usr/bin/env python3
"""Checks the world, element, goal and interface art against assets/art/STYLE.md.

    python3 tools/art/check_world_art.py

- every file the game loads exists at its canvas size (width/height equal to the viewBox);
- every SVG uses only what the game's SVG reader draws (same rules as check_art.py) and its
  url(#id) references resolve;
- no stray SVG sits in those folders (a misspelt name would never load);
- the three world tilesets (assets/tilesets/w1.tsj, w2.tsj, w3.tsj) are image-collection
  tilesets with the same ids and names in the same order, images that exist, and the trapdoor
  state properties;
Seams between tiles and across background edges are for the eye: render them with
tools/art/contact_sheet.sh or ImageMagick and look.
Exits 1 and prints each problem when something is off.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_art  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ART = os.path.join(ROOT, "assets", "art")
WORLDS = ("w1", "w2", "w3")
TILES = ["ground_top", "ground_fill", "ground_top_left", "ground_top_right", "ground_left", "ground_right",
         "wall", "platform", "trapdoor_closed", "trapdoor_open"]
BASES = ("runner", "dasher", "icer", "slider")


def frames(stem, n):
    return ["%s_%d" % (stem, k) for k in range(n)]


def expected():
    """(path under assets/art, width, height) for every file the game loads."""
    out = []

    def add(folder, names, w, h=None):
        for n in names:
            out.append(("%s/%s.svg" % (folder, n), w, h if h is not None else w))
    e = "elements"
    add(e + "/spike", ["spike"] + frames("glint", 4), 64)
    add(e + "/spike", ["spike_contrast"], 80)
    add(e + "/saw", ["saw"], 128)
    add(e + "/saw", ["saw_contrast"], 160)
    add(e + "/saw", ["track_dot"], 16)
    add(e + "/stalactite", ["stalactite"], 64, 128)
    add(e + "/stalactite", frames("drip", 3), 16, 32)
    add(e + "/stalactite", frames("splash", 3), 32, 16)
    add(e + "/jump_leaf", frames("leaf", 4) + ["leaf_used"], 64)
    add(e + "/jump_leaf", frames("glow", 4), 160)
    add(e + "/booster", frames("booster", 4) + frames("continuous", 4), 64)
    add(e + "/rainbow_mass", frames("rainbow", 6), 64)
    add(e + "/liana", ["liana_top", "liana_segment", "liana_end"], 32, 64)
    add(e + "/bomb_catapult", ["catapult"], 128, 64)
    add(e + "/bomb_catapult", frames("bomb", 2), 64)
    add(e + "/bomb_catapult", frames("explosion", 5), 128)
    add(e + "/coin", frames("coin", 6) + frames("coin_red", 6) + frames("coin_cyan", 6), 64)
    add(e + "/coin", frames("sparkle", 3), 32)
    add(e + "/sugar", frames("sugar", 4), 64)
    add(e + "/sugar", frames("sparkle", 3), 32)
    add(e + "/cobweb", ["cobweb"], 128)
    add(e + "/sign_post", ["sign_post"], 64, 128)
    add(e + "/sign_post", ["arrow"], 64)
    add(e + "/goal", ["cup_%s" % b for b in BASES] + frames("splash", 6) + frames("sugar_splash", 4), 128)
    add(e + "/tutorial", frames("finger", 2), 128)
    add(e + "/ghost", ["halo"], 128)
    add(e + "/ghost", ["shine"], 64)
    d = e + "/decor"
    add(d + "/w1", frames("grass", 3) + frames("flower", 3) + frames("rock", 2), 64)
    add(d + "/w1", ["bush"], 128)
    add(d + "/w2", frames("crystal", 2) + frames("mushroom", 3) + frames("rock", 2), 64)
    add(d + "/w2", ["crystal_2"], 128)
    add(d + "/w3", frames("pine", 2), 128)
    add(d + "/w3", frames("snow_rock", 2) + frames("icicle", 2), 64)
    for w in WORLDS:
        add("tiles/" + w, TILES, 64)
        add("backgrounds/" + w, ["sky"], 256)
        add("backgrounds/" + w, frames("layer", 3), 2048, 512)
    add("backgrounds/menu", ["ground"], 2048, 384)
    add("ui", ["button", "button_pressed"], 256, 96)
    add("ui", ["button_long"], 416, 96)
    add("ui", ["button_wide"], 768, 96)
    add("ui", ["switch_on", "switch_off"], 192, 96)
    add("ui", ["record_ribbon"], 384, 128)
    add("ui", ["trail_dot"], 32)
    add("ui", ["focus_corner_" + c for c in ("tl", "tr", "bl", "br")], 48)
    add("ui", ["panel"], 512)
    add("ui", ["hint_card"], 900, 100)
    add("ui", ["icon_" + n for n in ("pause", "play", "retry", "next", "previous", "home", "settings", "sound_on",
                                     "sound_off", "music_on", "music_off", "vibration", "info", "lock", "star",
                                     "coin", "sugar", "trophy", "frame_rate", "medal", "podium", "profile",
                                     "step_next", "step_previous", "share")],
        96)
    add("ui", ["achievement_badge", "achievement_badge_locked"], 128)
    add("ui", ["level_node", "level_node_locked", "level_node_cleared", "level_node_hard", "level_node_race_start",
               "level_node_race_end"], 128)
    add("ui", ["logo"], 1024, 384)
    add("ui", ["scroll_thumb"], 24, 384)
    add("ui", ["icon_stopwatch"], 96)
    add("ui", ["shop_disc"], 512)
    add("ui", ["shop_selector"], 128)
    add("ui", ["farm_basket"] + ["farm_pile_%d" % k for k in range(4)], 256)
    add("ui", ["wheel_disc", "wheel_disc_premium", "wheel_shine"], 512)
    add("ui", ["wheel_hub", "wheel_hub_premium", "wheel_pin", "wheel_boost"], 128)
    add("ui", ["ad_world", "ad_hard_mode", "ad_shop", "ad_promo"], 640, 400)
    return out


def check_tilesets(problems):
    ids = None
    for w in WORLDS:
        path = os.path.join(ROOT, "assets", "tilesets", w + ".tsj")
        try:
            with open(path, encoding="utf-8") as fh:
                ts = json.load(fh)
        except (OSError, ValueError) as e:
            problems.append("%s: %s" % (path, e))
            continue
        for k, v in (("type", "tileset"), ("version", "1.8"), ("tiledversion", "1.8.2"), ("columns", 0),
                     ("tilewidth", 64), ("tileheight", 64), ("tilecount", len(TILES))):
            if ts.get(k) != v:
                problems.append("%s: %s must be %r" % (path, k, v))
        tiles = ts.get("tiles", [])
        got = [(t.get("id"), os.path.basename(t.get("image", ""))) for t in tiles]
        want = [(i, n + ".svg") for i, n in enumerate(TILES)]
        if got != want:
            problems.append("%s: tiles must be %s in this order" % (path, ", ".join("%d %s" % x for x in want)))
        if ids is None:
            ids = got
        elif got != ids:
            problems.append("%s: tile ids differ from w1.tsj" % path)
        for t in tiles:
            img = os.path.normpath(os.path.join(os.path.dirname(path), t.get("image", "")))
            if not os.path.isfile(img):
                problems.append("%s: tile %s image %s is missing" % (path, t.get("id"), t.get("image")))
            if t.get("imagewidth") != 64 or t.get("imageheight") != 64:
                problems.append("%s: tile %s must be 64 x 64" % (path, t.get("id")))
            name = os.path.basename(t.get("image", ""))
            if name.startswith("trapdoor_"):
                state = name[len("trapdoor_"):-len(".svg")]
                if t.get("properties") != [{"name": "trapdoorState", "type": "string", "value": state}]:
                    problems.append("%s: tile %s needs trapdoorState = %s" % (path, t.get("id"), state))


def main():
    problems = check_art.problems
    for rel, w, h in expected():
        p = os.path.join(ART, rel)
        if not os.path.isfile(p):
            problems.append("missing %s" % p)
        else:
            check_art.check_svg(p, w, h)
    known = {os.path.normpath(os.path.join(ART, rel)) for rel, _, _ in expected()}
    for top in ("elements", "tiles", "backgrounds", "ui"):
        for dirpath, _, files in os.walk(os.path.join(ART, top)):
            for name in files:
                p = os.path.normpath(os.path.join(dirpath, name))
                if name.endswith(".svg") and p not in known:
                    problems.append("%s: not a file the game loads" % p)
    check_tilesets(problems)
    if not os.path.isfile(os.path.join(ART, "tiles", "README.md")):
        problems.append("missing assets/art/tiles/README.md")
    for p in problems:
        print(p)
    print("%d world, element and interface files, %d problems" % (len(expected()), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
