// The tutorial box's "Your turn" button: a brush following a faint, dashed stroke, as the learner's
// brush follows the lesson's ghost.
#include <string>

#include "assets/assets.h"
#include "assets/box_skins.h"
#include "assets/canvas.h"
#include "assets/shapes.h"

namespace assets {
namespace {

void YourTurn(ShapePainter& p)
{
    // the ghost: dashes along a gentle S from the lower left towards the brush's tip
    const Pt from{2.5f, 20.0f}, c1{7.0f, 10.0f}, c2{8.0f, 22.0f}, to{11.0f, 14.5f};
    auto at = [&](float t) {
        const float u = 1 - t;
        return Pt{u * u * u * from.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * to.x,
                  u * u * u * from.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * to.y};
    };
    for (int dash = 0; dash < 6; ++dash) {
        const float t0 = dash / 6.0f, t1 = t0 + 0.07f;
        p.Fill(Capsule(at(t0), at(t1), 1.1f), Hex(0x7FAEE3), 0.95f);
    }
    // the brush: handle, ferrule and a loaded tip touching the end of the ghost
    IconPiece(p, Capsule({21.5f, 2.5f}, {16.5f, 7.5f}, 1.9f), Linear({16, 2}, Hex(0xE3A35C), {22, 8}, Hex(0x9C5A1E)));
    IconPiece(p, Capsule({16.8f, 7.2f}, {15.0f, 9.0f}, 2.2f), Linear({14, 7}, Hex(0xE8ECF1), {18, 10}, Hex(0x8A94A3)));
    IconPiece(p, Polygon({{13.3f, 8.4f}, {15.6f, 10.7f}, {14.2f, 12.6f}, {11.2f, 14.8f}, {11.6f, 11.6f}}),
              Linear({11, 9}, Hex(0x6FA3E0), {15, 14}, Hex(0x1F4F8C)));
}

}  // namespace

bool DrawPracticeSkins(const std::string& dir) { return DrawBoxButton(dir, YourTurn, "turn", 32, 3, true); }

}  // namespace assets
