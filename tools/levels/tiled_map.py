"""Builds Tiled 1.8 JSON maps (.tmj) for Pebbletreks from Python, in game coordinates.

Game coordinates: one tile is one unit, x grows right, y grows up, row 0 is the bottom row of
the map. The script writes maps the Tiled editor opens and edits as usual; the loader converts
back to game coordinates.

    from tiled_map import LevelMap
    m = LevelMap(world=1, width=60, height=16)
    m.ground(0, 59, top=3)            # solid ground, columns 0..59, surface at y = 3
    m.wall(59, 59, 3, 12)             # a wall column
    m.spawn(2, 3); m.goal(55, 3)      # both stand on the surface y = 3
    m.obj("Coin", 10, 4.5, 0.5, 0.5)
    m.obj("Spike", 20, 3, 1, 0.5, mode="hard")  # only in hard mode
    m.save("assets/levels/w1/r1l1.tmj")
"""

import json
import os

TILE = 64
# Tile ids of assets/tilesets/w<N>.tsj (see assets/art/tiles/README.md), +1 for the first gid.
TOP, FILL, TOP_LEFT, TOP_RIGHT, LEFT, RIGHT, WALL, PLATFORM, TRAP_CLOSED, TRAP_OPEN = range(10)


class _Grid:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.solid = set()   # (x, y) of ground cells, auto-tiled on save
        self.fixed = {}      # (x, y) -> tile id placed as is (walls, platforms, trapdoors)

    def data(self):
        cells = [0] * (self.width * self.height)
        for (x, y), tile in self.fixed.items():
            cells[self._index(x, y)] = tile + 1
        for (x, y) in self.solid:
            cells[self._index(x, y)] = self._ground_tile(x, y) + 1
        return cells

    def _index(self, x, y):
        return (self.height - 1 - y) * self.width + x

    def _ground_tile(self, x, y):
        up = (x, y + 1) in self.solid
        left = (x - 1, y) in self.solid or x == 0
        right = (x + 1, y) in self.solid or x == self.width - 1
        if up:
            if not left:
                return LEFT
            if not right:
                return RIGHT
            return FILL
        if not left and right:
            return TOP_LEFT
        if not right and left:
            return TOP_RIGHT
        return TOP

    def empty(self):
        return not self.solid and not self.fixed


class LevelMap:
    def __init__(self, world, width, height):
        self.world, self.width, self.height = world, width, height
        self.layers = {"both": _Grid(width, height), "easy": _Grid(width, height),
                       "hard": _Grid(width, height)}
        self.trapdoors = _Grid(width, height)
        self.objects = {"both": [], "easy": [], "hard": []}
        self.next_id = 1
        # The map's own settings (Map > Map Properties), e.g. {"deathHeight": 30.0}.
        self.properties = {}

    # ---- tiles (inclusive ranges)
    def ground(self, x0, x1, top, bottom=0, mode="both"):
        """Solid ground in columns x0..x1 from row `bottom` up to the surface y = top."""
        for x in range(x0, x1 + 1):
            for y in range(bottom, top):
                self._set_solid(mode, x, y)

    def wall(self, x0, x1, y0, y1, mode="both"):
        """Brick wall cells x0..x1, rows y0..y1-1."""
        for x in range(x0, x1 + 1):
            for y in range(y0, y1):
                self._check(x, y)
                self.layers[mode].fixed[(x, y)] = WALL

    def platform(self, x0, x1, y, mode="both"):
        """A ledge row whose top is at y + 1."""
        for x in range(x0, x1 + 1):
            self._check(x, y)
            self.layers[mode].fixed[(x, y)] = PLATFORM

    def trapdoor(self, x0, x1, y):
        """Trapdoor floor cells in row y (their top at y + 1); a tap while standing on them opens
        them all for a moment."""
        for x in range(x0, x1 + 1):
            self._check(x, y)
            self.trapdoors.fixed[(x, y)] = TRAP_CLOSED

    def clear(self, x0, x1, y0, y1, mode="both"):
        for x in range(x0, x1 + 1):
            for y in range(y0, y1):
                self.layers[mode].solid.discard((x, y))
                self.layers[mode].fixed.pop((x, y), None)

    def _set_solid(self, mode, x, y):
        self._check(x, y)
        self.layers[mode].solid.add((x, y))

    def _check(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise ValueError(f"cell ({x}, {y}) outside a {self.width} x {self.height} map")

    # ---- objects (x, y = bottom-left corner in tiles; w, h in tiles)
    def obj(self, kind, x, y, w=1.0, h=1.0, props=None, mode="both", rotation=0, name="",
            polyline=None):
        o = {"id": self._id(), "name": name, "type": kind, "rotation": rotation, "visible": True,
             "x": x * TILE, "y": (self.height - y - h) * TILE, "width": w * TILE,
             "height": h * TILE}
        if polyline is not None:
            # Points relative to the object's position, in tiles, y up.
            o["polyline"] = [{"x": px * TILE, "y": -py * TILE} for px, py in polyline]
            o["width"] = o["height"] = 0
            o["y"] = (self.height - y) * TILE
        if props:
            o["properties"] = [_property(k, v) for k, v in props.items()]
        self.objects[mode].append(o)
        return o["id"]

    def point(self, kind, x, y, props=None, mode="both", name=""):
        o = {"id": self._id(), "name": name, "type": kind, "rotation": 0, "visible": True,
             "x": x * TILE, "y": (self.height - y) * TILE, "width": 0, "height": 0,
             "point": True}
        if props:
            o["properties"] = [_property(k, v) for k, v in props.items()]
        self.objects[mode].append(o)
        return o["id"]

    def spawn(self, x, y):
        """The character's start, standing on the surface y."""
        return self.point("Spawn", x, y + 0.5, name="Spawn")

    def goal(self, x, y):
        """The goal cup (2 x 2 tiles) standing on the surface y, its left edge at x."""
        return self.obj("Goal", x, y, 2, 2, name="Goal")

    def coin(self, x, y, value=1, mode="both"):
        props = {"value": value} if value != 1 else None
        return self.obj("Coin", x - 0.25, y - 0.25, 0.5, 0.5, props, mode)

    def coins(self, x0, x1, y, step=1.0, mode="both"):
        x = x0
        while x <= x1 + 1e-6:
            self.coin(x, y, mode=mode)
            x += step

    def _id(self):
        self.next_id += 1
        return self.next_id - 1

    # ---- output
    def save(self, path):
        layers = []
        layer_id = 1

        def tile_layer(name, grid, props=None):
            nonlocal layer_id
            layer = {"id": layer_id, "name": name, "type": "tilelayer", "x": 0, "y": 0,
                     "width": self.width, "height": self.height, "opacity": 1, "visible": True,
                     "data": grid.data()}
            if props:
                layer["properties"] = props
            layer_id += 1
            layers.append(layer)

        def object_layer(name, objects, props=None):
            nonlocal layer_id
            layer = {"id": layer_id, "name": name, "type": "objectgroup", "draworder": "topdown",
                     "x": 0, "y": 0, "opacity": 1, "visible": True, "objects": objects}
            if props:
                layer["properties"] = props
            layer_id += 1
            layers.append(layer)

        tile_layer("Ground", self.layers["both"])
        if not self.layers["easy"].empty():
            tile_layer("onlyEasyGround", self.layers["easy"], [_property("mode", "easy")])
        if not self.layers["hard"].empty():
            tile_layer("onlyHardGround", self.layers["hard"], [_property("mode", "hard")])
        if not self.trapdoors.empty():
            tile_layer("Trapdoor", self.trapdoors, [_property("trapdoor", True)])
        boundaries = [
            {"id": self._id(), "name": "", "type": "CameraBoundaryLeft", "rotation": 0,
             "visible": True, "x": 0, "y": 0, "width": TILE, "height": self.height * TILE},
            {"id": self._id(), "name": "", "type": "CameraBoundaryRight", "rotation": 0,
             "visible": True, "x": (self.width - 1) * TILE, "y": 0, "width": TILE,
             "height": self.height * TILE},
        ]
        object_layer("Objects", boundaries + self.objects["both"])
        if self.objects["easy"]:
            object_layer("onlyEasyObjects", self.objects["easy"], [_property("mode", "easy")])
        if self.objects["hard"]:
            object_layer("onlyHardObjects", self.objects["hard"], [_property("mode", "hard")])
        tileset = os.path.relpath(
            os.path.join(os.path.dirname(__file__), "..", "..", "assets", "tilesets",
                         f"w{self.world}.tsj"), os.path.dirname(os.path.abspath(path)))
        doc = {"compressionlevel": -1, "height": self.height, "width": self.width,
               "infinite": False, "layers": layers, "nextlayerid": layer_id,
               "nextobjectid": self.next_id, "orientation": "orthogonal",
               "renderorder": "right-down", "tiledversion": "1.8.2", "tileheight": TILE,
               "tilewidth": TILE, "type": "map", "version": "1.8",
               "tilesets": [{"firstgid": 1, "source": tileset.replace(os.sep, "/")}]}
        if self.properties:
            doc["properties"] = [_property(k, v) for k, v in sorted(self.properties.items())]
        os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
        with open(path, "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")


def _property(name, value):
    if isinstance(value, bool):
        kind = "bool"
    elif isinstance(value, int):
        kind = "int"
    elif isinstance(value, float):
        kind = "float"
    else:
        kind = "string"
    return {"name": name, "type": kind, "value": value}


# ---- small additions for placing objects by their centre and for decoration art

def centered(level, kind, cx, cy, w=1.0, h=1.0, rotation=0, props=None, mode="both", name=""):
    """A rectangle object whose centre is (cx, cy) in game coordinates, turned `rotation` degrees
    clockwise as Tiled shows it (Tiled turns a rectangle about its top-left corner)."""
    import math
    a = math.radians(-rotation)
    ox, oy = w / 2, -h / 2
    rx, ry = ox * math.cos(a) - oy * math.sin(a), ox * math.sin(a) + oy * math.cos(a)
    left, top = cx - rx, cy - ry
    oid = level.obj(kind, left, top - h, w, h, props, mode, rotation=rotation, name=name)
    return oid


def decoration(level, x, y, sprite, w=1.0, h=1.0, mode="both", sorting_order=0,
               random_sprite=False):
    """A Decoration standing on y, its sprite ("art/elements/decor/w2/crystal_0.svg") written as
    a file property the way the Tiled editor writes one."""
    props = {"sprite": sprite}
    if sorting_order:
        props["sortingOrder"] = sorting_order
    if random_sprite:
        props["randomSprite"] = True
    oid = level.obj("Decoration", x, y, w, h, props, mode)
    for o in level.objects[mode]:
        if o["id"] == oid:
            for p in o["properties"]:
                if p["name"] == "sprite":
                    p["type"] = "file"
    return oid


def object_property(level, oid, name, target_id, mode="both"):
    """Gives object `oid` a property of Tiled's object type pointing at object `target_id`."""
    for o in level.objects[mode]:
        if o["id"] == oid:
            o.setdefault("properties", []).append(
                {"name": name, "type": "object", "value": target_id})


def polygon(level, kind, x, y, points, props=None, mode="both", name=""):
    """A closed polygon object at (x, y); points relative to it in tiles, y up."""
    oid = level.obj(kind, x, y, 0, 0, props, mode, name=name, polyline=points)
    for o in level.objects[mode]:
        if o["id"] == oid:
            o["polygon"] = o.pop("polyline")
    return oid
