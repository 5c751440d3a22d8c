// Bad files: each case is a file (and the templates it uses) with the exact error lines it must
// give. A bad scene creates nothing, wakes nothing and leaves the game on the scene it had.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "IoFixture.h"
#include "IoTestComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace {

// One row of the table that Cases() returns. The texts go to disk exactly as written, so scene may
// be broken JSON or even empty. The name is printed for the parameter and also becomes the test's
// name suffix, so it has to be unique in the table and made of letters, digits and underscores.
struct BadCase {
  std::string name;
  std::string scene;                                         // scenes/Bad.json
  std::vector<std::pair<std::string, std::string>> prefabs;  // prefabs/<first>.json
  // Compared as a whole vector, so a missing, extra, repeated or reordered line fails the case.
  // The summary line about scene 'Bad' is filtered out and checked on its own.
  std::vector<std::string> lines;                            // every error line, in order
};

// googletest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of BadCase. Without it a failing case would print the struct as raw bytes.
void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

// {"objects": [{"name": "Level", "children": [<children>]}]}
std::string Level(const std::string& children) {
  // children is pasted in as raw text: the caller supplies the commas between objects, and text
  // that is no object, such as 3, goes through as well.
  return R"({"objects": [{"name": "Level", "children": [)" + children + "]}]}";
}
// A ship with a hull whose fields are `fields`, next to a crate and two boats.
std::string Ship(const std::string& fields) {
  // The neighbours are what the reference cases aim at. The crate has no hull, so "Level/Crate"
  // fails as an ally; two boats make "Level/Boat" ambiguous and "Level/Boat[2]" one past the end;
  // the gun on the ship itself is a component of the wrong type. Renaming or removing one of them
  // changes those cases.
  return Level(R"({"name": "Ship", "components": [{"type": "Hull", "fields": {)" + fields +
               R"(}}, {"type": "Gun"}]},
      {"name": "Crate", "components": [{"type": "Crate"}]},
      {"name": "Boat", "components": [{"type": "Hull"}]},
      {"name": "Boat"})");
}
// Here the fields go to the gun, whose victim and prefab are the references under test. The crate
// is the target that takes no damage.
std::string GunField(const std::string& fields) {
  return Level(R"({"name": "Ship", "components": [{"type": "Gun", "fields": {)" + fields + R"(}}]},
      {"name": "Crate", "components": [{"type": "Crate"}]})");
}
// Lines about a template spell out assets/prefabs/<name>.json instead, since an error is reported
// under the file that holds it.
std::string Bad(const std::string& rest) { return "assets/scenes/Bad.json: " + rest; }
// The list that an unknown-field line prints for Hull, in printed order. UnknownField and
// OverrideOfUnknownField both use it, so a change to Hull's fields has to be repeated here.
const std::string kHullFields =
    "enabled, label, maxHealth, lives, armoured, kind, offset, aim, tint, hitMask, speeds, rewards, target, ally, "
    "muzzle, waypoints, clip";
// The template behind the override cases. Override keys are paths from the template's root: "" is
// the boat itself, which has a Hull, and "Deck" is its child, which has no components, so
// overriding a Gun there fails.
const std::pair<std::string, std::string> kBoatTemplate = {
    "Boat", R"({"objects": [{"name": "Boat", "components": [{"type": "Hull"}], "children": [{"name": "Deck"}]}]})"};

// Opens the objects first and then closes them, so 2 gives {"name": "n", "children": [{"name":
// "n", "children": []}]}. TooDeep asks for 250. An object costs two levels of JSON nesting, its
// braces and its children list, so with the Level wrapper the file nests 2 + 2 + 500 = 504 deep.
// That stays under the parser's 512, and the limit of 200 objects is the one that answers.
std::string Nested(int levels) {
  std::string s;
  for (int i = 0; i < levels; ++i) s += R"({"name": "n", "children": [)";
  for (int i = 0; i < levels; ++i) s += "]}";
  return s;
}
// 2 gives "Level/n/n". TooDeep expects 199 names because Level itself is level 1: the last
// permitted object, at level 200, is Level plus 199 names, and the line blames that object's
// children.
std::string DeepPath(int names) {
  std::string s = "Level";
  for (int i = 0; i < names; ++i) s += "/n";
  return s;
}

// The order of the expected lines follows the loader. Text that doesn't parse gives a single line.
// Otherwise problems of the object tree come first, and field values and references follow: in
// EveryProblemOfAFile the unknown type on Raft is listed before the bad lives and target of Ship,
// though Ship stands earlier. A template's own errors precede the line of the scene object that
// uses it.
std::vector<BadCase> Cases() {
  // Ends in "got " so that a case can append the JSON kind it supplied: the value 5 gives
  // "number".
  const std::string refHelp =
      R"(expected a reference ("Object/Path", {"object": "Object/Path", "component": "Type"} or {"template": "Name"}), got )";
  // Columns count from 1: NotJson is 13 characters long, so the end is met at column 14. In
  // DeeplyNestedValue 114 characters and 8 open levels come before the first bracket of speeds.
  // The 504th bracket is then level 512 at column 618, and the next one, at 619, is refused.
  // Rewording Level() or Ship() in front of the fields moves that column. A broken template
  // reports its errors once: BrokenTemplate lists Leaky's bad field a single time, then one line
  // for L1 and one for L2.
  return {
      // ---- the file as a whole
      {"NotJson", R"({"objects": [)", {},
       {Bad("not valid JSON: line 1, column 14: unexpected end of input")}},
      {"EmptyFile", "", {},
       {Bad("not valid JSON: line 1, column 1: unexpected end of input")}},
      {"TrailingText", R"({"objects": []} and more)", {},
       {Bad("not valid JSON: line 1, column 17: unexpected text after the end of the value")}},
      {"NotUtf8", "{\"objects\": [{\"name\": \"\xff\"}]}", {},
       {Bad("not valid JSON: line 1, column 24: ill-formed UTF-8 in a string")}},
      {"MissingColon", "{\n  \"objects\" []\n}", {}, {Bad("not valid JSON: line 2, column 13: expected ':' after an object key")}},
      {"TrailingComma", R"({"objects": [{"name": "A"},]})", {}, {Bad("not valid JSON: line 1, column 28: expected a value")}},
      {"WrongRoot", R"([{"name": "Ship"}])", {}, {Bad(R"(expected an object {"objects": [...]} at the top, got array)")}},
      {"MissingObjects", R"({"objs": []})", {},
       {Bad(R"(objs: unknown key (the top level has "objects"))"), Bad(R"(objects: missing (the top level is {"objects": [...]}))")}},
      {"ObjectsNotAList", R"({"objects": {"name": "Ship"}})", {}, {Bad("objects: expected a list of objects, got object")}},
      {"TooDeep", Level(Nested(250)), {}, {Bad(DeepPath(199) + ": children: objects nested deeper than 200 levels")}},
      // ---- objects
      {"ObjectNotAnObject", Level("3"), {}, {Bad("Level/(object 0): expected an object, got number")}},
      {"MissingName", Level(R"({"tag": "Enemy"})"), {}, {Bad("Level/(object 0): name: missing")}},
      {"NameWithSlash", Level(R"({"name": "a/b"})"), {},
       {Bad(R"(Level/a/b: name: "a/b" cannot hold '/' (it separates the names of a path))")}},
      {"UnknownObjectKey", Level(R"({"name": "Ship", "colour": "red"})"), {},
       {Bad("Level/Ship: colour: unknown key (an object has name, tag, layer, active, transform, model, components, children)")}},
      {"BadTag", Level(R"({"name": "Ship", "tag": "Enemyy"})"), {}, {Bad(R"(Level/Ship: tag: unknown tag "Enemyy")")}},
      {"BadLayerName", Level(R"({"name": "Ship", "layer": "Bodyy"})"), {}, {Bad(R"(Level/Ship: layer: unknown layer "Bodyy")")}},
      {"LayerOutOfRange", Level(R"({"name": "Ship", "layer": 40})"), {}, {Bad("Level/Ship: layer: layer 40 is out of range (0..31)")}},
      {"LayerOfWrongType", Level(R"({"name": "Ship", "layer": true})"), {},
       {Bad("Level/Ship: layer: expected a layer name or number, got boolean")}},
      {"ActiveNotABool", Level(R"({"name": "Ship", "active": "yes"})"), {}, {Bad("Level/Ship: active: expected true or false, got string")}},
      {"BadPosition", Level(R"({"name": "Ship", "transform": {"position": "up"}})"), {},
       {Bad("Level/Ship: transform.position: expected a vector as an array of 3 numbers, got string")}},
      {"BadRotation", Level(R"({"name": "Ship", "transform": {"rotation": [0, "ninety", 0]}})"), {},
       {Bad("Level/Ship: transform.rotation: expected a number at [1], got string")}},
      {"UnknownTransformKey", Level(R"({"name": "Ship", "transform": {"pos": [0, 0, 0]}})"), {},
       {Bad("Level/Ship: transform.pos: unknown key (a transform has position, rotation, scale)")}},
      // ---- components
      {"UnknownComponent", Level(R"({"name": "Ship", "components": [{"type": "Helth"}]})"), {},
       {Bad(R"(Level/Ship: components[0]: unknown component type "Helth")")}},
      {"ComponentWithoutType", Level(R"({"name": "Ship", "components": [{"fields": {}}]})"), {},
       {Bad(R"(Level/Ship: components[0]: missing "type")")}},
      {"TransformAsComponent", Level(R"({"name": "Ship", "components": [{"type": "Transform"}]})"), {},
       {Bad(R"(Level/Ship: components[0]: the transform is written as "transform" on the object, not as a component)")}},
      {"AbstractComponent", Level(R"({"name": "Ship", "components": [{"type": "Weapon"}]})"), {},
       {Bad("Level/Ship: components[0]: component type Weapon is abstract and cannot be added")}},
      {"UnknownComponentKey", Level(R"({"name": "Ship", "components": [{"type": "Hull", "feilds": {}}]})"), {},
       {Bad(R"(Level/Ship: Hull: unknown key "feilds" (a component has type, enabled, fields))")}},
      {"FieldsNotAnObject", Level(R"({"name": "Ship", "components": [{"type": "Hull", "fields": [1]}]})"), {},
       {Bad(R"(Level/Ship: Hull: "fields" must be an object {"field": value}, got array)")}},
      // ---- field values
      {"UnknownField", Ship(R"("maxHelth": 10)"), {}, {Bad("Level/Ship: Hull.maxHelth: unknown field (Hull has " + kHullFields + ")")}},
      {"WrongType", Ship(R"("maxHealth": "lots")"), {}, {Bad("Level/Ship: Hull.maxHealth: expected a number, got string")}},
      {"NullNumber", Ship(R"("maxHealth": null)"), {}, {Bad("Level/Ship: Hull.maxHealth: expected a number, got null")}},
      {"EnabledNotABool", Level(R"({"name": "Ship", "components": [{"type": "Hull", "enabled": "yes"}]})"), {},
       {Bad("Level/Ship: Hull.enabled: expected true or false, got string")}},
      {"NotAWholeNumber", Ship(R"("lives": 2.5)"), {}, {Bad("Level/Ship: Hull.lives: expected a whole number, got number")}},
      {"WholeNumberOutOfRange", Ship(R"("lives": 1e30)"), {},
       {Bad("Level/Ship: Hull.lives: value 1e+30 is out of range (-2147483648..2147483647)")}},
      {"EnumOutOfRange", Ship(R"("kind": 99999999999)"), {},
       {Bad("Level/Ship: Hull.kind: value 99999999999 is out of range (-2147483648..2147483647)")}},
      {"VectorOfWrongSize", Ship(R"("offset": [1, 2])"), {},
       {Bad("Level/Ship: Hull.offset: expected a vector as an array of 3 numbers, got array")}},
      {"BadListElement", Ship(R"("speeds": [1, "fast"])"), {}, {Bad("Level/Ship: Hull.speeds[1]: expected a number, got string")}},
      {"DeeplyNestedValue", Ship(R"("speeds": )" + std::string(100000, '[') + std::string(100000, ']')), {},
       {Bad("not valid JSON: line 1, column 619: nested deeper than 512 levels")}},
      {"BadStructField", Ship(R"("rewards": [{"coins": 1}, {"coins": "many"}])"), {},
       {Bad("Level/Ship: Hull.rewards[1].coins: expected a whole number, got string")}},
      {"UnknownStructField", Ship(R"("rewards": [{"gold": 1}])"), {}, {Bad("Level/Ship: Hull.rewards[0].gold: unknown field")}},
      {"BadColour", Ship(R"("tint": "#12zz")"), {}, {Bad(R"(Level/Ship: Hull.tint: expected a colour "#rrggbb", got "#12zz")")}},
      {"UnknownLayerInMask", Ship(R"("hitMask": ["Bodyy"])"), {}, {Bad(R"(Level/Ship: Hull.hitMask: unknown layer "Bodyy")")}},
      {"AssetNameNotAString", Ship(R"("clip": 7)"), {}, {Bad("Level/Ship: Hull.clip: expected the name of a TestClip, got number")}},
      // ---- references
      {"DanglingReference", Ship(R"("target": "Level/Nowhere")"), {}, {Bad(R"(Level/Ship: Hull.target: no object "Level/Nowhere")")}},
      {"DanglingInList", Ship(R"("waypoints": ["Level/Ship", "Level/Gone"])"), {},
       {Bad(R"(Level/Ship: Hull.waypoints[1]: no object "Level/Gone")")}},
      {"DanglingInStruct", Ship(R"("rewards": [{"marker": "Ship"}])"), {}, {Bad(R"(Level/Ship: Hull.rewards[0].marker: no object "Ship")")}},
      {"EmptyNameInPath", Ship(R"("target": "Level//Ship")"), {},
       {Bad(R"(Level/Ship: Hull.target: "Level//Ship" is not an object path (it has an empty name))")}},
      {"ReferenceOfWrongKind", Ship(R"("target": 5)"), {}, {Bad("Level/Ship: Hull.target: " + refHelp + "number")}},
      {"ReferenceWithUnknownKey", Ship(R"("target": {"obj": "Level/Ship"})"), {},
       {Bad(R"(Level/Ship: Hull.target: unknown key "obj" in a reference (it has object and component, or template))")}},
      {"ReferenceToObjectWithoutTheType", Ship(R"("ally": "Level/Crate")"), {}, {Bad(R"(Level/Ship: Hull.ally: "Level/Crate" has no Hull)")}},
      {"ReferenceToComponentOfWrongType", Ship(R"("ally": {"object": "Level/Ship", "component": "Gun"})"), {},
       {Bad(R"(Level/Ship: Hull.ally: expected a reference to a Hull, got a Gun (on "Level/Ship"))")}},
      {"ReferenceToMissingComponent", Ship(R"("ally": {"object": "Level/Crate", "component": "Hull"})"), {},
       {Bad(R"(Level/Ship: Hull.ally: "Level/Crate" has no Hull)")}},
      {"ReferenceToUnknownComponentType", Ship(R"("ally": {"object": "Level/Ship", "component": "Hul"})"), {},
       {Bad(R"(Level/Ship: Hull.ally: unknown component type "Hul")")}},
      {"TransformWhereAComponentIsWanted", Ship(R"("ally": {"object": "Level/Ship", "component": "Transform"})"), {},
       {Bad(R"(Level/Ship: Hull.ally: expected a reference to a Hull, got the Transform of "Level/Ship")")}},
      {"InterfaceReferenceToWrongObject", GunField(R"("victim": "Level/Crate")"), {},
       {Bad(R"(Level/Ship: Gun.victim: "Level/Crate" has no iotest::IDamageTaker)")}},
      {"AmbiguousPath", Ship(R"("target": "Level/Boat")"), {},
       {Bad(R"(Level/Ship: Hull.target: "Level/Boat" is ambiguous: 2 objects named "Boat" under "Level" (write Boat[0] to Boat[1]))")}},
      {"AmbiguousAmongManySiblings",
       Level(R"({"name": "Ship", "components": [{"type": "Hull", "fields": {"waypoints": ["Level/Buoy[8]", "Level/Buoy"]}}]},
                {"name": "Buoy"}, {"name": "Buoy"}, {"name": "Buoy"}, {"name": "Buoy"}, {"name": "Buoy"},
                {"name": "Buoy"}, {"name": "Buoy"}, {"name": "Buoy"}, {"name": "Buoy"}, {"name": "Rock"})"),
       {},
       {Bad(R"(Level/Ship: Hull.waypoints[1]: "Level/Buoy" is ambiguous: 9 objects named "Buoy" under "Level" (write Buoy[0] to Buoy[8]))")}},
      {"SiblingIndexOutOfRangeAmongMany",
       Level(R"({"name": "Ship", "components": [{"type": "Hull", "fields": {"target": "Level/Buoy[9]"}}]},
                {"name": "Buoy"}, {"name": "Buoy"}, {"name": "Buoy"}, {"name": "Buoy"}, {"name": "Buoy"},
                {"name": "Buoy"}, {"name": "Buoy"}, {"name": "Buoy"}, {"name": "Buoy"}, {"name": "Rock"})"),
       {}, {Bad(R"(Level/Ship: Hull.target: no object "Level/Buoy[9]")")}},
      {"SiblingIndexOutOfRange", Ship(R"("target": "Level/Boat[2]")"), {}, {Bad(R"(Level/Ship: Hull.target: no object "Level/Boat[2]")")}},
      // ---- templates
      {"UnknownTemplate", Level(R"({"template": "Nope"})"), {},
       {Bad(R"(Level/Nope: unknown template "Nope" (no assets/prefabs/Nope.json))")}},
      {"UnknownTemplateReference", GunField(R"("prefab": {"template": "Nope"})"), {},
       {Bad(R"(Level/Ship: Gun.prefab: unknown template "Nope" (no assets/prefabs/Nope.json))")}},
      {"TemplateNameOutsideThePrefabs", Level(R"({"template": "../scenes/Good", "name": "Evil"})"), {},
       {Bad(R"(Level/Evil: bad template name "../scenes/Good" (letters, digits, ' ', '_', '-', '.'))")}},
      {"TemplateReferenceWithoutTheType", Ship(R"("ally": {"template": "Plain"})"),
       {{"Plain", R"({"objects": [{"name": "Plain"}]})"}},
       {Bad(R"(Level/Ship: Hull.ally: template "Plain" has no Hull)")}},
      {"CyclicTemplates", Level(R"({"template": "A"})"),
       {{"A", R"({"objects": [{"name": "A", "children": [{"template": "B"}]}]})"},
        {"B", R"({"objects": [{"name": "B", "children": [{"template": "A"}]}]})"}},
       {"assets/prefabs/B.json: B/A: cyclic template: A -> B -> A",
        R"(assets/prefabs/A.json: A/B: template "B" did not load (see the errors above))",
        Bad(R"(Level/A: template "A" did not load (see the errors above))")}},
      {"TemplateContainingItself", Level(R"({"template": "A"})"),
       {{"A", R"({"objects": [{"name": "A", "children": [{"name": "Inner", "children": [{"template": "A"}]}]}]})"}},
       {"assets/prefabs/A.json: A/Inner/A: cyclic template: A -> A",
        Bad(R"(Level/A: template "A" did not load (see the errors above))")}},
      {"TemplateWithTwoRoots", Level(R"({"template": "Two"})"),
       {{"Two", R"({"objects": [{"name": "One"}, {"name": "Two"}]})"}},
       {"assets/prefabs/Two.json: objects: a template holds exactly one root object, found 2",
        Bad(R"(Level/Two: template "Two" did not load (see the errors above))")}},
      {"BrokenTemplate", Level(R"({"template": "Leaky", "name": "L1"}, {"template": "Leaky", "name": "L2"})"),
       {{"Leaky", R"({"objects": [{"name": "Leaky", "components": [{"type": "Hull", "fields": {"maxHealth": "x"}}]}]})"}},
       {"assets/prefabs/Leaky.json: Leaky: Hull.maxHealth: expected a number, got string",
        Bad(R"(Level/L1: template "Leaky" did not load (see the errors above))"),
        Bad(R"(Level/L2: template "Leaky" did not load (see the errors above))")}},
      {"ReferenceToBrokenTemplate", GunField(R"("prefab": {"template": "Leaky"})"),
       {{"Leaky", R"({"objects": [{"name": "Leaky", "tag": "Nope"}]})"}},
       {R"(assets/prefabs/Leaky.json: Leaky: tag: unknown tag "Nope")",
        Bad(R"(Level/Ship: Gun.prefab: template "Leaky" did not load (see the errors above))")}},
      {"TemplateInnerReferenceLeavesTheTemplate", Level(R"({"name": "Level2"}, {"template": "Boat"})"),
       {{"Boat", R"({"objects": [{"name": "Boat", "components": [{"type": "Hull", "fields": {"target": "Level"}}]}]})"}},
       {R"(assets/prefabs/Boat.json: Boat: Hull.target: no object "Level")",
        Bad(R"(Level/Boat: template "Boat" did not load (see the errors above))")}},
      {"UnknownInstanceKey", Level(R"({"template": "Boat", "colour": 1})"), {kBoatTemplate},
       {Bad("Level/Boat: colour: unknown key (a template instance has template, name, tag, layer, active, transform, "
            "overrides, components, children)")}},
      {"OverrideOfUnknownObject", Level(R"({"template": "Boat", "overrides": {"Mast": {"active": false}}})"), {kBoatTemplate},
       {Bad(R"(Level/Boat: overrides: no object "Mast" in template Boat)")}},
      {"OverrideOfUnknownComponentType", Level(R"({"template": "Boat", "overrides": {"": {"Hul": {}}}})"), {kBoatTemplate},
       {Bad(R"(Level/Boat: overrides: unknown component type "Hul")")}},
      {"OverrideOfAbsentComponent", Level(R"({"template": "Boat", "overrides": {"Deck": {"Gun": {"fireRate": 2}}}})"),
       {kBoatTemplate}, {Bad("Level/Boat/Deck: overrides: no Gun on this object to override")}},
      {"OverrideOfWrongType", Level(R"({"template": "Boat", "overrides": {"": {"Hull": {"maxHealth": "x"}}}})"),
       {kBoatTemplate}, {Bad("Level/Boat: Hull.maxHealth: expected a number, got string")}},
      {"OverrideOfUnknownField", Level(R"({"template": "Boat", "overrides": {"": {"Hull": {"maxHelth": 1}}}})"),
       {kBoatTemplate}, {Bad("Level/Boat: Hull.maxHelth: unknown field (Hull has " + kHullFields + ")")}},
      {"OverrideWithBadTag", Level(R"({"template": "Boat", "overrides": {"Deck": {"tag": "Nope"}}})"), {kBoatTemplate},
       {Bad(R"(Level/Boat/Deck: tag: unknown tag "Nope")")}},
      // ---- several problems: all of them, in one pass
      {"EveryProblemOfAFile",
       Level(R"({"name": "Ship", "tag": "Nope", "components": [{"type": "Hull", "fields": {"lives": "x", "target": "Gone"}}]},
                {"name": "Raft", "components": [{"type": "Raft"}]})"),
       {},
       {Bad(R"(Level/Ship: tag: unknown tag "Nope")"), Bad(R"(Level/Raft: components[0]: unknown component type "Raft")"),
        Bad("Level/Ship: Hull.lives: expected a whole number, got string"), Bad(R"(Level/Ship: Hull.target: no object "Gone")")}},
  };
}

// Adds one for the game object and one per entry in components(), then recurses into the children.
// The sum has to count the way Object::LiveCount() does, because the test adds it to a live count.
size_t CountObjects(const GameObject* go) {
  size_t n = 1 + go->components().size();
  for (const Transform* child : go->transform()->children()) n += CountObjects(child->gameObject());
  return n;
}
// Gives 0 when the template scene is empty. A template that loaded stays there even when the scene
// using it is refused: in TemplateReferenceWithoutTheType the Plain object remains, and the test
// must allow for it.
size_t TemplateObjects() {
  size_t n = 0;
  for (const GameObject* t : World::Current().templateScene()->rootObjects()) n += CountObjects(t);
  return n;
}

// AssetsFolder already derives from googletest's Test class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class Malformed : public iotest::AssetsFolder, public ::testing::WithParamInterface<BadCase> {};

TEST_P(Malformed, GivesItsErrorLinesAndLeavesTheGameOnItsScene) {
  const BadCase& c = GetParam();
  // Gives the game a scene to stay on. It uses no template, so it adds nothing to the template
  // scene.
  Write("scenes/Good.json", R"({"objects": [{"name": "Good", "components": [{"type": "Hull", "fields": {"label": "good"}}]}]})");
  ASSERT_TRUE(Load("Good"));
  Write("scenes/Bad.json", c.scene);
  for (const auto& [name, text] : c.prefabs) Write("prefabs/" + name + ".json", text);
  // Drops what loading Good may have recorded, so that an empty journal afterwards speaks for the
  // bad scene alone.
  iotest::Journal().clear();
  // Taken while Good is live, so its objects are part of the baseline. The last check adds the
  // whole of TemplateObjects() to it, which assumes that the template scene is still empty at this
  // point.
  const size_t objectsBefore = Object::LiveCount();

  LogCapture capture;
  Log::SetQuiet(true);
  // The result is kept and tested later so that quiet mode is off again before a check can print.
  // Quiet mode doesn't hide lines from the capture, which the checks below depend on.
  bool loaded = Load("Bad");
  Log::SetQuiet(false);

  EXPECT_FALSE(loaded);
  std::vector<std::string> lines;
  // rfind with start 0 can match at the front only, which makes it a prefix test. It drops the
  // summary of the failed load; levels other than Error are ignored.
  for (const LogLine& l : capture.Lines())
    if (l.level == LogLevel::Error && l.text.rfind("Scene 'Bad'", 0) != 0) lines.push_back(l.text);
  EXPECT_EQ(lines, c.lines);
  EXPECT_TRUE(capture.Has("Scene 'Bad' failed to load; staying on the current scene"));
  EXPECT_EQ(SceneManager::GetActiveScene()->name, "Good");
  EXPECT_NE(GameObject::Find("Good"), nullptr);
  EXPECT_TRUE(iotest::Journal().empty()) << "nothing of the bad scene woke";
  // Nothing else lives on: only templates that were fine stay, in the template scene.
  EXPECT_EQ(Object::LiveCount(), objectsBefore + TemplateObjects());
}

// ValuesIn copies the vector, so the temporary from Cases() may go. The lambda replaces the
// default numeric suffixes with the case names, so inserting a row doesn't rename the others.
INSTANTIATE_TEST_SUITE_P(Files, Malformed, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<BadCase>& info) { return info.param.name; });

}  // namespace

namespace {
class Damaged : public iotest::AssetsFolder {};

// Hundreds of damaged copies of a good scene (bytes dropped, doubled, swapped for JSON
// punctuation): each either loads or fails with error lines, and a failure keeps the scene.
TEST_F(Damaged, DamagedCopiesOfAGoodSceneNeverCrashOrHalfLoad) {
  WriteFleet();
  Write("scenes/Good.json", R"({"objects": [{"name": "Good"}]})");
  ASSERT_TRUE(Load("Good"));
  std::string original;
  {
    std::ifstream in(root / "scenes/Fleet.json");
    // Stream-buffer iterators take the bytes as they are, where formatted reading would skip white
    // space. The text must not be empty, as positions are drawn modulo its size.
    original.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::string punctuation = "{}[]:,\"\\ 0-.ex/";
  // A fixed start makes the run repeatable, including the split between loaded and refused that is
  // checked at the end. Another seed, or one draw more or less, gives other copies.
  uint32_t seed = 12345;
  // Unsigned arithmetic wraps at 2^32, which the generator relies on. It advances the captured
  // seed, so the rounds continue one sequence. The first draw is 87628868; its remainder by 3 is
  // 2, so the first round makes 3 edits.
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  int loaded = 0, refused = 0;
  Log::SetQuiet(true);
  for (int round = 0; round < 150; ++round) {
    std::string text = original;
    for (int edits = 1 + static_cast<int>(next() % 3); edits > 0; --edits) {
      // Drawn from the current size because an earlier edit may have changed it. Three edits
      // remove at most 24 bytes.
      size_t at = next() % text.size();
      switch (next() % 3) {
        case 0: text.erase(at, 1 + next() % 8); break;
        // substr makes a copy first, so inserting into the same string is well defined. With at =
        // 2 and a length of 2, "abcdef" becomes "abcdcdef".
        case 1: text.insert(at, text.substr(at, 1 + next() % 8)); break;
        default: text[at] = punctuation[next() % punctuation.size()]; break;
      }
    }
    Write("scenes/Bad.json", text);
    LogCapture capture;
    if (Load("Bad")) {
      ++loaded;
      // Puts Good back; otherwise a later refusal would find Bad active and its check on the
      // scene's name would fail.
      ASSERT_TRUE(Load("Good"));
    } else {
      ++refused;
      EXPECT_GE(capture.ErrorCount(), 2) << "a problem line and the failed load";
      EXPECT_EQ(SceneManager::GetActiveScene()->name, "Good");
    }
  }
  Log::SetQuiet(false);
  // Guards the test itself: if the edits mostly did no harm, or broken text were accepted, few
  // loads would be refused and the checks above would prove little.
  EXPECT_GT(refused, 100);
  EXPECT_EQ(loaded + refused, 150);
}
}  // namespace
