#!/usr/bin/env python3
"""Writes the level tables data/GradeSet.csv, data/RewardSet.csv and data/GradeSetHell.csv.

Run by hand from the repository root after changing the difficulty curve or
the layer templates:  python3 tools/gen_level_tables.py
The tables are committed; the build never runs this script. The hell stages
aim their gaps, so the script reads the templates' gap patterns from
scenes/LayerLayout.cpp (the one place they are written down).
"""
import math
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parent.parent
HEADER = "id,manual,degree1,degree2,degree3,degree4,degree5,degree6,degree7,degree8,degree9,degree10,type,color,boost"
HELL_HEADER = "id,name,desc,manual,type,color,boost"
SLOT_DEGREES = 30

# Share of each tier (1 to 6) at anchor levels; levels between blend linearly.
TIER_MIX = [
    (0, [0.75, 0.25, 0, 0, 0, 0]),
    (9, [0.45, 0.45, 0.10, 0, 0, 0]),
    (20, [0.20, 0.40, 0.30, 0.10, 0, 0]),
    (35, [0.10, 0.30, 0.35, 0.20, 0.05, 0]),
    (50, [0.06, 0.20, 0.34, 0.28, 0.12, 0]),
    (100, [0.05, 0.15, 0.30, 0.30, 0.15, 0.05]),
    (200, [0.04, 0.10, 0.25, 0.30, 0.20, 0.11]),
    (299, [0.04, 0.06, 0.20, 0.30, 0.25, 0.15]),
]
# Layers from the table (the game adds more hard layers above level 50 by itself).
LENGTH = [(0, 8), (9, 12), (20, 15), (50, 22), (150, 25), (299, 28)]


def blend(anchors, level):
    for (l0, v0), (l1, v1) in zip(anchors, anchors[1:]):
        if l0 <= level <= l1:
            t = (level - l0) / (l1 - l0)
            if isinstance(v0, list):
                return [a + (b - a) * t for a, b in zip(v0, v1)]
            return v0 + (v1 - v0) * t
    return anchors[-1][1]


def split(total, shares):
    """Whole layer counts for the shares, largest remainders first."""
    raw = [total * s / sum(shares) for s in shares]
    counts = [math.floor(r) for r in raw]
    order = sorted(range(len(raw)), key=lambda i: (counts[i] - raw[i], i))
    for i in order[: total - sum(counts)]:
        counts[i] += 1
    return counts


def level_type(level):
    # A boss level closes every block of ten, a reward level sits in its middle.
    if level >= 9 and level % 10 == 9:
        return 1
    if level >= 14 and level % 10 == 4:
        return 2
    return 0


def grade_row(level):
    kind = level_type(level)
    total = round(blend(LENGTH, level))
    mix = blend(TIER_MIX, level)
    if kind == 1:
        # Boss: two more layers, leaning towards the harder tiers it already has.
        total += 2
        mix = [m * w for m, w in zip(mix, [0.7, 1, 1.2, 1.3, 1.4, 1.5])]
    elif kind == 2:
        # Reward: hazards end it as a win, so it is long and hazard-rich.
        total += 4
    elif level % 10 == 0 and level > 0:
        # The level after a boss eases off.
        total -= 1
    counts = split(total, mix)
    if counts[0] == 0:
        # Every level opens on an easy layer.
        big = max(range(6), key=lambda i: counts[i])
        counts[big] -= 1
        counts[0] = 1
    cooldown = 1 if level >= 100 and kind == 0 else 0
    color = {0: 0, 1: 9, 2: 3}[kind]
    if level < 12:
        boosts = 0
    elif level < 60:
        boosts = 1 if level % 3 == 0 or kind == 2 else 0
    else:
        boosts = 1 + (kind != 0)
    return [str(level + 1), ""] + [str(c) for c in counts] + [str(cooldown), "0", "0", "0", str(kind), str(color),
                                                              f"0#0#{boosts}"]


def reward_row(row):
    level = row - 1
    total = 14 + round(12 * min(1, level / 200))
    mix = blend(TIER_MIX, min(299, level + 30))
    counts = split(total, mix)
    counts[0] = max(1, counts[0])
    return [str(row), ""] + [str(c) for c in counts] + ["0", "0", "0", "0", "2", str(1 + level % 9), "0#0#2"]


def layouts():
    text = (ROOT / "scenes/LayerLayout.cpp").read_text()
    tiers_block = text[text.index("tiers = {"):text.index("};", text.index("tiers = {"))]
    tiers = [re.findall(r'LayerLayout\("([._X]+)"\)', group) for group in re.findall(r"\{(LayerLayout.*?)\}", tiers_block,
                                                                                    re.S)]
    assert len(tiers) == 6, "expected six tiers of layer patterns"
    return tiers


# Hell stages: (name, description, layers, tier weights 4/5/6, gap path, boss theme).
HELL = [
    ("Ember Stair", "A gentle spiral into the fire", 20, (5, 3, 1), ("spiral", 40), False),
    ("Zigzag Pit", "The gap swings from side to side", 22, (4, 4, 1), ("zigzag", 150), False),
    ("Triple Drop", "Fall through three at once", 24, (3, 4, 2), ("chute", 3), False),
    ("Backspin", "The stair winds the other way", 24, (3, 4, 2), ("spiral", -35), False),
    ("Red Teeth", "Hazards close in on every gap", 26, (2, 4, 3), ("walk", 7), True),
    ("Cinder Coil", "A tight coil of narrow gaps", 26, (2, 4, 3), ("spiral", 25), False),
    ("Pendulum", "Left then right then left again", 28, (2, 4, 4), ("zigzag", 120), False),
    ("Long Chute", "Four layers line up then turn", 28, (2, 3, 4), ("chute", 4), False),
    ("Furnace", "Hot pieces everywhere you land", 30, (1, 4, 5), ("walk", 11), True),
    ("Wide Swing", "Half turns between every layer", 30, (1, 4, 5), ("zigzag", 180), False),
    ("Corkscrew", "Quick turns all the way down", 32, (1, 3, 5), ("spiral", 55), False),
    ("Ash Fall", "No rest between the drops", 32, (1, 3, 6), ("chute", 2), False),
    ("Lava Lattice", "The path hides behind the column", 34, (1, 3, 6), ("walk", 17), False),
    ("Devil's Ladder", "Rungs of fire and narrow gaps", 34, (0, 3, 6), ("zigzag", 135), True),
    ("Black Spiral", "The stair tightens as you fall", 36, (0, 3, 7), ("tightening", 60), False),
    ("Brimstone", "Hazards on both sides of every gap", 36, (0, 2, 7), ("walk", 23), False),
    ("Maelstrom", "Spin fast or burn", 38, (0, 2, 8), ("spiral", -65), False),
    ("Hellgate", "The last gate before the deep", 40, (0, 2, 8), ("chute", 3), True),
    ("Abyss", "The deepest stage of all", 40, (0, 1, 9), ("walk", 29), True),
]


def gap_path(kind, value, count):
    """World angle of the gap for each layer of a stage."""
    if kind == "spiral":
        return [(value * i) % 360 for i in range(count)]
    if kind == "tightening":
        out, angle = [], 0
        for i in range(count):
            out.append(angle % 360)
            angle += max(20, value - i * 2)
        return out
    if kind == "zigzag":
        return [(value if i % 2 else 0) for i in range(count)]
    if kind == "chute":
        return [((i // value) * 130) % 360 for i in range(count)]
    # A fixed walk: steps drawn from a small linear congruence, the same every run.
    out, angle, state = [], 0, value
    for _ in range(count):
        out.append(angle % 360)
        state = (state * 37 + 11) % 101
        angle += 60 + state % 150
    return out


def hell_row(stage, plan, tiers):
    name, desc, count, weights, (kind, value), boss = plan
    path = gap_path(kind, value, count)
    entries = []
    pick = 0
    # Tiers in a repeating order set by the weights, easiest first in each round.
    order = [4] * weights[0] + [5] * weights[1] + [6] * weights[2]
    for i in range(count):
        # The first two layers are a warm-up.
        tier = 3 if i < 2 else order[(i - 2) % len(order)]
        templates = tiers[tier - 1]
        index = (pick * 7 + stage) % len(templates)
        pick += 1
        gap = templates[index].index("_")
        angle = (path[i] - gap * SLOT_DEGREES) % 360
        entries.append(f"{tier}:{index}:{angle}")
    theme = 1 + (stage - 1) % 15
    return [str(stage), name, desc, "#".join(entries), "1" if boss else "0", str(theme), "0#0#1"]


def write(path, header, rows):
    cells = header.count(",") + 1
    for r in rows:
        assert len(r) == cells and not any("," in c for c in r), r
    (ROOT / path).write_text(header + "\n" + "".join(",".join(r) + "\n" for r in rows))


def main():
    tiers = layouts()
    write("data/GradeSet.csv", HEADER, [grade_row(level) for level in range(300)])
    write("data/RewardSet.csv", HEADER, [reward_row(row) for row in range(1, 301)])
    write("data/GradeSetHell.csv", HELL_HEADER, [hell_row(i + 1, s, tiers) for i, s in enumerate(HELL)])


if __name__ == "__main__":
    main()
