// Saving from the program: names forced to ".vkd", the document's file state, and the question a
// modified document asks when it closes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "doc_fixture.h"
#include "document/document_save.h"
#include "document/vkd_file.h"
#include "vkd_test_util.h"

namespace {

// The message-box hook returns this for every question; each case sets it before the call it
// checks.
int g_answer = kAnswerYes;
// Each message box shown, in order, as "caption|text", so a case can compare the exact questions
// asked.
std::vector<std::string> g_asked;
// The folder the dialog hook hands back, the name it gives once no queued name is left, and the
// start folder the code under test passed to it.
std::string g_dialogFolder, g_dialogName, g_dialogStart;
// names the dialog gives, one per opening, before it falls back to g_dialogName
std::vector<std::string> g_dialogNames;
int g_dialogs = 0;
int g_titles = 0;

class DocumentSaveTest : public DocTest {
protected:
    // The base fixture is set up first, then the save hooks are reset before the fakes are
    // installed, so no hook left by an earlier test is called.
    void SetUp() override
    {
        DocTest::SetUp();
        ResetSaveHooks();
        g_answer = kAnswerYes;
        g_asked.clear();
        g_dialogName.clear();
        g_dialogStart.clear();
        g_titles = 0;
        // The trailing "/" lets the first test check that the stored directory comes back without
        // it.
        g_dialogFolder = dir.Path().string() + "/";
        // The first test expects the dialog to start in this folder.
        SetPictureFolder(dir.Path().string().c_str());
        g_documentHooks.messageBox = [](const char* text, const char* caption) {
            g_asked.push_back(std::string(caption) + "|" + text);
            return g_answer;
        };
        g_dialogNames.clear();
        g_dialogs = 0;
        // Queued names are used first, in order, then g_dialogName; an empty name returns 0, as a
        // cancelled dialog. For example, {"cat", ""} gives "cat" at the first opening and a cancel
        // at the second.
        g_saveHooks.saveDialog = [](const char* start, char folder[kPathSize], char name[kPathSize]) {
            g_dialogStart = start;
            ++g_dialogs;
            std::string chosen = g_dialogName;
            if (!g_dialogNames.empty()) {
                chosen = g_dialogNames.front();
                g_dialogNames.erase(g_dialogNames.begin());
            }
            if (chosen.empty())
                return 0;
            std::snprintf(folder, kPathSize, "%s", g_dialogFolder.c_str());
            std::snprintf(name, kPathSize, "%s", chosen.c_str());
            return 1;
        };
        g_saveHooks.titleChanged = [](Document*) { ++g_titles; };
    }
    void TearDown() override
    {
        // The save hooks are reset after the base teardown, so later tests never reach these fakes
        // or their globals.
        DocTest::TearDown();
        ResetSaveHooks();
    }
    ScratchDir dir;
};

// The extension is added unless the name already ends in ".vkd" in any letter case, so "cat.bmp"
// becomes "cat.bmp.vkd".
TEST_F(DocumentSaveTest, NamesAreForcedToVkdAndTheDocumentTakesTheFile)
{
    const struct {
        const char* given;
        const char* stored;
    } cases[] = {{"cat", "cat.vkd"}, {"cat.VKD", "cat.VKD"}, {"cat.bmp", "cat.bmp.vkd"}, {"a.vkd", "a.vkd"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        Document* doc = Blank(8, 8);
        doc->modified = 1;
        g_dialogName = c.given;
        ASSERT_EQ(SaveDocumentAs(doc), 1);
        EXPECT_STREQ(doc->fileName, c.stored);
        EXPECT_EQ(std::filesystem::path(doc->directory), dir.Path());   // trailing separator stripped
        EXPECT_EQ(doc->hasFile, 1u);
        EXPECT_EQ(doc->modified, 0u);
        EXPECT_TRUE(std::filesystem::exists(dir.Path() / c.stored));
        EXPECT_EQ(g_dialogStart, dir.Path().string());
    }
    // There is one title change for each of the four successful saves.
    EXPECT_EQ(g_titles, 4);

    // "save" with a file writes there without a dialog.
    Document* doc = CurrentDocument();
    doc->modified = 1;
    g_dialogName.clear();
    g_dialogStart.clear();
    // Removing the file first shows that SaveDocument wrote it again.
    std::filesystem::remove(dir.Path() / "a.vkd");
    ASSERT_EQ(SaveDocument(doc), 1);
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "a.vkd"));
    // An empty start folder shows the dialog never opened.
    EXPECT_EQ(g_dialogStart, "");
}

// The dialog's overwrite prompt only saw the name as typed; when ".vkd" turns it into a file that
// exists, the user is asked, and "no" leaves that file as it was and goes back to the dialog.
TEST_F(DocumentSaveTest, ANameThatBecomesAnExistingFileAsksBeforeReplacingIt)
{
    // This is the exact prompt expected when the name gains ".vkd" and then matches the existing
    // cat.vkd.
    const std::string question = "Save File|cat.vkd already exists.\nDo you want to replace it?";
    const struct {
        const char* what;
        std::vector<std::string> names;   // the dialog's answers; empty: cancelled
        int answer;
        int saved;
        std::vector<std::string> asks;
        int dialogs;
        const char* written;              // the file the document now has, or null
    } cases[] = {
        {"no, then cancel", {"cat", ""}, kAnswerNo, 0, {question}, 2, nullptr},
        {"no, then another name", {"cat", "dog"}, kAnswerNo, 1, {question}, 2, "dog.vkd"},
        {"yes", {"cat"}, kAnswerYes, 1, {question}, 1, "cat.vkd"},
        // the dialog confirmed this very file (it asked itself), or nothing is there to lose
        {"confirmed by the dialog", {"cat.vkd"}, kAnswerNo, 1, {}, 1, "cat.vkd"},
        {"a new file", {"bird"}, kAnswerNo, 1, {}, 1, "bird.vkd"},
    };
    // Each case starts with cat.vkd holding known text and with no dog.vkd or bird.vkd, so the
    // content and existence checks show what this case wrote.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* stale : {"dog.vkd", "bird.vkd"})
            std::filesystem::remove(dir.Path() / stale);
        const std::string previous = "the cat picture, not to be lost";
        std::ofstream(dir.Path() / "cat.vkd", std::ios::binary) << previous;
        Document* doc = Blank(8, 8);
        doc->modified = 1;
        g_dialogNames = c.names;
        g_dialogs = 0;
        g_answer = c.answer;
        g_asked.clear();
        EXPECT_EQ(SaveDocumentAs(doc), c.saved);
        EXPECT_EQ(g_asked, c.asks);
        EXPECT_EQ(g_dialogs, c.dialogs);
        // the dialog opens again where the user was
        EXPECT_EQ(g_dialogStart, dir.Path().string());
        // cat.vkd must keep its old bytes unless this case saved over it.
        const bool catReplaced = c.written && std::string(c.written) == "cat.vkd";
        std::ifstream cat(dir.Path() / "cat.vkd", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(cat), {}) == previous, !catReplaced);
        if (c.written) {
            EXPECT_STREQ(doc->fileName, c.written);
            EXPECT_EQ(doc->modified, 0u);
            // The saved file is larger than the placeholder text, so a real document was written
            // there.
            EXPECT_GT(std::filesystem::file_size(dir.Path() / c.written), previous.size());
        } else {
            // After a cancel, the document stays modified and still has no file.
            EXPECT_EQ(doc->modified, 1u);
            EXPECT_EQ(doc->hasFile, 0u);
        }
        CloseDocument(doc);
    }
}

// In this table, 1 in closes means the close may go on and 0 means it is stopped. "folder gone"
// names a subfolder that does not exist, so the save fails, the warning follows the prompt, and
// the close is refused.
TEST_F(DocumentSaveTest, CloseQuestionFollowsTheAnswer)
{
    const std::string asked = std::string("Prompt|") + kSavePromptText;
    const std::string failed = std::string("WARNING|") + kSaveFailedText;
    const struct {
        const char* what;
        bool modified;
        bool hasFile;
        int answer;
        const char* dialogName;   // empty: the dialog is cancelled
        int closes;
        std::vector<std::string> asks;
        bool written;
    } cases[] = {
        {"unmodified", false, true, kAnswerYes, "", 1, {}, false},
        {"no", true, true, kAnswerNo, "", 1, {asked}, false},
        {"cancel", true, true, kAnswerCancel, "", 0, {asked}, false},
        {"yes with a file", true, true, kAnswerYes, "", 1, {asked}, true},
        {"yes through the dialog", true, false, kAnswerYes, "pic", 1, {asked}, true},
        {"yes, dialog cancelled", true, false, kAnswerYes, "", 0, {asked}, false},
        {"yes, folder gone", true, false, kAnswerYes, "gone/pic", 0, {asked, failed}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(dir.Path() / "pic.vkd");
        Document* doc = Blank(8, 8);
        doc->modified = c.modified;
        doc->hasFile = c.hasFile;
        std::snprintf(doc->directory, kPathSize, "%s", dir.Path().string().c_str());
        // With a file, a save writes PIC.vkd; through the dialog it writes pic.vkd, and the check
        // below looks for whichever one applies.
        std::snprintf(doc->fileName, kPathSize, "%s", c.hasFile ? "PIC" : "Untitled");
        g_answer = c.answer;
        g_dialogName = c.dialogName;
        g_asked.clear();
        EXPECT_EQ(AskSaveBeforeClose(doc), c.closes);
        EXPECT_EQ(g_asked, c.asks);
        const bool written = std::filesystem::exists(dir.Path() / (c.hasFile ? "PIC.vkd" : "pic.vkd"));
        EXPECT_EQ(written, c.written);
        // The modified flag is cleared only when the document was written, and it stays clear if
        // it was never set.
        EXPECT_EQ(doc->modified, c.written || !c.modified ? 0u : 1u);
        // Removing PIC.vkd lets the next case's existence check start from nothing.
        std::filesystem::remove(dir.Path() / "PIC.vkd");
        CloseDocument(doc);
    }
}

}  // namespace
