// The lessons that ship, written into a program folder as lessongen writes them, then each played to
// its end on a fresh paper of its size through the player and the painting engine, as `brisalo play`
// and the program play them.  The played picture must be the painted one: its thumbnail, made the
// way the recorder made the lesson's, has the same bytes as the lesson's own; and it must be a
// picture, not paper left white.
#include <gtest/gtest.h>

#include <string>

#include "../common/scratch_folder.h"
#include "assets/assets.h"
#include "assets/lessons.h"
#include "chainstore/chainstore.h"
#include "document/compose.h"
#include "document/document.h"
#include "raster/bitmap.h"
#include "tutor/headless_engine.h"
#include "tutor/old_lessons.h"
#include "tutor/playback.h"
#include "tutor/session.h"
#include "tutor/tutorial_files.h"

namespace {

// Share of the picture's pixels that are not white paper.
double PaintedShare(const Bitmap* picture)
{
    size_t painted = 0;
    for (int32_t y = 0; y < picture->height; ++y)
        for (int32_t x = 0; x < picture->width; ++x) {
            const uint8_t* p = PicPixel(picture, x, y);
            painted += p[0] < 245 || p[1] < 245 || p[2] < 245;
        }
    return static_cast<double>(painted) / (static_cast<double>(picture->width) * picture->height);
}

TEST(ShippedLessons, EachPlaysToItsEndAndLeavesThePictureItWasPaintedTo)
{
    ScratchFolder program;
    ASSERT_TRUE(assets::DrawPapers(program.Path()));
    ASSERT_TRUE(assets::WriteShippedLessons(program.Path()));
    for (int n = 1; n <= assets::kShippedLessons; ++n) {
        const std::string name = "glib/tutor/km" + std::to_string(n);
        SCOPED_TRACE(name);
        unsigned char* chain = PT_ReadBlockLink(program.File(name + ".tur").c_str());
        ASSERT_NE(chain, nullptr);
        int w = 0, h = 0;
        tutor::LessonPaper(chain, &w, &h);
        PT_FreeBlockLink(chain);

        tutor::ResetHeadlessEngine(program.Path());
        Document* doc = tutor::NewHeadlessPaper(w, h);
        ASSERT_NE(doc, nullptr);
        ASSERT_EQ(tutor::PlayHere(program.File(name + ".tur").c_str()), 1);
        EXPECT_FALSE(tutor::TheSession().playing);
        ComposeDocument(doc, nullptr);
        EXPECT_GT(PaintedShare(doc->composite), 0.3);
        ASSERT_EQ(tutor::WriteThumbnail(doc->composite, program.File("played.thm")), 1);
        EXPECT_EQ(program.Read("played.thm"), program.Read(name + ".thm"));
        CloseDocument(doc);
    }
}

}  // namespace
