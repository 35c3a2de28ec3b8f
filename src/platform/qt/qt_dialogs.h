// Message and input boxes with QMessageBox and QInputDialog.
#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <map>
#include <string>

#include "platform/dialogs.h"

namespace nuvek {

class QtDialogs final : public Dialogs {
public:
    // Boxes are centred on `parent` (the main window) when it is given.
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    Answer message(const std::string& text, const std::string& title, DialogButtons buttons,
                   DialogIcon icon, int defaultButton) override;
    std::string input(const std::string& prompt, const std::string& title,
                      const std::string& defaultText,
                      std::optional<DialogPosition> position) override;
    void notice(const std::string& text, const std::string& title, DialogIcon icon) override;

    // The width an input box needs for its whole title in the title bar: the title in a
    // bold face of the box's font, with room for the bar's icon and buttons.
    static int titleWidth(const QWidget& box);

private:
    // The window a box belongs to: the active one, or the one the last box belonged to.
    QWidget* owner();

    QWidget* parent_;
    QPointer<QWidget> lastOwner_;
    // The notices still open, by title; each deletes itself when closed.
    std::map<std::string, QPointer<QMessageBox>> notices_;
};

} // namespace nuvek
