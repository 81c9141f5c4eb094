/*
 * Loads a world text's settings from data and hands the text to the render context with its
 * transform, line height and style.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/GameObject.h"
#include "engine/core/Host.h"
#include "engine/data/Fields.h"
#include "engine/data/StringTable.h"

namespace mc {

void TextMesh::Bind(FieldIO& io) {
    Renderer2D::Bind(io);
    io("text", text);
    io("key", key);
    // Comes after text and key are read, so the string found by key replaces the literal text;
    // without a host the literal stays.
    if (io.reading() && !key.empty() && io.readContext().host)
        text = io.readContext().host->strings().Get(key);
    io("characterSize", characterSize);
    io("color", tint);
    io.Enum("alignment", alignment,
            {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
             "LowerLeft", "LowerCenter", "LowerRight"});
    io("bold", bold);
    io("richText", richText);
    // Checked on reading only; 0 is refused too.
    if (io.reading() && characterSize <= 0) throw DataError("field 'characterSize': must be above 0");
}

void TextMesh::Draw(RenderContext& ctx) {
    if (text.empty() || tint.a <= 0) return;
    TextStyle style;
    style.color = tint;
    style.align = alignment;
    style.bold = bold;
    style.richText = richText;
    style.wrap = false;
    ctx.DrawWorldText(text, transform().localToWorld(), characterSize, style);
}

}  // namespace mc
