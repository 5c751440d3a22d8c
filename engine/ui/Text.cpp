/*
 * Binds each scene key of Text to the member that stores it; the strings must keep matching the
 * keys in scene files, and no layout or drawing happens here.
 */
#include "engine/ui/Text.h"

#include "engine/core/ReflectionImpl.h"

namespace engine {

NAVAL_REFLECT(Text) {
  r.Field("text", &Text::text)
      .Field("font", &Text::font)
      .Field("fontSize", &Text::fontSize)
      .Field("fontStyle", &Text::fontStyle)
      .Field("alignment", &Text::alignment)
      .Field("bestFit", &Text::bestFit)
      .Field("resizeTextMinSize", &Text::resizeTextMinSize)
      .Field("resizeTextMaxSize", &Text::resizeTextMaxSize)
      .Field("wrap", &Text::wrap);
}

}  // namespace engine
