#!/usr/bin/env python3
"""Each case builds a small source tree and expects check_includes to find exactly its problem."""

import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import check_includes  # noqa: E402

CLEAN = {
    "engine/core/World.h": "#include <vector>\n",
    "engine/render/Camera.h": '#include "engine/core/World.h"\n',
    "engine/input/Input.h": "#include <vector>\n",
    "engine/runtime/Engine.h": '#include "engine/render/Camera.h"\n',
    "engine/platform/sdl/SdlBackend.cpp": '#include "engine/runtime/Engine.h"\n#include <SDL.h>\nSDL_Window* w;\n',
    "framework/ui/Panel.h": '#include "engine/render/Camera.h"\n',
    "game/units/Unit.h": '#include "framework/ui/Panel.h"\n',
    "game/combat/Scene.h": '#include "game/units/Unit.h"\n',
    "app/main.cpp": '#include "engine/platform/sdl/SdlBackend.h"\n#include "game/combat/Scene.h"\n',
}


def problems_of(extra):
    with tempfile.TemporaryDirectory() as root:
        for name, text in {**CLEAN, **extra}.items():
            path = Path(root) / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
        edges, problems = check_includes.scan(Path(root))
        circle = check_includes.find_circle(edges)
        return problems + (["circle: " + " -> ".join(circle)] if circle else [])


class CheckIncludesTest(unittest.TestCase):
    def test_a_clean_tree_passes(self):
        self.assertEqual(problems_of({}), [])

    def test_each_fault_is_found(self):
        cases = [
            ("a layer includes one above", {"engine/storage/Store.h": '#include "game/units/Unit.h"\n'}, "not in a layer below"),
            ("game and merge see each other", {"merge/grid/Grid.h": '#include "game/units/Unit.h"\n'}, "not in a layer below"),
            ("core includes a module above", {"engine/core/Log.h": '#include "engine/input/Input.h"\n'}, "stands above it"),
            ("a module of no rank", {"engine/extra/X.h": '#include "engine/core/World.h"\n'}, "no place"),
            ("a circle inside a layer", {"game/units/Unit.cpp": '#include "game/combat/Scene.h"\n'}, "circle"),
            ("the framework reaches a backend", {"framework/ui/Icons.cpp": '#include "engine/platform/sdl/SdlBackend.h"\n'}, "platform backend"),
            ("SDL included outside the backend", {"framework/ui/Icons.cpp": "#include <SDL_image.h>\n"}, "<SDL_image.h>"),
            ("an SDL type named outside the backend", {"engine/render/Picture.h": "struct SDL_Surface;\n"}, "names SDL"),
        ]
        for name, extra, expected in cases:
            with self.subTest(name):
                found = problems_of(extra)
                self.assertEqual(len(found), 1, found)
                self.assertIn(expected, found[0])

    def test_sdl_in_a_comment_is_no_fault(self):
        self.assertEqual(problems_of({"engine/render/Picture.h": "// SDL_Surface rows are padded\n"}), [])


if __name__ == "__main__":
    unittest.main()
