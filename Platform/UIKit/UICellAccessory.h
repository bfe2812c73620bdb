#pragma once
// An accessory a list cell shows at its trailing edge. Only the outline disclosure exists here:
// the mark of a parent row in an outline list; with the header style a tap anywhere on the row
// expands or collapses it, with the cell style only a tap on the mark does.

#include "UIKit/CGFloat.h"

#include <functional>
#include <memory>
#include <optional>

namespace UIKit {

class UIColor;

enum class UICellAccessoryDisplayedState { always, whenEditing, whenNotEditing };
enum class UICellAccessoryOutlineDisclosureStyle { automatic, header, cell };
struct UICellAccessoryOutlineDisclosureOptions {
    UICellAccessoryOutlineDisclosureStyle style = UICellAccessoryOutlineDisclosureStyle::automatic;
    std::optional<bool> isHidden;
    std::optional<CGFloat> reservedLayoutWidth;
    std::shared_ptr<UIColor> tintColor; // none: the cell's tint colour
};

class UICellAccessory {
public:
    using DisplayedState = UICellAccessoryDisplayedState;
    using OutlineDisclosureStyle = UICellAccessoryOutlineDisclosureStyle;
    using OutlineDisclosureOptions = UICellAccessoryOutlineDisclosureOptions;

    static UICellAccessory outlineDisclosure(DisplayedState displayed = DisplayedState::whenNotEditing,
                                             OutlineDisclosureOptions options = {},
                                             std::function<void()> actionHandler = nullptr) {
        return UICellAccessory(displayed, std::move(options), std::move(actionHandler));
    }

    DisplayedState displayedState() const { return displayed_; }
    const OutlineDisclosureOptions& outlineOptions() const { return options_; }
    const std::function<void()>& actionHandler() const { return actionHandler_; }
    // Shown outside editing (lists here never edit) and not hidden by its options.
    bool isShown() const {
        return displayed_ != DisplayedState::whenEditing && !options_.isHidden.value_or(false);
    }
    // A tap on the whole row toggles the parent (the automatic style does so for a header row,
    // which is how the outline's parents are used here).
    bool togglesOnRowTap() const { return options_.style != OutlineDisclosureStyle::cell; }

private:
    UICellAccessory(DisplayedState displayed, OutlineDisclosureOptions options, std::function<void()> handler)
        : displayed_(displayed), options_(std::move(options)), actionHandler_(std::move(handler)) {}

    DisplayedState displayed_;
    OutlineDisclosureOptions options_;
    std::function<void()> actionHandler_;
};

} // namespace UIKit
