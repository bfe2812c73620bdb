#pragma once
// Colours as the app names them: RGBA and white values, the system palette, colours registered
// by name (the asset catalogue), and dynamic colours, which this platform resolves to their light
// appearance unless a dark trait collection is asked for explicitly.

#include "UIKit/CGColor.h"
#include "UIKit/UITraitCollection.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace UIKit {

class UIColor {
public:
    using Provider = std::function<std::shared_ptr<UIColor>(const UITraitCollection&)>;

    UIColor(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);
    explicit UIColor(Provider dynamicProvider);

    // UIColor(red:green:blue:alpha:) and UIColor(white:alpha:); components are clamped to 0...1.
    static std::shared_ptr<UIColor> make(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha = 1);
    static std::shared_ptr<UIColor> make(CGFloat white, CGFloat alpha = 1);
    static std::shared_ptr<UIColor> make(Provider dynamicProvider);
    // A registered named colour, or nullptr when there is none (callers fall back, e.g. to systemPink).
    static std::shared_ptr<UIColor> named(const std::string& name);
    // UIColor(named:in:): the colour set "<name>.colorset" in the bundle folder's "Assets"
    // directory, or nullptr. Contents.json as asset catalogues write it: sRGB (or extended sRGB)
    // components as 0…1 decimals, 0…255 integers or 0xNN hex; an entry for the dark luminosity
    // appearance makes the colour dynamic. A malformed file reads as no colour.
    static std::shared_ptr<UIColor> named(const std::string& name, const std::filesystem::path& bundle);
    // Adds or replaces a named colour (the asset loader and tests use it).
    static void registerNamed(const std::string& name, std::shared_ptr<UIColor> color);

    static std::shared_ptr<UIColor> white();
    static std::shared_ptr<UIColor> black();
    static std::shared_ptr<UIColor> clear();
    static std::shared_ptr<UIColor> lightGray();
    static std::shared_ptr<UIColor> darkGray();
    static std::shared_ptr<UIColor> gray();
    static std::shared_ptr<UIColor> red();
    static std::shared_ptr<UIColor> green();
    static std::shared_ptr<UIColor> blue();
    static std::shared_ptr<UIColor> systemBlue();
    static std::shared_ptr<UIColor> systemPink();
    static std::shared_ptr<UIColor> systemRed();
    static std::shared_ptr<UIColor> systemGreen();
    static std::shared_ptr<UIColor> systemOrange();
    static std::shared_ptr<UIColor> systemYellow();
    static std::shared_ptr<UIColor> systemPurple();
    static std::shared_ptr<UIColor> systemGray();
    static std::shared_ptr<UIColor> systemGray2();
    static std::shared_ptr<UIColor> systemGray3();
    static std::shared_ptr<UIColor> systemGray4();
    static std::shared_ptr<UIColor> systemGray5();
    static std::shared_ptr<UIColor> systemGray6();
    static std::shared_ptr<UIColor> label();
    static std::shared_ptr<UIColor> secondaryLabel();
    static std::shared_ptr<UIColor> tertiaryLabel();
    static std::shared_ptr<UIColor> placeholderText();
    static std::shared_ptr<UIColor> separator();
    static std::shared_ptr<UIColor> systemBackground();
    static std::shared_ptr<UIColor> secondarySystemBackground();

    std::shared_ptr<UIColor> withAlphaComponent(CGFloat alpha) const;
    // Static colours return themselves (as a copy); dynamic ones ask their provider.
    std::shared_ptr<UIColor> resolvedColor(const UITraitCollection& traits) const;
    // False only for colours that are not RGB-representable; ours always are.
    bool getRed(CGFloat* red, CGFloat* green, CGFloat* blue, CGFloat* alpha) const;
    bool getWhite(CGFloat* white, CGFloat* alpha) const;
    // The light appearance, as layers store it.
    CGColor cgColor() const;
    bool isDynamic() const { return static_cast<bool>(provider_); }
    // The fill colour of the current image context (UIGraphicsImageContext.h).
    void setFill() const;

    // Same resolved light components.
    bool operator==(const UIColor& other) const;

private:
    CGColor rgba_;
    Provider provider_;
};

// Nil-safe comparison of optional colours.
bool sameColor(const std::shared_ptr<UIColor>& a, const std::shared_ptr<UIColor>& b);

} // namespace UIKit
