// Shared helpers of the selection tests: a document fixture with the selection hooks, the undo
// history and a recorder that keeps the tutorial records the tests look at.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "doc_fixture.h"
#include "document/selection.h"
#include "document/tutorial_hooks.h"
#include "document/undo.h"
#include "select/coverage_mask.h"
#include "select/floating_paste.h"
#include "select/select_options.h"
#include "select/selection_edit.h"

// One captured call of the tutorial selection-mask hook: the box it reported and its own copy of
// the w × h coverage bytes, so a test can read them after the caller's buffer is gone.
struct SelectionRecordSeen {
    int32_t x, y, w, h;
    std::vector<uint8_t> coverage;
};

// Everything the hooks set up in SetUp reported during one test, in call order; placed keeps only
// each image's position and size, and timers keeps only the timer ids.
struct Recorded {
    std::vector<SelectionRecordSeen> selections;
    std::vector<uint32_t> tolerances;
    struct Placed {
        int32_t x, y, w, h;
    };
    std::vector<Placed> placed;
    std::vector<int> timers;
};
// A single global shared by every selection test file, because the captureless hook lambdas can
// only reach it this way; SetUp clears it so no test sees another's records.
inline Recorded g_recorded;

class SelectTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        // Hooks and options are reset before the undo history and selection hooks are installed,
        // so settings left by an earlier test do not carry over.
        ResetUndoUiHooks();
        ResetTutorialHooks();
        ResetSelectOptions();
        InstallUndoHistory();
        InstallSelectionHooks();
        g_recorded = Recorded{};
        g_tutorialHooks.selectionMask = [](int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* c) {
            // The copy is w × h bytes, so a cleared selection reported with a zero width or height
            // is stored as an empty vector.
            g_recorded.selections.push_back({x, y, w, h, std::vector<uint8_t>(c, c + size_t(w) * size_t(h))});
        };
        g_tutorialHooks.magicTolerance = [](uint32_t t) { g_recorded.tolerances.push_back(t); };
        g_tutorialHooks.placedImage = [](int32_t x, int32_t y, const Bitmap* b) {
            g_recorded.placed.push_back({x, y, b->width, b->height});
        };
        g_undoUiHooks.startTimer = [](int id, int) { g_recorded.timers.push_back(id); };
    }
    void TearDown() override
    {
        // A floating paste a test left open is dropped here, before the document fixture tears
        // down.
        DiscardFloatingPaste();
        DocTest::TearDown();
        ResetUndoUiHooks();
        ResetTutorialHooks();
        ResetSelectOptions();
    }

    // The selection as rows of '#' (255), '.' (0) and '+' (partial), over the given canvas box.
    static std::string Picture(const Document* doc, const Rect& box)
    {
        std::string s;
        // The box is half-open: {10, 2, 15, 5} gives three rows of five characters, for x 10 to 14
        // and y 2 to 4.
        for (int32_t y = box.top; y < box.bottom; ++y) {
            for (int32_t x = box.left; x < box.right; ++x) {
                const int c = SelectionCoverage(doc, x, y);
                s += c == 255 ? '#' : c == 0 ? '.' : '+';
            }
            s += '\n';
        }
        return s;
    }
    static std::string Picture(const CoverageMask& m)
    {
        std::string s;
        for (int32_t j = 0; j < m.h; ++j) {
            for (int32_t i = 0; i < m.w; ++i) {
                const int c = m.Row(j)[i];
                s += c == 255 ? '#' : c == 0 ? '.' : '+';
            }
            s += '\n';
        }
        return s;
    }
    // A mask from rows of '#' and '.', at (x, y).
    static CoverageMask MaskFrom(int32_t x, int32_t y, std::initializer_list<const char*> rows)
    {
        CoverageMask m;
        // The width comes from the first row, so rows must not be empty and every row needs at
        // least that many characters.
        const int32_t w = static_cast<int32_t>(std::string(*rows.begin()).size());
        m.Allocate(x, y, w, static_cast<int32_t>(rows.size()));
        int32_t j = 0;
        for (const char* r : rows) {
            for (int32_t i = 0; i < w; ++i)
                m.Row(j)[i] = r[i] == '#' ? 255 : 0;
            ++j;
        }
        return m;
    }
};
