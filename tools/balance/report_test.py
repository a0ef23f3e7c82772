#!/usr/bin/env python3
"""The balance report's own reading: traces into matches, winning boards, fresh saves' climbs, verdicts."""

import importlib.machinery
import importlib.util
import json
import tempfile
import unittest
from pathlib import Path

loader = importlib.machinery.SourceFileLoader("report", str(Path(__file__).resolve().parent / "report"))
spec = importlib.util.spec_from_loader("report", loader)
report = importlib.util.module_from_spec(spec)
loader.exec_module(report)


def match(arena, winner, landed, start=0.0, end=240.0):
    lines = [{"t": start, "ev": "match_start", "arena": arena}]
    lines += [{"t": start + 1, "ev": "unit_landed", "side": side, "id": unit} for side, unit in landed]
    lines.append({"t": end, "ev": "match_end", "winner": winner})
    return lines


def played(*matches):
    with tempfile.TemporaryDirectory() as folder:
        path = Path(folder) / "trace.jsonl"
        lines = [{"t": 0.0, "ev": "rank_change"}] + [line for m in matches for line in m]
        path.write_text("".join(json.dumps(line) + "\n" for line in lines), encoding="utf-8")
        return report.read_trace(path)


class ReportTest(unittest.TestCase):
    def test_only_the_winners_units_count_for_the_winning_board(self):
        runs = [{"arena": 2, "played": played(
            match(2, "player", [("player", "soldier"), ("player", "soldier"), ("opponent", "knight"),
                                 ("opponent", "giant")]),
            match(2, "opponent", [("player", "soldier"), ("opponent", "knight"), ("opponent", "archer")],
                  start=300, end=480))}]
        self.assertEqual([m["seconds"] for m in runs[0]["played"]], [240, 180])
        self.assertEqual(report.winning_units(runs), {2: {"soldier": 0.5, "knight": 0.5, "archer": 0.5}})

    def test_a_climb_leaves_the_first_arena_with_its_last_needed_win(self):
        # Three wins are needed; losses in between do not count against them.
        climbed = played(match(0, "player", []), match(0, "opponent", []), match(0, "player", []),
                         match(0, "player", []), match(1, "opponent", []))
        stuck = played(match(0, "opponent", []), match(0, "player", []))
        figures = report.climb_figures([climbed, stuck], first_arena_wins=3)
        self.assertEqual(figures["reached"], [4, None])
        self.assertEqual((figures["wins"], figures["matches"]), (4, 6))

    def test_verdicts(self):
        cases = [(62, 55, 69, "fair"), (55, 48, 62, "fair"), (54.9, 48, 62, "too small"),
                 (70.1, 63, 76, "a wall"), (60, 44, 75, "unsure"), (68, 58, 81, "unsure")]
        for rate, low, high, expected in cases:
            with self.subTest(rate=rate, low=low, high=high):
                self.assertEqual(report.verdict({"rate": rate, "low": low, "high": high}), expected)


if __name__ == "__main__":
    unittest.main()
