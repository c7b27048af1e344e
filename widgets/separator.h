// An engraved line that parts groups of controls: the skins "sepl.img", "sepm.img" (repeated) and
// "sepr.img" from left to right.  A separator taller than it is wide stands upright: a dark and a
// light line side by side, in the colours of the skins.
#pragma once
#include "widgets/widget.h"

namespace widgets {

class Separator : public virtual Widget {
public:
    explicit Separator(const Rect& rect);
    ~Separator() override;
    void Draw(Bitmap* screen, const Rect& clip) override;

private:
    Bitmap* parts_[3] = {};
};

}  // namespace widgets
