// Check marks, enabled and visible states of the menu items, by the items' program names
// ("tempsreel", "listeacces", "précisnorm"...). Several commands decide by whether an item
// is checked, so the state lives with the program's records; the window only shows it.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace nuvek {

struct MenuItemState {
    bool checked = false;
    bool enabled = true;
    bool visible = true;
};

class MenuStates {
public:
    // An item never set reads unchecked, enabled and visible.
    MenuItemState state(std::string_view name) const;
    bool checked(std::string_view name) const { return state(name).checked; }
    bool enabled(std::string_view name) const { return state(name).enabled; }
    bool visible(std::string_view name) const { return state(name).visible; }

    void setChecked(std::string_view name, bool checked);
    void setEnabled(std::string_view name, bool enabled);
    void setVisible(std::string_view name, bool visible);
    // Checks `name` and unchecks the others of its group (radio-like groups of items).
    void checkOnly(std::string_view name, std::initializer_list<std::string_view> group);

    // Told the item's name after every change of its state (the window shows it).
    void setListener(std::function<void(const std::string&)> listener) {
        listener_ = std::move(listener);
    }

private:
    void update(std::string_view name, bool MenuItemState::*field, bool value);
    std::map<std::string, MenuItemState, std::less<>> items_;
    std::function<void(const std::string&)> listener_;
};

} // namespace nuvek
