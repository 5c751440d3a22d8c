/*
 * Turns the command line into the Options that main acts on, and holds the usage text. One pass
 * from left to right lets each option write its own field, and the rules about options that
 * exclude or need each other wait until the pass is over, since options may come in any order. The
 * first problem found is printed on stderr and ends the parse with false, which main turns into
 * exit code 2.
 */
#include "app/Options.h"

#include <charconv>
#include <iostream>
#include <string_view>

namespace naval {

// The stream is the caller's choice: main sends the text to stdout for --help, and ParseOptions
// sends it to stderr after an unknown option. The defaults and ranges in the text are written by
// hand, so a change to the ship range here or to the default of levels in Options.h has to be
// repeated in it.
void PrintUsage(std::ostream& out) {
  out << "usage: naval [--version] [--verbose] [--headless] [--scene NAME] [--frames N] [--data-dir DIR] [--screenshot FILE]\n"
         "             [--settings FILE] [--width W] [--height H] [--fullscreen | --windowed] [--no-vsync]\n"
         "             [--quality low|medium|high]   shadows, sea detail and foam (settings file: graphics.quality)\n"
         "       naval --check-assets   check every scene and template file; exits 1 listing the problems\n"
         "       naval --watch [--scene NAME] [window choices]   for level designers: edits to the files under\n"
         "             assets/scenes and assets/prefabs show at the next restart of the level (or load of the\n"
         "             scene); a file with problems is listed on screen and the game plays its last good version\n"
         "       naval --demo [--headless] [--levels N]   watch a demo pilot play the first levels\n"
         "             (N levels won, 3 by default; 0 plays the first chapter over and over until stopped)\n"
         "       naval --headless --bot LEVEL [--ship N]   the level bot plays LEVEL: all, training, MODE:LEVEL or\n"
         "             MODE:DIFFICULTY:LEVEL (difficulty 0 easy, 1 medium, 2 hard) or shore (ShoreAssault);\n"
         "             exits 1 if it loses one; --person SEED plays with a person's hand: a quarter\n"
         "             second to react and 5 degrees of aim noise, drawn from SEED; --ship N sails ship N\n"
         "             of the ship selection (1 to 5, 1 by default)\n"
         "             --bake-surfaces DIR also writes the walkable surfaces the levels bake there, to be\n"
         "             kept in assets/navmeshes (tools/bake-walkable-surfaces)\n"
         "       naval --bot LEVEL [--ship N] [window choices]   watch the level bot play in the window, at\n"
         "             normal speed with the HUD; the window closes a few seconds after the last level ends\n"
         "       naval --record FILE [any run]   write the play to FILE (--seed N sets the random seed)\n"
         "       naval --replay FILE [--headless] [--speed K]   play FILE back, K frames per drawn frame;\n"
         "             exits 0 when every state hash matched, 1 naming the first frame that differs,\n"
         "             2 for a file that cannot be played\n"
         "Without --headless the scene runs in a window (window settings from FILE, default\n"
         "~/.config/naval/settings.json); with no display it says so and runs headless.\n"
         "--screenshot writes the last frame as PNG and needs no display.\n"
         "The terminal shows warnings, errors and results; every line of play goes to naval.log next to the\n"
         "saved progress, and --verbose shows those lines on the terminal too.\n";
}

// Fields whose option is absent keep what the caller put in them, so `out` should arrive with its
// defaults. An option given twice keeps its last value. After false, `out` may be partly filled.
// --help does not end the pass, so a mistake after it still fails.
bool ParseOptions(int argc, char** argv, Options& out) {
  // argv[0] is the program's name, so the options start at 1.
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // Takes the next argument as it stands, even one that begins with dashes, and moves the loop's
    // `i` past it so that it is not read as an option itself. `arg` still views the option's own
    // name afterwards, which is why the messages can print it.
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) {
        std::cerr << "naval: " << arg << " needs a value\n";
        return false;
      }
      into = argv[++i];
      return true;
    };
    auto pixels = [&](int& into) {
      std::string n;
      if (!value(n)) return false;
      // from_chars stops at the first character that does not fit and still reports success, so
      // the end pointer is checked too: "800px" yields 800 with `p` at the "p" and is refused. An
      // empty text fails through `ec`.
      auto [p, ec] = std::from_chars(n.data(), n.data() + n.size(), into);
      if (ec != std::errc() || p != n.data() + n.size() || into < 64 || into > 16384) {
        std::cerr << "naval: " << arg << " wants a whole number of pixels from 64 to 16384, got " << n << "\n";
        return false;
      }
      return true;
    };
    if (arg == "--headless") {
      out.headless = true;
    } else if (arg == "--check-assets") {
      out.checkAssets = true;
    } else if (arg == "--watch") {
      out.watch = true;
    } else if (arg == "--demo") {
      out.demo = true;
    } else if (arg == "--bot") {
      if (!value(out.bot)) return false;
    } else if (arg == "--ship") {
      std::string n;
      if (!value(n)) return false;
      auto [p, ec] = std::from_chars(n.data(), n.data() + n.size(), out.ship);
      if (ec != std::errc() || p != n.data() + n.size() || out.ship < 1 || out.ship > 5) {
        std::cerr << "naval: --ship wants a ship of the ship selection, 1 to 5, got " << n << "\n";
        return false;
      }
      // Tells an explicit "--ship 1" from the default 1, which the check for --bot below relies
      // on.
      out.shipGiven = true;
    } else if (arg == "--bake-surfaces") {
      if (!value(out.bakeSurfaces)) return false;
    } else if (arg == "--verbose") {
      out.verbose = true;
    } else if (arg == "--help" || arg == "-h") {
      out.help = true;
    } else if (arg == "--version") {
      out.version = true;
    } else if (arg == "--scene") {
      if (!value(out.scene)) return false;
      // An empty scene name means "not given" to main, which would then open another scene without
      // a word.
      if (out.scene.empty()) {
        std::cerr << "naval: --scene wants the name of a scene of the build list (or DesktopTest), got an empty name\n";
        return false;
      }
    } else if (arg == "--data-dir") {
      if (!value(out.dataDir)) return false;
    } else if (arg == "--screenshot") {
      if (!value(out.screenshot)) return false;
    } else if (arg == "--settings") {
      if (!value(out.settingsFile)) return false;
    } else if (arg == "--width") {
      if (!pixels(out.width)) return false;
    } else if (arg == "--height") {
      if (!pixels(out.height)) return false;
    } else if (arg == "--fullscreen" || arg == "--windowed") {
      // Moves the field off -1, the value that leaves the choice to the settings file.
      out.fullscreen = arg == "--fullscreen" ? 1 : 0;
    } else if (arg == "--quality") {
      if (!value(out.quality)) return false;
      if (out.quality != "low" && out.quality != "medium" && out.quality != "high") {
        std::cerr << "naval: --quality wants low, medium or high, got " << out.quality << "\n";
        return false;
      }
    } else if (arg == "--no-vsync") {
      out.noVsync = true;
    } else if (arg == "--record") {
      if (!value(out.record)) return false;
    } else if (arg == "--replay") {
      if (!value(out.replay)) return false;
    } else if (arg == "--person") {
      std::string n;
      if (!value(n)) return false;
      // Being unsigned, `v` makes from_chars refuse a minus sign, so "-1" is an error and does not
      // wrap to a huge seed.
      unsigned v = 0;
      auto [p, ec] = std::from_chars(n.data(), n.data() + n.size(), v);
      if (ec != std::errc() || p != n.data() + n.size()) {
        std::cerr << "naval: --person wants a whole number (the hand's seed), got " << n << "\n";
        return false;
      }
      // The optional marks the seed as given, so seed 0 counts like any other.
      out.person = v;
    } else if (arg == "--speed" || arg == "--seed") {
      std::string n;
      if (!value(n)) return false;
      unsigned v = 0;
      auto [p, ec] = std::from_chars(n.data(), n.data() + n.size(), v);
      const bool speed = arg == "--speed";
      if (ec != std::errc() || p != n.data() + n.size() || (speed && (v < 1 || v > 1000))) {
        std::cerr << "naval: " << arg << (speed ? " wants a whole number from 1 to 1000" : " wants a whole number")
                  << ", got " << n << "\n";
        return false;
      }
      // The range check above keeps a speed within 1000, so the cast to int cannot overflow.
      if (speed) out.speed = static_cast<int>(v);
      else out.seed = v;
    } else if (arg == "--frames" || arg == "--levels") {
      int& into = arg == "--frames" ? out.frames : out.levels;
      // main needs to know that the count was asked for: without it a window runs with no frame
      // limit, and a headless demo runs until its pilot is done.
      if (arg == "--frames") out.framesGiven = true;
      std::string n;
      if (!value(n)) return false;
      auto [p, ec] = std::from_chars(n.data(), n.data() + n.size(), into);
      // Here the number is signed, so "-5" parses and it is the last test that refuses it; 0 is
      // accepted.
      if (ec != std::errc() || p != n.data() + n.size() || into < 0) {
        std::cerr << "naval: " << arg << " wants a whole number >= 0, got " << n << "\n";
        return false;
      }
    } else {
      std::cerr << "naval: unknown option " << arg << "\n";
      PrintUsage(std::cerr);
      return false;
    }
  }
  if (out.watch && (!out.record.empty() || !out.replay.empty())) {
    // A recording replays only with the files it was played with.
    std::cerr << "naval: --watch cannot go with --record or --replay: a play is replayed with the files it was recorded with\n";
    return false;
  }
  // Tests whether a seed was given, not whether it is nonzero.
  if (out.person && out.bot.empty()) {
    std::cerr << "naval: --person goes with --bot: it is the bot that plays with a person's hand\n";
    return false;
  }
  if (!out.bakeSurfaces.empty() && out.bot.empty()) {
    std::cerr << "naval: --bake-surfaces goes with --bot: the bot's levels are the ones baked\n";
    return false;
  }
  // Asks shipGiven and not the number, so "--ship 1" without --bot is refused as well.
  if (out.shipGiven && out.bot.empty()) {
    std::cerr << "naval: --ship goes with --bot: the player picks a ship on the ship selection\n";
    return false;
  }
  // Asks the number this time: "--ship 1" may go with --record, because ship 1 is what a recording
  // sails anyway.
  if (out.ship != 1 && !out.record.empty()) {
    // A kept play starts as the level scene opens, in ship 1; its replay could not choose another.
    std::cerr << "naval: --ship cannot go with --record: the bot's recorded plays are sailed in ship 1\n";
    return false;
  }
  // main returns straight after a replay, before it would start a recorder, so the file asked for
  // with --record would never be written.
  if (!out.record.empty() && !out.replay.empty()) {
    std::cerr << "naval: --record and --replay cannot go together\n";
    return false;
  }
  return true;
}

}  // namespace naval
