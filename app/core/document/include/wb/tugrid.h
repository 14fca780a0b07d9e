#pragma once
// Cells of the pair editor's grid. Column (x): 0 lock, 1 number, 2 head edit, 3 original,
// 4 translation, 5 tail edit, 6 bookmark; row (y): the grid index of a displayed pair.
// Plain values; the nil grid {0x7fffffff, 0x7fffffff} means "no cell".

#include <QString>
#include <cstdint>

struct TUGrid {
    int32_t x = 0;
    int32_t y = 0;
};

struct TUGSize {
    int32_t w = 0;
    int32_t h = 0;
};

// A rectangle of cells; containment is half-open on both axes.
struct TUIRect {
    TUGrid loc;
    TUGSize sz;
};

inline constexpr int32_t kTUNilGridValue = 0x7fffffff;
inline constexpr TUGrid TUNilGrid{kTUNilGridValue, kTUNilGridValue};

// Grid columns.
enum TUGridColumn : int32_t {
    kTUColumnLock = 0,
    kTUColumnNumber = 1,
    kTUColumnHeadEdit = 2,
    kTUColumnOriginal = 3,
    kTUColumnTranslation = 4,
    kTUColumnTailEdit = 5,
    kTUColumnBookmark = 6,
};

inline TUGrid TUMakeGrid(int32_t x, int32_t y) { return TUGrid{x, y}; }
inline TUGSize TUMakeGSize(int32_t w, int32_t h) { return TUGSize{w, h}; }
inline TUIRect TUMakeGRect(int32_t x, int32_t y, int32_t w, int32_t h) {
    return TUIRect{{x, y}, {w, h}};
}

bool TULocXInGRect(int32_t x, const TUIRect& rect);
bool TULocYInGRect(int32_t y, const TUIRect& rect);
bool TUGridInGRect(const TUGrid& grid, const TUIRect& rect);
bool TUEqualGrids(const TUGrid& a, const TUGrid& b);
bool TUIsNilGrid(const TUGrid& grid);
bool TUEqualGSizes(const TUGSize& a, const TUGSize& b);
// Width or height 0.
bool TUIsEmptyGRect(const TUIRect& rect);
bool TUEquaGRects(const TUIRect& a, const TUIRect& b);

// "{x, y}", "{w, h}" and "{{x, y},{w, h}}".
QString TUStringFromGrid(const TUGrid& grid);
QString TUStringFromGSize(const TUGSize& size);
QString TUStringFromGRect(const TUIRect& rect);
