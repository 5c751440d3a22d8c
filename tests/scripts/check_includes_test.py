#!/usr/bin/env python3
"""scripts/check-includes on small trees: what it lets through and what it names."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-includes")

RULE = """# The game

## Which folder may include which

| Folder | may include |
|---|---|
| `state` | — |
| `naval` | `state` |

## Cross-folder exceptions

| File | includes | because |
|---|---|---|
EXCEPTIONS

## Circles the engine still holds

| Files | because |
|---|---|
CIRCLES
"""


def run(files, exceptions="", known_circles=""):
    with tempfile.TemporaryDirectory() as root:
        files = dict(files)
        files["game/README.md"] = RULE.replace("EXCEPTIONS", exceptions).replace("CIRCLES", known_circles)
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(text)
        done = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)
        return done.returncode, done.stderr


LAYERED = {
    "engine/core/Object.h": "#pragma once\n",
    "game/state/Level.h": '#pragma once\n#include "engine/core/Object.h"\n',
    "game/state/Level.cpp": '#include "game/state/Level.h"\n',
    "game/naval/Health.h": "#pragma once\n",
    "game/naval/Health.cpp": '#include "game/naval/Health.h"\n#include "game/state/Level.h"\n',
}


class CheckIncludes(unittest.TestCase):
    def test_a_layered_tree_passes(self):
        self.assertEqual(run(LAYERED), (0, ""))

    def test_cases_that_fail_name_the_include(self):
        exception = "| `game/state/Level.cpp` | `game/naval/Health.h` | the level names the player's health |"
        cases = [
            ("an include against the table",
             {"game/state/Level.cpp": '#include "game/state/Level.h"\n#include "game/naval/Health.h"\n'}, "",
             "game/state/Level.cpp:2: game/state may not include game/naval"),
            ("the engine including the game",
             {"engine/core/Object.cpp": '#include "game/state/Level.h"\n'}, "",
             "the engine includes the game"),
            ("a folder the table does not know",
             {"game/menus/Menu.cpp": '#include "game/state/Level.h"\n'}, "",
             "game/menus is not in the table"),
            ("an exception nothing uses", {}, exception, "is no longer used"),
            # Allowed by the exception, yet the two files reach each other across folders.
            ("a circle across folders",
             {"game/state/Level.cpp": '#include "game/state/Level.h"\n#include "game/naval/Health.h"\n'}, exception,
             "files in a circle (header and source as one): game/naval/Health, game/state/Level"),
            ("a circle inside one game folder",
             {"game/naval/Radar.h": "#pragma once\n",
              "game/naval/Radar.cpp": '#include "game/naval/Radar.h"\n#include "game/naval/Blip.h"\n',
              "game/naval/Blip.h": "#pragma once\n",
              "game/naval/Blip.cpp": '#include "game/naval/Blip.h"\n#include "game/naval/Radar.h"\n'}, "",
             "files in a circle (header and source as one): game/naval/Blip, game/naval/Radar"),
            ("engine folders in a circle",
             {"engine/math/Vector.h": '#include "engine/core/Object.h"\n',
              "engine/core/Object.cpp": '#include "engine/math/Vector.h"\n'}, "",
             "engine folders in a circle: engine/core -> engine/math"),
        ]
        for name, changes, exceptions, expected in cases:
            with self.subTest(name):
                code, errors = run({**LAYERED, **changes}, exceptions)
                self.assertEqual(code, 1)
                self.assertIn(expected, errors)

    def test_the_engine_circles_the_table_names_and_only_those(self):
        listed = "| `engine/core/Object`, `engine/core/World` | the object model |"
        cases = [
            ("the listed circle", {}, listed, 0, ""),
            ("a circle the table does not name", {}, "", 1,
             "files in a circle (header and source as one): engine/core/Object, engine/core/World"),
            ("a circle grown past its row", {"engine/core/Scene.h": '#pragma once\n#include "engine/core/World.h"\n',
                                             "engine/core/Object.h": '#pragma once\n#include "engine/core/Scene.h"\n'},
             listed, 1, "engine/core/Object, engine/core/Scene, engine/core/World\n"),
            ("a row whose circle is gone", {"engine/core/Object.cpp": '#include "engine/core/Object.h"\n'}, listed, 1,
             "the engine circle engine/core/Object, engine/core/World no longer holds as listed"),
        ]
        circle = {"engine/core/World.h": "#pragma once\n",
                  "engine/core/World.cpp": '#include "engine/core/World.h"\n#include "engine/core/Object.h"\n',
                  "engine/core/Object.cpp": '#include "engine/core/Object.h"\n#include "engine/core/World.h"\n'}
        for name, changes, known, expected_code, expected in cases:
            with self.subTest(name):
                code, errors = run({**LAYERED, **circle, **changes}, known_circles=known)
                self.assertEqual(code, expected_code, errors)
                self.assertIn(expected, errors)


if __name__ == "__main__":
    unittest.main()
