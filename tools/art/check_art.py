#!/usr/bin/env python3
"""Checks the art under assets/art against the house rules in assets/art/STYLE.md.

    python3 tools/art/check_art.py

- every SVG parses as XML, has width/height equal to its viewBox, and uses only elements and
  attributes the game's SVG reader draws (no text, filters, masks, clip-paths, style sheets,
  images or <use>);
- every url(#id) points at a gradient defined in the same file;
- the player layout is complete (tools/art/check_world_art.py checks the world, element and
  interface layout): skins.json / tags.json / trails.json list folders that hold
  every frame, death piece and particle, at the right canvas size.
Exits 1 and prints each problem when something is off.
"""
import json
import os
import re
import sys
import xml.etree.ElementTree as ET

NS = "{http://www.w3.org/2000/svg}"
ALLOWED = {"svg", "g", "defs", "path", "rect", "circle", "ellipse", "line", "polyline", "polygon",
           "linearGradient", "radialGradient", "stop"}
FORBIDDEN_ATTR = {"style", "filter", "mask", "clip-path", "href", "{http://www.w3.org/1999/xlink}href"}
FRAMES, DEATHS, PARTICLES = 14, 4, 3

problems = []


def check_svg(path, size, height=None):
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        problems.append("%s: not XML (%s)" % (path, e))
        return
    if root.tag != NS + "svg":
        problems.append("%s: root is not <svg>" % path)
        return
    height = size if height is None else height
    want = "0 0 %d %d" % (size, height)
    if root.get("viewBox") != want or root.get("width") != str(size) or root.get("height") != str(height):
        problems.append("%s: canvas must be width=%d height=%d, viewBox \"%s\"" % (path, size, height, want))
    ids = set()
    refs = set()
    for el in root.iter():
        tag = el.tag.replace(NS, "")
        if tag not in ALLOWED:
            problems.append("%s: <%s> is not drawn by the game's SVG reader" % (path, tag))
        for k, v in el.attrib.items():
            if k in FORBIDDEN_ATTR:
                problems.append("%s: attribute %s is not allowed" % (path, k))
            refs.update(re.findall(r"url\(#([^)]+)\)", v))
        if el.get("id"):
            ids.add(el.get("id"))
    for r in refs - ids:
        problems.append("%s: url(#%s) has no definition" % (path, r))


def names(path, free_places=False):
    """The folder names a list file holds; with free_places, null entries (places kept free, as
    in a skins.json) are allowed and left out, but the first entry, the default, must be a name."""
    try:
        with open(path, encoding="utf-8") as fh:
            data = json.load(fh)
    except (OSError, ValueError) as e:
        problems.append("%s: %s" % (path, e))
        return []
    def ok(x):
        return (isinstance(x, str) and x) or (free_places and x is None)
    if not isinstance(data, list) or not data or data[0] is None or not all(ok(x) for x in data):
        problems.append("%s: must be a non-empty JSON array of folder names" % path)
        return []
    return [x for x in data if x is not None]


def need(path, size):
    if not os.path.isfile(path):
        problems.append("missing %s" % path)
    else:
        check_svg(path, size)


def main():
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art"))
    player = os.path.join(root, "player")
    for base in ("runner", "dasher", "icer", "slider"):
        skins = names(os.path.join(player, base, "skins.json"), free_places=True)
        if len(skins) < 2:
            problems.append("%s: needs at least two skins" % base)
        for skin in skins:
            for n in range(FRAMES):
                need(os.path.join(player, base, skin, "frame_%d.svg" % n), 128)
            for k in range(DEATHS):
                need(os.path.join(player, base, skin, "death_%d.svg" % k), 32)
    for tag in names(os.path.join(player, "tags", "tags.json")):
        for n in range(FRAMES):
            need(os.path.join(player, "tags", tag, "frame_%d.svg" % n), 64)
    for trail in names(os.path.join(player, "trails", "trails.json")):
        for k in range(PARTICLES):
            need(os.path.join(player, "trails", trail, "particle_%d.svg" % k), 16)
    # anything else under assets/art must at least be a well-formed SVG the reader can draw
    checked = 0
    for dirpath, _, files in os.walk(root):
        for name in files:
            if name.endswith(".svg"):
                checked += 1
                p = os.path.join(dirpath, name)
                if not p.startswith(player):
                    root_el = ET.parse(p).getroot()
                    vb = (root_el.get("viewBox") or "0 0 0 0").split()
                    check_svg(p, int(float(vb[2])), int(float(vb[3])))
    for p in problems:
        print(p)
    print("%d SVG files, %d problems" % (checked, len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
