// The pictures on the buttons of the tool boxes, drawn as shapes on a 24-unit square: the painting
// tools, the picture commands, the shape modes, fill kinds, selection kinds and the colour box's
// buttons.  Every icon shares one look: a dark ink rim around flat, softly lit parts, lit from the
// upper left, with a faint shadow to the lower right.
#pragma once
#include <string>

#include "assets/shapes.h"

namespace assets {

using IconArt = void (*)(ShapePainter& p);

// The parts every icon is made of.  A silhouette is a shape's ink outline with its faint shadow;
// parts are then laid inside it, so that shared edges get one ink line; a piece is both at once.
void Silhouette(ShapePainter& p, const Shape& s);
void Part(ShapePainter& p, const Shape& s, const Paint& paint);
void Part(ShapePainter& p, const Shape& s, RGB c);
void IconPiece(ShapePainter& p, const Shape& s, const Paint& paint);
void IconPiece(ShapePainter& p, const Shape& s, RGB c);

// The art of an icon by name ("brush", "pencil", "undo", ...); null for a name without art.
IconArt FindIconArt(const std::string& name);

}  // namespace assets
