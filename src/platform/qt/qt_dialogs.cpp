#include "platform/qt/qt_dialogs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <vector>

namespace nuvek {

namespace {

// Prompts hold CR LF between lines; Qt wants a bare line feed.
QString shown(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size())).replace("\r\n", "\n");
}

std::vector<QMessageBox::StandardButton> buttonsOf(DialogButtons buttons) {
    switch (buttons) {
    case DialogButtons::Ok:
        return {QMessageBox::Ok};
    case DialogButtons::OkCancel:
        return {QMessageBox::Ok, QMessageBox::Cancel};
    case DialogButtons::YesNo:
        return {QMessageBox::Yes, QMessageBox::No};
    case DialogButtons::YesNoCancel:
        return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case DialogButtons::RetryCancel:
        return {QMessageBox::Retry, QMessageBox::Cancel};
    }
    return {QMessageBox::Ok};
}

QMessageBox::Icon iconOf(DialogIcon icon) {
    switch (icon) {
    case DialogIcon::None:
        return QMessageBox::NoIcon;
    case DialogIcon::Critical:
        return QMessageBox::Critical;
    case DialogIcon::Question:
        return QMessageBox::Question;
    case DialogIcon::Exclamation:
        return QMessageBox::Warning;
    case DialogIcon::Information:
        return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// The buttons speak French whatever translations the system has.
QString captionOf(QMessageBox::StandardButton button) {
    switch (button) {
    case QMessageBox::Yes:
        return QString::fromUtf8("&Oui");
    case QMessageBox::No:
        return QString::fromUtf8("&Non");
    case QMessageBox::Cancel:
        return QString::fromUtf8("Annuler");
    case QMessageBox::Retry:
        return QString::fromUtf8("&Réessayer");
    default:
        return QString::fromUtf8("OK");
    }
}

Answer answerOf(QMessageBox::StandardButton button) {
    switch (button) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    case QMessageBox::Retry:
        return Answer::Retry;
    default:
        return Answer::Ok;
    }
}

} // namespace

// A box belongs to the window the user works in (the browser, the documentation), so that
// the window manager keeps that window, not the main one, under it. Between two boxes the
// window system may have made no window active yet: the next box goes where the last went.
QWidget* QtDialogs::owner() {
    QWidget* active = QApplication::activeWindow();
    if (active && active->isVisible())
        lastOwner_ = active;
    else if (!lastOwner_ || !lastOwner_->isVisible())
        lastOwner_ = parent_;
    return lastOwner_;
}

Answer QtDialogs::message(const std::string& text, const std::string& title, DialogButtons buttons,
                          DialogIcon icon, int defaultButton) {
    QMessageBox box(iconOf(icon), shown(title), shown(text), QMessageBox::NoButton, owner());
    box.setTextFormat(Qt::PlainText);
    const std::vector<QMessageBox::StandardButton> standard = buttonsOf(buttons);
    for (QMessageBox::StandardButton b : standard)
        box.addButton(b)->setText(captionOf(b));
    const std::size_t index = std::size_t(std::clamp(defaultButton, 1, int(standard.size())) - 1);
    box.setDefaultButton(standard[index]);
    // Escape (or closing the box) chooses Cancel when there is one, else the last button.
    box.setEscapeButton(standard.back());
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    return answerOf(clicked ? box.standardButton(clicked) : standard.back());
}

void QtDialogs::notice(const std::string& text, const std::string& title, DialogIcon icon) {
    QPointer<QMessageBox>& box = notices_[title];
    if (!box) {
        box =
            new QMessageBox(iconOf(icon), shown(title), QString(), QMessageBox::NoButton, owner());
        box->addButton(QMessageBox::Ok)->setText(captionOf(QMessageBox::Ok));
        box->setTextFormat(Qt::PlainText);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::NonModal);
    }
    box->setText(shown(text));
    box->show();
}

int QtDialogs::titleWidth(const QWidget& box) {
    QFont bold = box.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // The icon and the three buttons of a title bar, each about a square of its height.
    const int bar = 2 * metrics.height();
    return metrics.horizontalAdvance(box.windowTitle()) + 4 * bar;
}

std::string QtDialogs::input(const std::string& prompt, const std::string& title,
                             const std::string& defaultText,
                             std::optional<DialogPosition> position) {
    QInputDialog dialog(owner());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(shown(title));
    dialog.setLabelText(shown(prompt));
    dialog.setTextValue(shown(defaultText));
    dialog.setOkButtonText(captionOf(QMessageBox::Ok));
    dialog.setCancelButtonText(captionOf(QMessageBox::Cancel));
    // An input box is as narrow as its prompt, and the window manager cuts a longer title:
    // the box is made as wide as the title needs, within the screen.
    int width = titleWidth(dialog);
    if (const QScreen* screen = dialog.screen())
        width = std::min(width, screen->availableGeometry().width());
    // The box's layout sets its own minimum from its children's: the prompt takes it.
    if (auto* label = dialog.findChild<QLabel*>()) label->setMinimumWidth(width);
    if (position) dialog.move(position->left / 15, position->top / 15); // twips to pixels
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.textValue().toStdString();
}

} // namespace nuvek
