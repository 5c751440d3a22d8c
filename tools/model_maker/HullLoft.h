#pragma once
// Ship hulls lofted from curves: a waterline (half-breadth along the length), a keel line, a sheer
// line (deck edge height) and a section shape that runs from a sharp V at the bow to a full U
// amidships. Origin at the waterline amidships, bow towards +Z.
#include "MeshBuilder.h"

namespace model_maker {

struct HullShape {
  float length = 60, beam = 9, draft = 3, freeboard = 2.5f;  // world units
  float bowSheer = 1.2f;     // extra deck height at the stem
  float bowStart = 0.62f;    // fraction of the length where the waterline starts to narrow
  float sternWidth = 0.7f;   // transom breadth as a fraction of the beam
  float fullness = 3.0f;     // amidships section: higher is boxier
  float tumblehome = 0.0f;   // sides leaning in above the waterline (submarine: 1)
  Rgb topsides{0.42f, 0.45f, 0.48f};
  Rgb bottom{0.55f, 0.12f, 0.10f};
  Rgb deck{0.50f, 0.42f, 0.30f};
  int stations = 28, points = 9;
};

// Half-breadth of the deck at `z` (world units from amidships) and the deck's height there.
float HalfBreadthAt(const HullShape& s, float z);
float DeckHeightAt(const HullShape& s, float z);

void LoftHull(MeshBuilder& mesh, const HullShape& s);

}  // namespace model_maker
