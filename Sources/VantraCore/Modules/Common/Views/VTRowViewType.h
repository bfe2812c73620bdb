#pragma once
// The kind of an icon row: whether it shows the left column (the round icon or photo) and what
// its right column holds: the action button as a link or outlined, the chevron, or nothing.

#include <optional>
#include <string>
#include <variant>

namespace VantraCore {

class VTRowViewType {
public:
    // The cases in declaration order; `kind()` names the case of a value.
    enum class Case { iconLink, iconButton, icon, iconCarrot, noIconCarrot };

    struct IconLink {
        std::string buttonTitle;
        bool operator==(const IconLink&) const = default;
    };
    struct IconButton {
        std::string buttonTitle;
        bool operator==(const IconButton&) const = default;
    };
    struct Icon {
        bool operator==(const Icon&) const = default;
    };
    struct IconCarrot {
        bool operator==(const IconCarrot&) const = default;
    };
    struct NoIconCarrot {
        bool operator==(const NoIconCarrot&) const = default;
    };

    // Alternatives in the order of Case.
    using Value = std::variant<IconLink, IconButton, Icon, IconCarrot, NoIconCarrot>;

    // The action button with a clear border, like a link.
    static VTRowViewType iconLink(std::string buttonTitle) { return {IconLink{std::move(buttonTitle)}}; }
    // The outlined action button.
    static VTRowViewType iconButton(std::string buttonTitle) { return {IconButton{std::move(buttonTitle)}}; }
    // Neither button nor chevron.
    static VTRowViewType icon() { return {Icon{}}; }
    static VTRowViewType iconCarrot() { return {IconCarrot{}}; }
    // The chevron, and no left column.
    static VTRowViewType noIconCarrot() { return {NoIconCarrot{}}; }

    Case kind() const { return static_cast<Case>(value_.index()); }
    const Value& value() const { return value_; }
    // The action button's title of iconLink and iconButton; none for the other kinds.
    std::optional<std::string> buttonTitle() const {
        if (auto link = std::get_if<IconLink>(&value_))
            return link->buttonTitle;
        if (auto button = std::get_if<IconButton>(&value_))
            return button->buttonTitle;
        return std::nullopt;
    }

    bool operator==(const VTRowViewType&) const = default;

private:
    VTRowViewType(Value value) : value_(std::move(value)) {}
    Value value_;
};

} // namespace VantraCore
