// Controller files: what a good file gives, and one named error line per fault while the rest loads.
#include <gtest/gtest.h>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"

using namespace engine;

// The default state is listed second in the file, so a loader that ignored "defaultState" and took
// the first state would give "Death" and fail here.
TEST(AnimatorControllerFile, ReadsStatesParametersTransitionsAndBehaviours) {
  LogCapture log;
  auto c = AnimatorController::FromJson(R"({
    "defaultState": "Locomotion",
    "parameters": [{"name": "onGround", "type": "bool", "default": true}, {"name": "forward", "type": "float"},
                   {"name": "weaponType", "type": "int", "default": 2}, {"name": "Jump", "type": "trigger"}],
    "states": [{"name": "Death", "length": 2.5},
               {"name": "Locomotion", "length": 1.2, "loop": true, "speed": 1.5,
                "behaviours": [{"type": "Recorder", "label": "x"}]}],
    "transitions": [{"from": "Any", "to": "Death", "duration": 0.25,
                     "conditions": [{"parameter": "Jump", "mode": "If"}]}]
  })", "test");
  // Fatal on purpose, like the other ASSERT checks here: the lines after it dereference the
  // pointer or index the list.
  ASSERT_TRUE(c);
  EXPECT_EQ(log.ErrorCount(), 0);
  EXPECT_EQ(c->defaultState, "Locomotion");
  const AnimatorState* loco = c->FindState("Locomotion");
  ASSERT_TRUE(loco);
  EXPECT_FLOAT_EQ(loco->length, 1.2f);
  EXPECT_TRUE(loco->loop);
  EXPECT_FLOAT_EQ(loco->speed, 1.5f);
  ASSERT_EQ(loco->behaviours.size(), 1u);
  // The type is kept as the text from the file; nothing here creates the behaviour.
  EXPECT_EQ(loco->behaviours[0].type, "Recorder");
  EXPECT_EQ(c->FindParameter("weaponType")->defaultInt, 2);
  EXPECT_TRUE(c->FindParameter("onGround")->defaultBool);
  ASSERT_EQ(c->transitions.size(), 1u);
  EXPECT_TRUE(c->transitions[0].from.empty()) << "\"Any\" means from any state";
  EXPECT_FLOAT_EQ(c->transitions[0].duration, 0.25f);
}

// Table test: each body is wrapped in braces and loaded under the name "f", which is why the
// expected lines start with "f:". Bodies hold a single fault, so a second error line would mean
// that one mistake is reported twice or spills over into good entries.
TEST(AnimatorControllerFile, EachFaultIsOneNamedLineAndTheRestStillLoads) {
  struct Case {
    const char* name;
    const char* body;  // inside the file's object, next to a good state "Idle"
    const char* line;
  };
  const std::vector<Case> cases = {
      {"state without a name", R"("states": [{"name": "Idle"}, {"length": 1}])", "f: states[1]: missing \"name\""},
      {"negative length", R"("states": [{"name": "Idle"}, {"name": "Run", "length": -1}])",
       "f: states[1].length: expected a number of zero or more"},
      {"unknown parameter type",
       R"("states": [{"name": "Idle"}], "parameters": [{"name": "p", "type": "colour"}])",
       "f: parameters[0].type: \"colour\" is not one of float, int, bool, trigger"},
      {"default of the wrong type",
       R"("states": [{"name": "Idle"}], "parameters": [{"name": "p", "type": "bool", "default": 3}])",
       "f: parameters[0].default: does not match the type bool"},
      {"transition to nowhere", R"("states": [{"name": "Idle"}], "transitions": [{"to": "Fly"}])",
       "f: transitions[0].to: no state \"Fly\""},
      {"condition on a missing parameter",
       R"("states": [{"name": "Idle"}], "transitions": [{"to": "Idle", "from": "Idle", "conditions": [{"parameter": "q"}]}])",
       "f: transitions[0].conditions[0].parameter: no parameter \"q\""},
      {"unknown default state", R"("states": [{"name": "Idle"}], "defaultState": "Swim")",
       "f: defaultState: no state \"Swim\"; the first state is the default"},
      {"duplicate state", R"("states": [{"name": "Idle"}, {"name": "Idle", "length": 9}])",
       "f: states[1].name: state \"Idle\" is declared twice; the first one counts"},
  };
  // Quiet mode does not hide lines from LogCapture, which still has to find them below. The
  // setting is global, so the end of the test switches it back.
  Log::SetQuiet(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh capture per case keeps the error count from including lines of earlier cases.
    LogCapture log;
    auto controller = AnimatorController::FromJson(std::string("{") + c.body + "}", "f");
    ASSERT_TRUE(controller);
    // On failure the first captured line is printed, or "(no line)" when there is none to index.
    EXPECT_TRUE(log.Has(c.line)) << (log.Lines().empty() ? "(no line)" : log.Lines()[0].text);
    EXPECT_EQ(log.ErrorCount(), 1);
    ASSERT_TRUE(controller->FindState("Idle"));
    // "Idle" gives no length in these bodies, so 1 is the loader's default. In the duplicate case
    // the second "Idle" has length 9, which would show up here if it replaced the first.
    EXPECT_FLOAT_EQ(controller->FindState("Idle")->length, 1);
    // No body names a valid default, so the first state has to be chosen, including when
    // "defaultState" names the missing "Swim".
    EXPECT_EQ(controller->defaultState, "Idle");
  }
  LogCapture log;
  // Text that does not parse at all is the one fault here that yields no controller, since there
  // is nothing left to load.
  EXPECT_FALSE(AnimatorController::FromJson("[1, 2", "f"));
  EXPECT_TRUE(log.Has("f: not a JSON object"));
  Log::SetQuiet(false);
}
