// The text tool behind a lesson: the recorder's snapshot reads the text font, and the player types a
// lesson's keys into the text tool and sets its font as the records say.  The painter's own font is
// kept aside while a lesson plays and put back when it ends, as the painting settings are.
#pragma once

namespace app {

// Assigns the text parts of the tutorial seam over what InstallPaintLink put there; call it after.
void InstallTutorTextLink();

}  // namespace app
