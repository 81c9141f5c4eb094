/*
 * Reads a renderer's sorting fields, refusing unknown layer names, and turns its layer name and
 * picture settings into a draw index and a matrix.
 */
#include "engine/render/Renderer2D.h"

#include "engine/data/Fields.h"
#include "engine/render/SortingLayers.h"

namespace mc {

Affine Renderer2D::pictureToWorld() const {
    Affine m = transform().localToWorld();
    if (pictureScale.x != 1 || pictureScale.y != 1)
        m = m * Affine{pictureScale.x, 0, 0, pictureScale.y, 0, 0, 0};
    // Added after the product, so the nudge stays in world axes and neither rotation nor scale
    // alters it.
    m.tx += pictureOffset.x;
    m.ty += pictureOffset.y;
    return m;
}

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
    return i >= 0 ? i : SortingLayers::IndexOf("Default");
}

}  // namespace mc
