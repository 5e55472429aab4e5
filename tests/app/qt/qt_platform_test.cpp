// The general utilities' screen services on the Qt view, under Qt's
// offscreen platform.
#include "app/qt_platform.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QListWidget>

#include "app/qt_view.h"
#include "level/general_utils.h"
#include "qt_test_support.h"

namespace {

TEST(QtPlatform, TheCharacterWidthFollowsTheFont) {
    auto view = MakeView();
    ASSERT_NE(view, nullptr) << "QT_QPA_PLATFORM=offscreen is expected";
    FontSpec small, large, bold;
    small.pointSize = 8;
    large.pointSize = 32;
    bold.pointSize = 32;
    bold.bold = true;
    const int32_t narrow = view->AverageCharWidth(small), wide = view->AverageCharWidth(large);
    EXPECT_GT(narrow, 0);
    // Four times the point size gives roughly four times the width; asking only for more than
    // double leaves room for rounding.
    EXPECT_GT(wide, 2 * narrow);
    // Bold glyphs can be as wide as the regular ones, as in many fixed-width fonts, so equal
    // widths pass.
    EXPECT_GE(view->AverageCharWidth(bold), wide);
    EXPECT_GT(view->AverageCharWidth(FontSpec{}), 0);  // the application's font
}

TEST(QtPlatform, TheMousePositionIsTheCursors) {
    auto view = MakeView();
    ASSERT_NE(view, nullptr);
    QCursor::setPos(123, 45);
    EXPECT_EQ(view->MousePosition(), (Point{123, 45}));
}

TEST(QtPlatform, ListHelpersReadTheSelectedLineOfAListWidget) {
    auto view = MakeView();  // the application object
    ASSERT_NE(view, nullptr);
    QListWidget list;
    list.addItems({QStringLiteral("first"), QStringLiteral("zweite \u00e4")});
    QtListControl control(list);
    struct Step { int row; bool clear; const char* text; int32_t index; };
    // Row -1 means no current line. Index 0 comes back both without a selection and for the first
    // line, so only the text tells these two apart.
    const Step steps[] = {
        {-1, false, "", 0},
        {1, false, "zweite \xc3\xa4", 1},
        {1, true, "", 0},  // the current line without a selection
        {0, false, "first", 0},
    };
    for (const Step& s : steps) {
        list.setCurrentRow(s.row);
        // setCurrentRow also selects the row, so the selection has to be cleared after it. Row 1
        // then stays current, yet the helpers give "" and 0 instead of its text and 1.
        if (s.clear) list.clearSelection();
        EXPECT_EQ(ListSelectedText(control), s.text) << s.row;
        EXPECT_EQ(ListSelectedIndex(control), s.index) << s.row;
    }
    EXPECT_EQ(control.ItemCount(), 2);
    // An index past the two items gives an empty text.
    EXPECT_EQ(control.ItemText(5), "");
}

}  // namespace
