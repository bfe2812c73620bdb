#pragma once
// Hosts a TypographyLabel in a declarative screen: the framework makes the label once
// (makeUIView) and hands it the latest values on every update (updateUIView). There is no
// declarative renderer here; the host calls the two steps itself.

#include "Typorum/Elements/TypographyLabel.h"

#include <functional>
#include <memory>
#include <string>

namespace Typorum {

struct TypographyLabelRepresentable {
    using Configuration = std::function<void(TypographyLabel&)>;

    std::string text;
    Typography typography;
    // Runs after creation and after every update, so what it sets wins.
    Configuration configureTextStyleLabel;

    // One line, low compression resistance on both axes, then the configuration.
    std::shared_ptr<TypographyLabel> makeUIView() const;
    // Assigns the typography again (the label regenerates its layout) and the text.
    void updateUIView(TypographyLabel& label) const;
};

} // namespace Typorum
