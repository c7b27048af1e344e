// A grid of small pictures to choose from (papers, patterns, picture stamps): each place a picture
// with its hint, the chosen one framed and ticked.  A press on a place chooses it and tells the
// container (kEventChanged, the place's number).
#pragma once
#include <string>
#include <vector>

#include "platform/text.h"
#include "widgets/widget.h"

namespace widgets {

class ThumbnailGrid : public virtual Widget {
public:
    // cell: the side of each place; the pictures are drawn centred in it.
    ThumbnailGrid(const Rect& rect, int32_t cell);
    ~ThumbnailGrid() override;

    // Adds a place; the grid takes the picture (null draws the place empty, with its caption).
    void Add(Bitmap* picture, const char* hint, const char* caption = nullptr);
    int Count() const { return static_cast<int>(items_.size()); }
    int Selected() const { return selected_; }
    void SetSelected(int index);
    Rect CellRect(int index);
    int CellAt(Point p);
    // Rows the grid needs for its places at its width.
    int32_t NeededHeight() const;

    int LButtonDown(void* window, uintptr_t wParam, intptr_t lParam) override;
    int LButtonUp(void* window, uintptr_t wParam, intptr_t lParam) override;
    int MouseMove(void* window, uintptr_t wParam, intptr_t lParam) override;
    const char* HintAt(Point p) override;
    void Draw(Bitmap* screen, const Rect& clip) override;

private:
    struct Item {
        Bitmap* picture;
        std::string hint, caption;
    };
    int Columns() const;

    std::vector<Item> items_;
    int32_t cell_;
    int selected_ = -1;
    int pressed_ = -1;
    Bitmap* tick_ = nullptr;
    platform::Font* font_ = nullptr;
};

}  // namespace widgets
