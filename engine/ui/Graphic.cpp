/*
 * Exposes the colour and touch switch to scene data and looks up the object's RectTransform afresh
 * on each call.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/ui/RectTransform.h"

namespace engine {

NAVAL_REFLECT(Graphic) { r.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget); }

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

}  // namespace engine
