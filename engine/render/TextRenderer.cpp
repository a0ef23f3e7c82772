/*
 * Parses text into a cached form and draws it at its projected position in a style measured in
 * pixels.
 */
#include "engine/render/TextRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/ScreenProjection.h"

#include <algorithm>
#include <cmath>

namespace tf::engine {

const RichText& TextRenderer::Formatted() {
    // Callers write the public fields directly, so the cache compares them with the copies from
    // the last parse. A new argument to Parse needs a copy and a test here too, or stale text
    // stays on show.
    if (!formattedValid || formattedSource != text || formattedMarkup != richText || formattedBold != bold ||
        formattedLimit != maxVisibleCharacters) {
        formatted = RichText::Parse(text, richText, bold, maxVisibleCharacters);
        formattedSource = text;
        formattedMarkup = richText;
        formattedBold = bold;
        formattedLimit = maxVisibleCharacters;
        formattedValid = true;
    }
    return formatted;
}

int TextRenderer::CharacterCount() {
    return Formatted().characterCount;
}

void TextRenderer::Draw(Graphics& graphics, const ScreenProjection& view) {
    if (text.empty() || color.a <= 0 || maxVisibleCharacters == 0) return;
    const Transform& t = GetTransform();
    TextStyle style;
    style.pixelSize = fontSize * std::abs(t.LossyScale().y) * view.PixelsPerUnit();
    if (style.pixelSize < 1) return;
    style.alignment = alignment;
    style.color = color;
    // The outline fades along with the text.
    style.outlineColor = outlineColor.WithAlpha(outlineColor.a * color.a);
    // A wanted outline is at least one pixel: 0.06 of a 10-pixel font is 0.6, raised to 1.
    style.outlineWidth = outlineWidth > 0 ? std::max(1.0f, outlineWidth * style.pixelSize) : 0;
    graphics.DrawText(Formatted(), view.ToScreen(t.Position()), style);
}

} // namespace tf::engine
