#!/usr/bin/env python3
"""Maps the tests play, written as code (the checker's own test levels t1 and t2 are drawn by
hand in Tiled).

    python3 tools/levels/test_maps.py   # rewrites assets/levels/test/tall.tmj

tall: a map 40 tiles high whose spawn stands on a ledge at y = 24, far above the height where a
short map's character would be lost, and whose own floor is set at y = 14 (deathDepth): the
character runs off the ledge into the open shaft and is lost when it falls below 14.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tiled_map import LevelMap  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "levels", "test")


def tall():
    m = LevelMap(world=1, width=40, height=40)
    m.properties["deathDepth"] = 14.0
    m.ground(0, 12, top=24, bottom=20)
    m.ground(30, 39, top=3)
    m.spawn(3, 24)
    m.goal(35, 3)
    m.save(os.path.join(OUT, "tall.tmj"))


if __name__ == "__main__":
    tall()
