/*
 * Passes a renderer's sorting fields through a FieldIO, refusing unknown layer names on reading,
 * and resolves the layer name to a draw index.
 */
#include "engine/render/Renderer2D.h"

#include "engine/data/Fields.h"
#include "engine/render/SortingLayers.h"

namespace mc {

void Renderer2D::Bind(FieldIO& io) {
    io("sortingLayer", sortingLayer);
    io("sortingOrder", sortingOrder);
    io("visible", visible);
    if (io.reading() && SortingLayers::IndexOf(sortingLayer) < 0)
        throw DataError("field 'sortingLayer': no sorting layer named '" + sortingLayer +
                        "' (known: " + SortingLayers::KnownList() + ")");
}

int Renderer2D::sortingLayerIndex() const {
    int i = SortingLayers::IndexOf(sortingLayer);
    // A name assigned directly skips Bind's check, so it can still be unknown here.
    return i >= 0 ? i : SortingLayers::IndexOf("Default");
}

}  // namespace mc
