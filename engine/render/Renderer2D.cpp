#include "engine/render/Renderer2D.h"

#include "engine/data/Fields.h"

namespace mc {

void Renderer2D::Bind(FieldIO& io) {
    io("sortingLayer", sortingLayer);
    io("sortingOrder", sortingOrder);
    io("visible", visible);
}

}  // namespace mc
