// The tutorial box: which buttons the box state allows, the lessons of the tutorial folder with
// their thumbnails, and the library's Delete, Export and Import with the files they touch.
#include "app/tutor_commands.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <map>
#include <filesystem>
#include <thread>

#include "../common/scratch_folder.h"
#include "app/box_commands.h"
#include "app/command_chain.h"
#include "app/practice_buttons.h"
#include "app/shell_seams.h"
#include "app/tutor_panel.h"
#include "chainstore/chainstore.h"
#include "document/document_hooks.h"
#include "document/undo.h"
#include "raster/bmp_file.h"
#include "tutor/playback.h"
#include "tutor/session.h"
#include "tutor/tutor_seam.h"
#include "widgets/container.h"
#include "widgets/image_button.h"

using namespace app;

namespace {

// Each test sets this before a dialog opens; Choose copies it into the caller's buffer.
std::string g_dialogChoice;   // what the lesson dialogs hand back; empty: cancelled
// Collects each yes/no question text in the order it is asked, so a test can check both which
// confirmation was asked and that it was asked only once.
std::vector<std::string> g_questions;

// Returns 0 and leaves the buffer alone when no choice is set. Otherwise it writes the choice and
// returns 1; snprintf cuts a path longer than size-1 characters and ends it with a terminator.
int Choose(char* path, int size)
{
    if (g_dialogChoice.empty())
        return 0;
    std::snprintf(path, static_cast<size_t>(size), "%s", g_dialogChoice.c_str());
    return 1;
}

// Copies over an existing target. Errors go into ec instead of being thrown, so a missing source
// gives 0 rather than ending the test with an exception.
int Copy(const char* from, const char* to)
{
    std::error_code ec;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
    return ec ? 0 : 1;
}

// Passed in one of the callback slots of TutorDialogs, so calls through that slot do nothing.
void NoWake() {}

// Member order matters: folder is declared before lessons, so folder.Path() exists when the lesson
// path is built, and desk exists before the constructor installs the tutorials on it.
struct TutorBoxTest : ::testing::Test {
    ScratchFolder folder;
    widgets::Container* desk = new widgets::Container({0, 0, 1024, 768});
    std::string lessons = folder.Path() + "/glib/tutor/";

    TutorBoxTest()
    {
        // Hooks and seams are cleared first so that hooks left by an earlier test cannot reach
        // this one.
        ResetDocumentHooks();
        ResetUndoUiHooks();
        ResetTutorialHooks();
        tutor::ResetTutorSeam();
        InstallUndoHistory();
        // Settings live in the scratch folder, so the box's open state saved by one test is gone
        // for the next.
        SetSettingsFolders(folder.Path(), folder.Path());
        std::filesystem::create_directories(lessons);
        g_dialogChoice.clear();
        g_questions.clear();
        // The same Choose fills three dialog slots, so each of them returns whatever
        // g_dialogChoice holds at that moment.
        const TutorDialogs dialogs{Choose, Choose, Choose, Copy, nullptr, nullptr, NoWake, nullptr, nullptr};
        InstallTutorials(desk, folder.Path(), 1024, 768, dialogs);
        // Every question is recorded and answered yes, so Delete goes ahead without a real prompt.
        tutor::g_tutorSeam.askYesNo = [](const char* text, const char*) {
            g_questions.push_back(text);
            return 1;
        };
        SetNewDocumentDefaults(40, 30, 0, "Untitled");
        // Opens a document built from the defaults set on the line above.
        CreateDocument(nullptr);
    }
    ~TutorBoxTest() override
    {
        // Lessons are stopped before the tutorials are released and before the desk they sit on is
        // deleted. The loop then closes the first open document until none are left.
        StopLessonsForQuit();
        ReleaseTutorials();
        delete desk;
        while (FirstOpenDocument())
            CloseDocument(FirstOpenDocument()->doc);
        ResetCommandChain();
        ResetShellSeams();
        tutor::ResetTutorSeam();
        ResetTutorialHooks();
        ResetUndoUiHooks();
        ResetDocumentHooks();
    }

    // A lesson of a 40 × 30 paper with one colours record.
    void WriteLesson(const std::string& name)
    {
        // PT_AppendBlock can return a different pointer, so chain is reassigned before the last
        // block's 8 data bytes are zeroed and the file is written.
        unsigned char* chain = PT_AllocBlockLink(40, 30);
        chain = PT_AppendBlock(chain, 7, 8);
        std::memset(PT_GetDataFromBlk(PT_GetLstBlk(chain)), 0, 8);
        ASSERT_EQ(PT_WriteBlockLink(chain, (lessons + name).c_str()), 1);
        PT_FreeBlockLink(chain);
    }
    void WriteThumbnail(const std::string& name, int32_t w, int32_t h)
    {
        // Writes a w × h RGB picture as a BMP file into the lessons folder, for the library to
        // read as a thumbnail.
        Bitmap* b = NewRGBPic(w, h);
        ASSERT_EQ(PT_PutBITMAPFile(b, (lessons + name).c_str()), 1);
        DeletePic(b);
    }
    // The command buttons of the box and the library, also those of rows inside them.
    static void CollectButtons(widgets::Container* window, std::map<int, bool>* out)
    {
        // Records each image button whose command code is above 0 and descends into nested
        // containers. If two buttons share a code, the one met later decides the map entry.
        for (widgets::Widget* w : window->Children()) {
            if (auto* b = dynamic_cast<widgets::ImageButton*>(w); b && b->CommandCode() > 0)
                (*out)[b->CommandCode()] = b->Enabled();
            if (auto* inner = dynamic_cast<widgets::Container*>(w))
                CollectButtons(inner, out);
        }
    }
    // The library is collected second, so for a code found in both windows its button's state is
    // the one kept.
    std::map<int, bool> Enabled()
    {
        std::map<int, bool> out;
        CollectButtons(Tutorials(), &out);
        CollectButtons(TutorLibrary(), &out);
        return out;
    }
    static bool Exists(const std::string& path) { return std::filesystem::exists(path); }
};

TEST_F(TutorBoxTest, TheButtonsFollowTheBoxState)
{
    WriteLesson("km1.tur");
    RefreshLessons();
    using E = std::map<int, bool>;
    // idle without a chosen lesson: Record, Open, the library and its Import, and the box's Your turn
    EXPECT_EQ(Enabled(), (E{{kCmdTutorRecord, true}, {kCmdTutorPause, false}, {kCmdTutorStop, false},
                            {kCmdTutorOpen, true}, {kCmdLessonLibrary, true}, {kCmdLibraryDelete, false},
                            {kCmdLibraryExport, false}, {kCmdLibraryImport, true}, {kCmdLibraryRecreate, false},
                            {kCmdLibraryPlay, false}, {kCmdYourTurn, true}, {kCmdLibraryYourTurn, false},
                            {kCmdPracticeAgain, false}}));
    // Choosing the first lesson is what enables the four buttons that need a chosen lesson.
    TutorLibrary()->Choose(0);
    EXPECT_TRUE(Enabled()[kCmdLibraryPlay]);
    EXPECT_TRUE(Enabled()[kCmdLibraryDelete]);
    EXPECT_TRUE(Enabled()[kCmdLibraryYourTurn]);
    EXPECT_TRUE(Enabled()[kCmdPracticeAgain]);
    // while a lesson plays the box's Your turn takes it over from its next stroke
    ShowTutorState(tutor::kBoxPlaying);
    EXPECT_EQ(Enabled(), (E{{kCmdTutorRecord, false}, {kCmdTutorPause, true}, {kCmdTutorStop, true},
                            {kCmdTutorOpen, false}, {kCmdLessonLibrary, false}, {kCmdLibraryDelete, false},
                            {kCmdLibraryExport, false}, {kCmdLibraryImport, false}, {kCmdLibraryRecreate, false},
                            {kCmdLibraryPlay, false}, {kCmdYourTurn, true}, {kCmdLibraryYourTurn, false},
                            {kCmdPracticeAgain, false}}));
    ShowTutorState(tutor::kBoxRecording);
    E recording = Enabled();
    EXPECT_TRUE(recording[kCmdTutorStop]);
    // While recording, only Stop stays enabled: the count of true entries is exactly one.
    EXPECT_EQ(std::count_if(recording.begin(), recording.end(), [](const auto& e) { return e.second; }), 1);
}

TEST_F(TutorBoxTest, LessonsAreTheTurFilesWithTheirThumbnails)
{
    WriteLesson("km2.tur");
    // An upper-case .TUR file counts as a lesson too, and notes.txt does not.
    WriteLesson("KM1.TUR");
    WriteThumbnail("KM1.thm", 60, 24);
    WriteThumbnail("km2.thm", 200, 200);   // no thumbnail of ours
    std::ofstream(lessons + "notes.txt") << "not a lesson";
    RefreshLessons();
    const std::vector<LessonEntry>& list = TutorLibrary()->Lessons();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "KM1");
    // The expected path joins its parts with backslashes, whatever separator the folder path
    // itself uses.
    EXPECT_EQ(list[0].path, folder.Path() + "\\glib\\tutor\\KM1.TUR");
    ASSERT_NE(list[0].thumbnail, nullptr);
    EXPECT_EQ(list[0].thumbnail->width, 60);
    EXPECT_EQ(list[1].name, "km2");
    EXPECT_EQ(list[1].thumbnail, nullptr);
}

TEST_F(TutorBoxTest, DeleteAsksAndTakesTheLessonWithItsThumbnail)
{
    WriteLesson("km1.tur");
    // The thumbnail's extension differs in case from the lesson's, yet Delete removes it as well.
    WriteThumbnail("km1.THM", 60, 40);
    WriteLesson("km2.tur");
    RefreshLessons();
    TutorLibrary()->Choose(0);
    ASSERT_EQ(DispatchCommand(kCmdLibraryDelete, 0), 1);
    // The single entry shows Delete asked exactly once before removing anything.
    EXPECT_EQ(g_questions, (std::vector<std::string>{"Are you sure to delete?"}));
    EXPECT_FALSE(Exists(lessons + "km1.tur"));
    EXPECT_FALSE(Exists(lessons + "km1.THM"));
    ASSERT_EQ(TutorLibrary()->Lessons().size(), 1u);
    EXPECT_EQ(TutorLibrary()->Lessons()[0].name, "km2");
}

TEST_F(TutorBoxTest, ExportCopiesAndImportTakesTheNextFreeNameAndPlaysIt)
{
    WriteLesson("km1.tur");
    RefreshLessons();
    TutorLibrary()->Choose(0);
    // The chosen name has no extension, and the exported file appears as shared.TUR.
    g_dialogChoice = folder.File("shared");
    ASSERT_EQ(DispatchCommand(kCmdLibraryExport, 0), 1);
    EXPECT_TRUE(Exists(folder.File("shared.TUR")));

    g_dialogChoice = folder.File("shared.TUR");
    // km1 already exists, so the import lands under km2, the next free name.
    ASSERT_EQ(DispatchCommand(kCmdLibraryImport, 0), 1);
    EXPECT_TRUE(Exists(lessons + "km2.tur"));
    ASSERT_TRUE(tutor::WaitForPlaybackEnd(5000));
    // the end of the playback draws the imported lesson's thumbnail
    EXPECT_TRUE(Exists(lessons + "km2.thm"));
    // The library still lists two lessons afterwards.
    TutorInterfaceWake();
    EXPECT_EQ(TutorLibrary()->Lessons().size(), 2u);

    g_dialogChoice.clear();   // cancelled dialogs change nothing
    ASSERT_EQ(DispatchCommand(kCmdLibraryImport, 0), 1);
    // A cancelled import writes no km3.
    EXPECT_FALSE(Exists(lessons + "km3.tur"));
}

}  // namespace

namespace {

TEST_F(TutorBoxTest, TheLibraryOpensUnderTheBoxAndStepsAsideForALessonItStarts)
{
    WriteLesson("km1.tur");
    ASSERT_FALSE(TutorLibrary()->Shown());
    // The lessons are written before the library opens, so the list it shows is filled when it
    // opens.
    ASSERT_EQ(DispatchCommand(kCmdLessonLibrary, 2), 1);
    ASSERT_TRUE(TutorLibrary()->Shown());
    // The library opens 4 units below the bottom of the box.
    EXPECT_EQ(TutorLibrary()->GetRect().top, Tutorials()->GetRect().bottom + 4);
    ASSERT_EQ(TutorLibrary()->Lessons().size(), 1u);   // read again when it opens
    TutorLibrary()->Choose(0);
    ASSERT_EQ(DispatchCommand(kCmdLibraryPlay, 0), 1);
    EXPECT_FALSE(TutorLibrary()->Shown());
    // Waits for the started lesson to finish playing before the fixture tears down.
    ASSERT_TRUE(tutor::WaitForPlaybackEnd(5000));
}

TEST_F(TutorBoxTest, TheBoxCommandShowsAndHidesTheBoxAndTheSettingsKeepIt)
{
    ASSERT_TRUE(Tutorials()->Shown());
    ASSERT_EQ(DispatchCommand(kCmdTutorBox, 2), 1);
    EXPECT_FALSE(Tutorials()->Shown());
    // The saved setting follows the box at once: 0 after hiding it, 1 after showing it again.
    EXPECT_EQ(LoadTutorBoxOpen(), 0);
    ASSERT_EQ(DispatchCommand(kCmdTutorBox, 1), 1);
    EXPECT_TRUE(Tutorials()->Shown());
    EXPECT_EQ(LoadTutorBoxOpen(), 1);
}

}  // namespace
