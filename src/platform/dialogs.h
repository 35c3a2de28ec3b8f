// Message boxes, input boxes and notices. Every question the program asks goes through here,
// so tests can answer them and check the exact texts.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace nuvek {

enum class DialogButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class DialogIcon { None, Critical, Question, Exclamation, Information };

// The answers keep their historical numbers, which some texts and files rely on.
enum class Answer : int { Ok = 1, Cancel = 2, Retry = 4, Yes = 6, No = 7 };

// A position on the screen in twips (1/15 pixel), as input box positions are given.
struct DialogPosition {
    int left = 0;
    int top = 0;
};

// Joins prompt lines with CR LF, the line separator of every prompt.
std::string joinLines(std::initializer_list<std::string_view> lines);

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // text: lines joined by CR LF. defaultButton: 1, 2 or 3, the position of the button
    // that Enter chooses among those of `buttons` (Yes/No with default 2 defaults to No).
    // Closing the box without choosing answers Cancel when there is a Cancel button,
    // otherwise OK or No as the toolkit does.
    virtual Answer message(const std::string& text, const std::string& title,
                           DialogButtons buttons = DialogButtons::Ok,
                           DialogIcon icon = DialogIcon::None, int defaultButton = 1) = 0;

    // A message that waits for nobody: shown with an OK button while the program goes on
    // behind it (the links' losses, which must not hold the calculation and the rotor).
    // A later notice of the same title takes the place of one still open, so that
    // unattended messages never pile up.
    virtual void notice(const std::string& text, const std::string& title, DialogIcon icon) = 0;

    // Returns the text typed, or an empty text when the user cancels.
    virtual std::string input(const std::string& prompt, const std::string& title,
                              const std::string& defaultText = {},
                              std::optional<DialogPosition> position = {}) = 0;
};

} // namespace nuvek
