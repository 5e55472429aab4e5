#include "app/qt_font_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "app/qt_text.h"
#include "app/window_layout.h"

namespace {
// Qt's own dialog (not the desktop's, which has no Apply button), narrowed
// to what this dialog offers.
void Narrow(QFontDialog& dialog) {
    // The effects (underline, strikeout) are a group of check boxes; the
    // sample beside them, which takes its height from them, keeps it.
    const QList<QGroupBox*> groups = dialog.findChildren<QGroupBox*>(QString(), Qt::FindDirectChildrenOnly);
    for (QGroupBox* effects : groups) {
        if (effects->findChildren<QCheckBox*>().isEmpty()) continue;
        for (QGroupBox* other : groups)
            if (other != effects) other->setMinimumHeight(effects->sizeHint().height());
        effects->hide();
    }
    // The writing-system box is the dialog's one combo box: Latin only.
    for (QComboBox* box : dialog.findChildren<QComboBox*>(QString(), Qt::FindDirectChildrenOnly)) {
        const int latin = box->findText(QFontDatabase::writingSystemName(QFontDatabase::Latin));
        if (latin < 0) continue;
        box->setCurrentIndex(latin);
        emit box->activated(latin);  // the dialog filters its lists on this signal
        box->hide();
        for (QLabel* label : dialog.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
            if (label->buddy() == box) label->hide();
    }
}
}  // namespace

bool ChooseFont(QWidget* parent, const QFont& start, const std::function<void(const QFont&)>& apply) {
    QFontDialog dialog(parent);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    dialog.setWindowTitle(ToQt(FontDialogTitle));
    Narrow(dialog);
    // The family the font resolved to, which the family list holds (a
    // generic name such as "Monospace" is not in it).
    QFont shown = start;
    shown.setFamily(QFontInfo(start).family());
    dialog.setCurrentFont(shown);
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        QPushButton* applyButton = buttons->addButton(QDialogButtonBox::Apply);
        QObject::connect(applyButton, &QPushButton::clicked, &dialog, [&] { apply(dialog.currentFont()); });
    }
    if (dialog.exec() != QDialog::Accepted) return false;
    apply(dialog.selectedFont());
    return true;
}
