// The brisalo tool's commands of the selection and fill tools:
//   brisalo fill IN.vkd X Y RRGGBB TOLERANCE OUT.vkd
//       the paint bucket on the top layer at picture point (X, Y)
//   brisalo gradient IN.vkd colours|rainbow|rings X0 Y0 X1 Y1 RRGGBB RRGGBB OUT.vkd
//       a gradient on the top layer along the line (colours: from the first colour to the second)
//   brisalo select IN.vkd rect|ellipse X0 Y0 X1 Y1 OUT.bmp
//   brisalo select IN.vkd polygon X,Y X,Y X,Y ... OUT.bmp
//   brisalo select IN.vkd magic X Y TOLERANCE OUT.bmp
//       the selection the tool makes on the top layer, as a grey picture of the canvas (white
//       selected); ellipse and polygon edges antialiased
//   brisalo edit IN.vkd OUT.vkd STEP...
//       a scenario of these tools and the clipboard's (cmd_edit.h)
#pragma once
#include <cstdio>

// The exit status, or -1 when the command line names none of these commands.
int RunSelectCommand(int argc, const char* const* argv, std::FILE* out, std::FILE* err);
