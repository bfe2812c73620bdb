#pragma once
// The notes editor's client: it hears the text when the patient taps Done (never on Back).

#include <optional>
#include <string>

namespace VantraCore {

class VTCommentsViewControllerDelegate {
public:
    virtual ~VTCommentsViewControllerDelegate() = default;
    virtual void didUpdate(const std::optional<std::string>& text) = 0;
};

} // namespace VantraCore
