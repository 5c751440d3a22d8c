/*
 * Makes the texture name and uvRect scene fields; run-time pixels are left out.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/ReflectionImpl.h"

namespace engine {

NAVAL_REFLECT(RawImage) { r.Field("texture", &RawImage::texture).Field("uvRect", &RawImage::uvRect); }

}  // namespace engine
