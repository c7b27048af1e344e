// Every label of the program's dialogs fits its control with the fonts of the system the tests run
// on: natively the headless metrics, in the Windows trees the system's own fonts under Wine.
#include <gtest/gtest.h>

#include <memory>

#include "app/preferences.h"
#include "app/settings.h"
#include "../common/scratch_folder.h"
#include "widgets/text_fit.h"

namespace {

void Done(bool, const app::PreferenceEffects&) {}
void Changed() {}
bool Choose(char*, int) { return false; }

TEST(DialogTexts, PreferencesShowsEveryLabelWhole)
{
    ScratchFolder dir;
    app::SetSettingsFolders(dir.Path(), dir.Path());
    app::GeneralOptions options;
    app::LoadGeneralOptions(&options);
    const app::WallpaperChoice wallpaper{Changed, Choose};
    for (const app::WallpaperChoice* choice : {static_cast<const app::WallpaperChoice*>(nullptr), &wallpaper}) {
        std::unique_ptr<widgets::Container> dialog(app::NewPreferencesDialog(&options, 1024, 768, Done, choice));
        const widgets::Rect r = dialog->GetRect();
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= 1024 && r.bottom <= 768) << "off a 1024 x 768 screen";
        for (const std::string& clipped : widgets::ClippedTexts(dialog.get()))
            ADD_FAILURE() << clipped << (choice ? " (with the wallpaper)" : "");
    }
}

}  // namespace
