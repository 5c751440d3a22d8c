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
"""


def run(files, exceptions=""):
    with tempfile.TemporaryDirectory() as root:
        files = dict(files)
        files["game/README.md"] = RULE.replace("EXCEPTIONS", exceptions)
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

    def test_a_circle_inside_one_engine_folder_is_allowed(self):
        code, _ = run({**LAYERED, "engine/core/World.h": "#pragma once\n",
                       "engine/core/World.cpp": '#include "engine/core/World.h"\n#include "engine/core/Object.h"\n',
                       "engine/core/Object.cpp": '#include "engine/core/Object.h"\n#include "engine/core/World.h"\n'})
        self.assertEqual(code, 0)


if __name__ == "__main__":
    unittest.main()
