/*
 * Takes a label from string to screen in stages: the text is parsed into styled lines, wrapped to
 * the rectangle's width, cut to the typewriter limit and drawn. The parsed and the wrapped lines
 * are cached, and each use compares them with the current fields, so a field can be changed
 * without telling the label.
 */
#include "engine/ui/Text.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace tf::engine {

const RichText& Text::Parsed() {
    if (!parsedValid || parsedSource != text || parsedMarkup != richText || parsedBold != bold) {
        parsed = RichText::Parse(text, richText, bold);
        parsedSource = text;
        parsedMarkup = richText;
        parsedBold = bold;
        parsedValid = true;
        // The wrapped lines were made from the old parse; Laid itself compares only width and
        // size.
        laidValid = false;
    }
    return parsed;
}

int Text::CharacterCount() {
    return Parsed().characterCount;
}

const RichText& Text::Laid(Graphics& graphics, const TextStyle& style, float width) {
    const RichText& source = Parsed();
    if (!wrap) return source;
    if (!laidValid || laidWidth != width || laidSize != style.pixelSize) {
        laid = TextLayout::Wrap(source, width, graphics, style);
        laidWidth = width;
        laidSize = style.pixelSize;
        laidValid = true;
    }
    return laid;
}

void Text::Draw(UIDrawContext& context) {
    Color c = DrawColor(context.alpha);
    if (text.empty() || c.a <= 0 || maxVisibleCharacters == 0) return;
    RectTransform& rect = GetRectTransform();
    Rect area = rect.WorldRect();
    // Absolute, so a label mirrored by a negative scale keeps a positive size.
    float scale = std::abs(GetTransform().LossyScale().y);
    TextStyle style;
    style.pixelSize = fontSize * scale;
    if (style.pixelSize < 1) return;
    style.alignment = alignment;
    style.color = c;
    style.outlineColor = outlineColor.WithAlpha(outlineColor.a * c.a);
    // A wanted outline is at least one pixel: width 2 at scale 0.25 gives 0.5, raised to 1.
    style.outlineWidth = outlineWidth > 0 ? std::max(1.0f, outlineWidth * scale) : 0;
    Vec2 anchor{alignment == TextAlignment::Left    ? area.x
                : alignment == TextAlignment::Right ? area.x + area.width
                                                    : area.Center().x,
                area.Center().y};
    // Wrapped before it is limited, so a half-typed word already stands on its final line.
    const RichText& lines = Laid(context.graphics, style, area.width);
    if (maxVisibleCharacters < 0)
        context.graphics.DrawText(lines, anchor, style);
    else
        context.graphics.DrawText(TextLayout::Limit(lines, maxVisibleCharacters), anchor, style);
}

} // namespace tf::engine
