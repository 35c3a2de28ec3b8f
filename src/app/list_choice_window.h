// The list-choice window Form5 as the user sees it: the two stored lists side by side, the
// title boxes and the instructions, its menus and the hidden "Enter" of the keyboard.
#pragma once

#include <QFont>
#include <QMainWindow>

#include "elements/list_choice.h"

class QAction;
class QLabel;

namespace nuvek {

class CanvasWidget;
struct Palette;

class ListChoiceWindow final : public QMainWindow {
public:
    ListChoiceWindow(ListChoiceSurfaces& surfaces, QWidget* parent);
    ~ListChoiceWindow() override;

    void setChoice(ListChoice& choice);
    // Shows the texts and the menu checks.
    void refresh();
    void setColours(const Palette& palette);
    QAction* item(const std::string& name) const;
    // The window's size against its design size (never below 1): the pictures and the
    // text boxes are shown that many times larger.
    double zoom() const { return zoom_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ListChoiceSurfaces& surfaces_;
    ListChoice* choice_ = nullptr;
    CanvasWidget* image1_ = nullptr;
    CanvasWidget* image2_ = nullptr;
    QLabel* texte1_ = nullptr;
    QLabel* texte2_ = nullptr;
    QLabel* texte3_ = nullptr;
    QAction* confirme_ = nullptr;
    QAction* aliste_ = nullptr;
    QAction* bliste_ = nullptr;
    QFont baseFont_; // the text boxes' font at zoom 1
    double zoom_ = 1;
};

} // namespace nuvek
