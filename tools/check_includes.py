#!/usr/bin/env python3
"""Checks the include lines of the source tree against its layering.

A module is a folder right below a layer (engine/render, game/units; engine/platform/sdl for the
platform backends; app is one module). The check fails on
  - an include that points up the layers (engine < framework < game, merge < app; game and merge
    do not see each other),
  - an include that points up the engine's module order (MODULE_RANKS),
  - a circle of includes between modules of any layer,
  - a platform backend included from outside the engine's platform folder and the app,
  - SDL named outside the SDL backend.

  tools/check_includes.py [ROOT]          check, print every problem, exit 1 when there is one
  tools/check_includes.py --graph [ROOT]  print the module graph (include counts per edge)
"""

import re
import sys
from collections import defaultdict
from pathlib import Path

LAYER_RANKS = {"engine": 0, "framework": 1, "game": 2, "merge": 2, "app": 3}

# Bottom to top. A module includes modules of a lower rank; within a rank only without a circle.
MODULE_RANKS = {
    "engine/core": 0,
    "engine/time": 1,
    "engine/tween": 1,
    "engine/storage": 1,
    "engine/physics": 2,
    "engine/audio": 2,
    "engine/input": 2,
    "engine/render": 2,
    "engine/ui": 2,
    "engine/sdk": 2,
    "engine/runtime": 3,
    "engine/platform/headless": 4,
    "engine/platform/sdl": 4,
    "engine/platform/web": 4,
}

SDL_BACKEND = "engine/platform/sdl"
SOURCE_SUFFIXES = {".h", ".cpp"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SDL_NAME = re.compile(r"\bSDL_[A-Za-z]")


def module_of(path):
    parts = Path(path).parts
    if parts[0] not in LAYER_RANKS:
        return None
    if len(parts) <= 2:
        return parts[0]
    if parts[0] == "engine" and parts[1] == "platform" and len(parts) > 3:
        return "/".join(parts[:3])
    return "/".join(parts[:2])


def sources(root):
    for layer in LAYER_RANKS:
        for path in sorted((root / layer).rglob("*")):
            if path.suffix in SOURCE_SUFFIXES and path.is_file():
                yield path.relative_to(root).as_posix()


def code_of(line):
    return line.split("//", 1)[0]


def scan(root):
    """Returns the module edges {(from, to): count} and the problems found line by line."""
    edges = defaultdict(int)
    problems = []
    for file in sources(root):
        source_module = module_of(file)
        in_sdl_backend = file.startswith(SDL_BACKEND + "/")
        names_sdl = False  # reported once per file
        for number, line in enumerate((root / file).read_text(encoding="utf-8").splitlines(), 1):
            where = f"{file}:{number}"
            match = INCLUDE.match(line)
            if match and match.group(1) == "<":
                if match.group(2).startswith("SDL") and not in_sdl_backend:
                    problems.append(f"{where}: includes <{match.group(2)}> outside {SDL_BACKEND}")
                continue
            if not match:
                if not in_sdl_backend and not names_sdl and SDL_NAME.search(code_of(line)):
                    names_sdl = True
                    problems.append(f"{where}: names SDL outside {SDL_BACKEND}")
                continue
            target = match.group(2)
            target_module = module_of(target)
            if target_module is None or target_module == source_module:
                continue
            edges[(source_module, target_module)] += 1
            problems += check_edge(where, source_module, target_module)
    return edges, problems


def check_edge(where, source, target):
    source_layer, target_layer = source.split("/")[0], target.split("/")[0]
    if source_layer != target_layer:
        if LAYER_RANKS[target_layer] >= LAYER_RANKS[source_layer]:
            return [f"{where}: {source} includes {target}, which is not in a layer below"]
        if target.startswith("engine/platform/") and source_layer != "app":
            return [f"{where}: {source} includes the platform backend {target}; go through the engine's seams"]
        return []
    if source_layer != "engine":
        return []
    for module in (source, target):
        if module not in MODULE_RANKS:
            return [f"{where}: {module} has no place in the engine's module order (tools/check_includes.py)"]
    if MODULE_RANKS[target] > MODULE_RANKS[source]:
        return [f"{where}: {source} includes {target}, which stands above it"]
    return []


def find_circle(edges):
    graph = defaultdict(set)
    for source, target in edges:
        graph[source].add(target)
    state = {}  # 1 on the current path, 2 done

    def visit(node, path):
        state[node] = 1
        path.append(node)
        for nxt in sorted(graph[node]):
            if state.get(nxt) == 1:
                return path[path.index(nxt) :] + [nxt]
            if nxt not in state:
                found = visit(nxt, path)
                if found:
                    return found
        path.pop()
        state[node] = 2
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node, [])
            if found:
                return found
    return None


def main(argv):
    graph_only = "--graph" in argv
    args = [a for a in argv if a != "--graph"]
    root = Path(args[0] if args else Path(__file__).resolve().parent.parent)
    edges, problems = scan(root)
    if graph_only:
        for (source, target), count in sorted(edges.items()):
            print(f"{source} -> {target} ({count})")
        return 0
    circle = find_circle(edges)
    if circle:
        problems.append("circle of includes: " + " -> ".join(circle))
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
