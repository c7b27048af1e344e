// The ring of undo records: pushing, undoing, redoing and dropping records.
#include <cstdio>
#include <new>

#include "document/document_hooks.h"
#include "document/undo_record.h"

namespace {

void NoSound(int) {}
void NoButtons(int, int) {}
// Zero positions mean no tutorial; Undo and Redo skip windTutorial for a zero position.
void NoPositions(uint32_t* a, uint32_t* b) { *a = *b = 0; }
void NoWind(uint32_t) {}
void NoSelection(Document*, const void*, size_t) {}
void NoTimer(int, int) {}
constexpr UndoUiHooks kDefaultUndoUiHooks = {NoSound, NoButtons, NoPositions, NoWind, NoSelection, NoTimer};

// The history the toolbar buttons show.
const UndoHistory* g_active = nullptr;
// Set while a record is applied: the operations it drives push nothing.
bool g_applying = false;

int32_t Next(const UndoHistory* h, int32_t i) { return (i + 1) % h->capacity; }
// Adds capacity before the modulo, so slot 0 steps back to capacity − 1 rather than −1.
int32_t Prev(const UndoHistory* h, int32_t i) { return (i + h->capacity - 1) % h->capacity; }

// Only the active history drives the buttons: undo is enabled while cursor differs from oldest,
// redo while it differs from redoEnd.
void ShowButtons(const UndoHistory* h)
{
    if (h && h == g_active)
        g_undoUiHooks.setButtons(h->cursor != h->oldest, h->cursor != h->redoEnd);
}

// Frees the record by its type, then marks the slot empty, with no tutorial positions.
void ClearSlot(UndoSlot* s)
{
    if (s->record)
        FreeUndoRecord(static_cast<UndoType>(s->type), s->record);
    s->record = nullptr;
    s->type = kUndoNone;
    s->tutorA = s->tutorB = 0;
}

// While a record is applied, the operations it calls record neither undo nor tutorial steps.
struct ApplyScope {
    // The member initialiser copies the hooks before the constructor body resets them, so the
    // destructor restores the recorder's own table.
    TutorialHooks saved = g_tutorialHooks;
    ApplyScope()
    {
        g_applying = true;
        ResetTutorialHooks();
    }
    ~ApplyScope()
    {
        g_tutorialHooks = saved;
        g_applying = false;
    }
    ApplyScope(const ApplyScope&) = delete;
    ApplyScope& operator=(const ApplyScope&) = delete;
};

}  // namespace

UndoUiHooks g_undoUiHooks = kDefaultUndoUiHooks;
void ResetUndoUiHooks() { g_undoUiHooks = kDefaultUndoUiHooks; }

int CreateUndoHistory(Document* doc, int capacity)
{
    // One slot could never hold an undoable record: each commit would bring cursor round to
    // oldest.
    if (!doc || capacity < 2)
        return 0;
    auto* h = new (std::nothrow) UndoHistory{};
    // Value-initialised, but zero is kUndoPaint, hence the loop that marks every slot kUndoNone.
    UndoSlot* slots = h ? new (std::nothrow) UndoSlot[static_cast<size_t>(capacity)]{} : nullptr;
    if (!slots) {
        delete h;
        return 0;
    }
    for (int i = 0; i < capacity; ++i)
        slots[i].type = kUndoNone;
    h->slots = slots;
    h->capacity = capacity;
    // Any history the document already has is freed first; the new one becomes active with both
    // buttons off.
    DiscardUndoHistory(doc);
    doc->history = h;
    g_active = h;
    g_undoUiHooks.setButtons(0, 0);
    return 1;
}

void DiscardUndoHistory(Document* doc)
{
    UndoHistory* h = doc ? doc->history : nullptr;
    if (!h)
        return;
    for (int i = 0; i < h->capacity; ++i)
        ClearSlot(&h->slots[i]);
    delete[] h->slots;
    if (g_active == h)
        g_active = nullptr;
    delete h;
    doc->history = nullptr;
}

void ActivateUndoHistory(Document* doc)
{
    g_active = doc ? doc->history : nullptr;
    if (g_active)
        ShowButtons(g_active);
    else
        g_undoUiHooks.setButtons(0, 0);
}

int DiscardRedo(Document* doc)
{
    UndoHistory* h = doc ? doc->history : nullptr;
    if (!h)
        return 0;
    int dropped = 0;
    // Walks forward with wrap-around: capacity 40, cursor 38, redoEnd 1 clears slots 38, 39 and 0
    // and drops 3.
    for (int32_t i = h->cursor; i != h->redoEnd; i = Next(h, i), ++dropped)
        ClearSlot(&h->slots[i]);
    h->redoEnd = h->cursor;
    if (dropped)
        ShowButtons(h);
    return dropped;
}

void ForgetTutorialPositions(Document* doc)
{
    UndoHistory* h = doc ? doc->history : nullptr;
    if (!h)
        return;
    for (int32_t i = 0; i < h->capacity; ++i)
        h->slots[i].tutorA = h->slots[i].tutorB = 0;
}

int CanUndo(const Document* doc) { return doc && doc->history && doc->history->cursor != doc->history->oldest; }
int CanRedo(const Document* doc) { return doc && doc->history && doc->history->cursor != doc->history->redoEnd; }

// Returns null while a record is applied, so the operations undo and redo drive push nothing. The
// record fills the slot at cursor, but counts only once CommitPush advances the cursor.
UndoRecord* BeginPush(Document* doc, UndoType type)
{
    UndoHistory* h = doc ? doc->history : nullptr;
    if (!h || g_applying)
        return nullptr;
    auto* record = new (std::nothrow) UndoRecord{};
    if (!record)
        return nullptr;
    // Undone records can never be redone after a new operation.
    DiscardRedo(doc);
    // In a full ring this is the oldest record.
    UndoSlot* slot = &h->slots[h->cursor];
    ClearSlot(slot);
    slot->type = type;
    slot->record = record;
    // The tutorial positions are taken at push time; Undo winds back to tutorA and Redo forward to
    // tutorB.
    g_undoUiHooks.tutorialPositions(&slot->tutorA, &slot->tutorB);
    return record;
}

void CommitPush(Document* doc)
{
    UndoHistory* h = doc->history;
    // A push makes the new record the newest: cursor and redoEnd move together. Capacity 40,
    // oldest 0: the 40th push moves cursor to 0, which pushes oldest to 1, leaving 39 records
    // undoable.
    h->cursor = h->redoEnd = Next(h, h->cursor);
    if (h->cursor == h->oldest)
        h->oldest = Next(h, h->oldest);
    ShowButtons(h);
}

int Undo(Document* doc)
{
    UndoHistory* h = doc ? doc->history : nullptr;
    if (!h)
        return 0;
    if (h->cursor == h->oldest) {
        g_undoUiHooks.playSound(kUndoEmptySoundEffect);
        return 0;
    }
    // The newest done record sits just before the cursor.
    const int32_t at = Prev(h, h->cursor);
    UndoSlot* slot = &h->slots[at];
    bool ok;
    {
        // The scope ends before the cursor moves, so the tutorial hooks are restored before the
        // buttons update and the tutorial winds.
        ApplyScope scope;
        ok = slot->record && ApplyUndoRecord(doc, static_cast<UndoType>(slot->type), slot->record, true);
    }
    // A failed apply leaves the cursor alone, so the record stays done.
    if (!ok)
        return 0;
    // The flag tells the record which side of the operation it now owns.
    slot->record->undone = true;
    h->cursor = at;
    ShowButtons(h);
    if (slot->tutorA)
        g_undoUiHooks.windTutorial(slot->tutorA);
    return 1;
}

int Redo(Document* doc)
{
    UndoHistory* h = doc ? doc->history : nullptr;
    if (!h || h->cursor == h->redoEnd)
        return 0;
    // The first undone record is the one at the cursor.
    UndoSlot* slot = &h->slots[h->cursor];
    bool ok;
    {
        ApplyScope scope;
        ok = slot->record && ApplyUndoRecord(doc, static_cast<UndoType>(slot->type), slot->record, false);
    }
    if (!ok)
        return 0;
    slot->record->undone = false;
    h->cursor = Next(h, h->cursor);
    ShowButtons(h);
    if (slot->tutorB)
        g_undoUiHooks.windTutorial(slot->tutorB);
    return 1;
}
