/*
 * Answers the utilities' platform questions from Qt's font metrics, cursor and list widget,
 * converted to their own types. QtListControl reads the widget through a reference at each call,
 * so the widget must outlive it.
 */
#include "app/qt_platform.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QListWidget>

#include "app/qt_text.h"

int32_t QtAverageCharWidth(const FontSpec& spec) {
    QFont font = QApplication::font();
    if (!spec.family.empty()) font.setFamily(ToQt(spec.family));
    if (spec.pointSize > 0) font.setPointSize(spec.pointSize);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Integer division drops the fraction: 389 pixels over 52 letters give 7.
    return QFontMetrics(font).horizontalAdvance(letters) / static_cast<int>(letters.size());
}

Point QtMousePosition() {
    const QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}

int32_t QtListControl::ItemCount() const { return list_.count(); }

std::string QtListControl::ItemText(int32_t index) const {
    // An index outside the list yields a null item, hence an empty text.
    const QListWidgetItem* item = list_.item(index);
    return item ? FromQt(item->text(), false) : std::string();
}

int32_t QtListControl::ItemIndex() const {
    const QListWidgetItem* item = list_.currentItem();
    return item && item->isSelected() ? list_.currentRow() : -1;
}
