/*
 * Keeps menu item states by name and calls the listener only when a value actually changes.
 * setChecked, setEnabled and setVisible all go through update, which stores an item on its first
 * write.
 */
#include "core/menu_state.h"

namespace nuvek {

MenuItemState MenuStates::state(std::string_view name) const {
    const auto it = items_.find(name);
    return it == items_.end() ? MenuItemState{} : it->second;
}

void MenuStates::update(std::string_view name, bool MenuItemState::*field, bool value) {
    auto it = items_.find(name);
    // Setting a never-stored item to its default still creates its entry but tells no one.
    if (it == items_.end()) it = items_.emplace(std::string(name), MenuItemState{}).first;
    if (it->second.*field == value) return;
    it->second.*field = value;
    if (listener_) listener_(it->first);
}

void MenuStates::setChecked(std::string_view name, bool checked) {
    update(name, &MenuItemState::checked, checked);
}

void MenuStates::setEnabled(std::string_view name, bool enabled) {
    update(name, &MenuItemState::enabled, enabled);
}

void MenuStates::setVisible(std::string_view name, bool visible) {
    update(name, &MenuItemState::visible, visible);
}

// The others are unchecked first; name is checked even when it is not listed in group.
void MenuStates::checkOnly(std::string_view name, std::initializer_list<std::string_view> group) {
    for (std::string_view other : group)
        if (other != name) setChecked(other, false);
    setChecked(name, true);
}

} // namespace nuvek
