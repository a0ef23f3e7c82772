#!/usr/bin/env python3
"""Balance figures from an autoplay trace (tickforge --headless --autoplay --trace FILE).

For the designers tuning the sheets: the bot's win rate with a 95 % (Wilson) interval, rounds per match,
match length in game seconds, gears bought and units landed per side, and combat length. By arena, as
each match_start line says, and over all. --json prints the same figures for machines.
"""

import argparse
import json
import math
import sys
from collections import defaultdict


def wilson(wins, n, z=1.96):
    if n == 0:
        return (0.0, 0.0)
    p = wins / n
    centre = (p + z * z / (2 * n)) / (1 + z * z / n)
    half = z * math.sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n)
    return (max(0.0, centre - half), min(1.0, centre + half))


def matches(lines):
    match = None
    combat_start = None
    for line in lines:
        ev = line["ev"]
        if ev == "match_start":
            match = {"arena": line["arena"], "start": line["t"], "rounds": 0, "combat_seconds": 0.0,
                     "units": {"player": 0, "opponent": 0}, "bought": {"player": 0, "opponent": 0}}
        elif match is None:
            continue
        elif ev == "combat_start":
            combat_start = line["t"]
        elif ev == "combat_end":
            match["rounds"] += 1
            match["combat_seconds"] += line["t"] - combat_start
        elif ev == "unit_landed":
            match["units"][line["side"]] += 1
        elif ev == "gear_bought":
            match["bought"][line["side"]] += 1
        elif ev == "match_end":
            match["winner"] = line["winner"]
            match["seconds"] = line["t"] - match["start"]
            yield match
            match = None


def figures(played):
    n = len(played)
    wins = sum(m["winner"] == "player" for m in played)
    low, high = wilson(wins, n)
    mean = lambda key: sum(key(m) for m in played) / n if n else 0.0
    return {
        "matches": n,
        "player_win_rate": wins / n if n else 0.0,
        "player_win_rate_95": [low, high],
        "rounds_per_match": mean(lambda m: m["rounds"]),
        "match_seconds": mean(lambda m: m["seconds"]),
        "combat_seconds_per_round": sum(m["combat_seconds"] for m in played) / max(1, sum(m["rounds"] for m in played)),
        "units_per_match": {side: mean(lambda m, s=side: m["units"][s]) for side in ("player", "opponent")},
        "gears_bought_per_match": {side: mean(lambda m, s=side: m["bought"][s]) for side in ("player", "opponent")},
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("trace", help="the trace file, JSON lines")
    parser.add_argument("--json", action="store_true", help="print the figures as JSON")
    args = parser.parse_args()
    with open(args.trace, encoding="utf-8") as f:
        played = list(matches(json.loads(text) for text in f if text.strip()))
    by_arena = defaultdict(list)
    for m in played:
        by_arena[m["arena"]].append(m)
    report = {"all": figures(played), "by_arena": {str(a): figures(ms) for a, ms in sorted(by_arena.items())}}
    if args.json:
        json.dump(report, sys.stdout, indent=2)
        print()
        return
    for name, f in [("all arenas", report["all"])] + [(f"arena {a}", f) for a, f in report["by_arena"].items()]:
        low, high = f["player_win_rate_95"]
        print(f"{name}: {f['matches']} matches, the bot wins {f['player_win_rate']:.0%} (95 %: {low:.0%} to {high:.0%}), "
              f"{f['rounds_per_match']:.2f} rounds, {f['match_seconds']:.0f} s a match, "
              f"{f['combat_seconds_per_round']:.0f} s of combat a round, units {f['units_per_match']['player']:.0f} "
              f"(bot) vs {f['units_per_match']['opponent']:.0f}, gears bought {f['gears_bought_per_match']['player']:.1f} "
              f"vs {f['gears_bought_per_match']['opponent']:.1f}")


if __name__ == "__main__":
    main()
