/*
 * Polls the shared HTTP client at each frame start, ignoring frame time.
 */
#include "engine/platform/HttpDelivery.h"

#include "engine/platform/Http.h"

namespace engine {

void HttpDelivery::BeginFrame(float) { Http::Poll(); }

}  // namespace engine
