/*
 * Makes colours from components, from a palette, from a registry of names and from colour set
 * files, and resolves the dynamic ones. Each colour holds plain RGBA values; a dynamic one also
 * holds a provider, and its RGBA is the light result, worked out once on construction. Comparison,
 * component getters and cgColor read only that stored RGBA, while resolvedColor and
 * withAlphaComponent go back to the provider. The name registry is shared by the whole process and
 * guarded by a mutex.
 */
#include "UIKit/UIColor.h"

#include "Foundation/Concurrency/Mutex.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

namespace UIKit {

namespace {

CGFloat clamp01(CGFloat v) {
    return std::clamp(v, CGFloat(0), CGFloat(1));
}

// Dividing by 255.0 rather than 255 keeps the fraction: 122 becomes about 0.478, where integer
// division would give 0.
std::shared_ptr<UIColor> rgb255(int r, int g, int b, CGFloat a = 1) {
    return std::make_shared<UIColor>(r / 255.0, g / 255.0, b / 255.0, a);
}

UITraitCollection lightTraits() {
    UITraitCollection t;
    t.setUserInterfaceStyle(UIUserInterfaceStyle::light);
    return t;
}

struct NamedColors {
    Foundation::Mutex mutex;
    std::map<std::string, std::shared_ptr<UIColor>> colors VT_GUARDED_BY(mutex);
};
// The registry is built on first use, so colours can be registered during static initialisation of
// other sources.
NamedColors& namedColors() {
    static NamedColors registry;
    return registry;
}

// One component as asset catalogues write it: "0.250" (0…1), "64" (0…255) or "0x40".
CGFloat component(const nlohmann::json& value) {
    // JSON numbers up to 1 are taken as fractions, larger ones as 0…255: 0.25 stays 0.25, 64
    // becomes about 0.251.
    if (value.is_number())
        return value.get<double>() > 1 ? value.get<double>() / 255 : value.get<double>();
    const std::string text = value.get<std::string>();
    std::size_t used = 0;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        // The digits are parsed without their prefix, so `used` is two short of the full length:
        // "0x40" reads 2 characters and gives 64 / 255, about 0.251. Text left over, as in "0x4G",
        // is rejected.
        const int hex = std::stoi(text.substr(2), &used, 16);
        if (used + 2 != text.size())
            throw std::invalid_argument(text);
        return hex / 255.0;
    }
    const double number = std::stod(text, &used);
    if (used != text.size())
        throw std::invalid_argument(text);
    // A decimal point marks a fraction even above 1: "64" is divided by 255, "1.5" stays 1.5 and
    // is clamped later by the UIColor constructor.
    return text.find('.') == std::string::npos && number > 1 ? number / 255 : number;
}

std::shared_ptr<UIColor> colorOf(const nlohmann::json& entry) {
    const auto& c = entry.at("color");
    const std::string space = c.value("color-space", "srgb");
    // Components in another colour space are not converted; the null result leaves the caller's
    // slot open for a later entry.
    if (space != "srgb" && space != "extended-srgb")
        return nullptr;
    const auto& p = c.at("components");
    return UIColor::make(component(p.at("red")), component(p.at("green")), component(p.at("blue")),
                         p.contains("alpha") ? component(p.at("alpha")) : 1.0);
}

// An entry without appearances counts as light, and so does one whose appearances name something
// other than dark luminosity.
bool isDarkAppearance(const nlohmann::json& entry) {
    for (const auto& appearance : entry.value("appearances", nlohmann::json::array()))
        if (appearance.value("appearance", "") == "luminosity" && appearance.value("value", "") == "dark")
            return true;
    return false;
}

} // namespace

std::shared_ptr<UIColor> UIColor::named(const std::string& name, const std::filesystem::path& bundle) {
    // Names are folder names inside the bundle: nothing may climb out of it.
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name == "." || name == "..")
        return nullptr;
    std::ifstream in(bundle / "Assets" / (name + ".colorset") / "Contents.json");
    if (!in)
        return nullptr;
    // Missing keys, wrong JSON types and unparsable components all throw, and the catch below
    // turns each into a null colour.
    try {
        std::shared_ptr<UIColor> light, dark;
        const auto contents = nlohmann::json::parse(in);
        for (const auto& entry : contents.at("colors")) {
            // The first usable entry for each appearance wins; later ones are skipped once its
            // slot is filled.
            auto& slot = isDarkAppearance(entry) ? dark : light;
            if (!slot)
                slot = colorOf(entry);
        }
        // With only a light entry the colour is static; with only a dark one the result is null.
        if (!light || !dark)
            return light;
        return make([light, dark](const UITraitCollection& traits) {
            return traits.userInterfaceStyle() == UIUserInterfaceStyle::dark ? dark : light;
        });
    } catch (const std::exception&) {
        return nullptr;
    }
}

UIColor::UIColor(CGFloat r, CGFloat g, CGFloat b, CGFloat a)
    : rgba_{clamp01(r), clamp01(g), clamp01(b), clamp01(a)} {}

// Stores the light result up front, so cgColor() needs no traits. An empty provider, or one that
// returns null, leaves rgba_ at its default.
UIColor::UIColor(Provider provider) : provider_(std::move(provider)) {
    if (auto light = provider_ ? provider_(lightTraits()) : nullptr)
        rgba_ = light->cgColor();
}

std::shared_ptr<UIColor> UIColor::make(CGFloat r, CGFloat g, CGFloat b, CGFloat a) {
    return std::make_shared<UIColor>(r, g, b, a);
}
std::shared_ptr<UIColor> UIColor::make(CGFloat w, CGFloat a) {
    return std::make_shared<UIColor>(w, w, w, a);
}
std::shared_ptr<UIColor> UIColor::make(Provider p) {
    return std::make_shared<UIColor>(std::move(p));
}

// A lookup hands out the registered object itself, so callers share it.
std::shared_ptr<UIColor> UIColor::named(const std::string& name) {
    auto& r = namedColors();
    Foundation::MutexLock lock(r.mutex);
    auto it = r.colors.find(name);
    return it == r.colors.end() ? nullptr : it->second;
}

void UIColor::registerNamed(const std::string& name, std::shared_ptr<UIColor> color) {
    auto& r = namedColors();
    Foundation::MutexLock lock(r.mutex);
    // Registering null removes the name.
    if (color)
        r.colors[name] = std::move(color);
    else
        r.colors.erase(name);
}

std::shared_ptr<UIColor> UIColor::white() {
    // Two arguments choose the white and alpha overload; the three used by red, green and blue
    // choose RGB with alpha 1.
    return make(1.0, 1.0);
}
std::shared_ptr<UIColor> UIColor::black() {
    return make(0.0, 1.0);
}
std::shared_ptr<UIColor> UIColor::clear() {
    return make(0.0, 0.0);
}
std::shared_ptr<UIColor> UIColor::lightGray() {
    return make(2.0 / 3.0, 1.0);
}
std::shared_ptr<UIColor> UIColor::darkGray() {
    return make(1.0 / 3.0, 1.0);
}
std::shared_ptr<UIColor> UIColor::gray() {
    return make(0.5, 1.0);
}
std::shared_ptr<UIColor> UIColor::red() {
    return make(1, 0, 0);
}
std::shared_ptr<UIColor> UIColor::green() {
    return make(0, 1, 0);
}
std::shared_ptr<UIColor> UIColor::blue() {
    return make(0, 0, 1);
}
std::shared_ptr<UIColor> UIColor::systemBlue() {
    return rgb255(0, 122, 255);
}
std::shared_ptr<UIColor> UIColor::systemPink() {
    return rgb255(255, 45, 85);
}
std::shared_ptr<UIColor> UIColor::systemRed() {
    return rgb255(255, 59, 48);
}
std::shared_ptr<UIColor> UIColor::systemGreen() {
    return rgb255(52, 199, 89);
}
std::shared_ptr<UIColor> UIColor::systemOrange() {
    return rgb255(255, 149, 0);
}
std::shared_ptr<UIColor> UIColor::systemYellow() {
    return rgb255(255, 204, 0);
}
std::shared_ptr<UIColor> UIColor::systemPurple() {
    return rgb255(175, 82, 222);
}
std::shared_ptr<UIColor> UIColor::systemGray() {
    return rgb255(142, 142, 147);
}
std::shared_ptr<UIColor> UIColor::systemGray2() {
    return rgb255(174, 174, 178);
}
std::shared_ptr<UIColor> UIColor::systemGray3() {
    return rgb255(199, 199, 204);
}
std::shared_ptr<UIColor> UIColor::systemGray4() {
    return rgb255(209, 209, 214);
}
std::shared_ptr<UIColor> UIColor::systemGray5() {
    return rgb255(229, 229, 234);
}
std::shared_ptr<UIColor> UIColor::systemGray6() {
    return rgb255(242, 242, 247);
}
std::shared_ptr<UIColor> UIColor::label() {
    return black();
}
std::shared_ptr<UIColor> UIColor::secondaryLabel() {
    return rgb255(60, 60, 67, 0.6);
}
std::shared_ptr<UIColor> UIColor::tertiaryLabel() {
    return rgb255(60, 60, 67, 0.3);
}
std::shared_ptr<UIColor> UIColor::placeholderText() {
    return rgb255(60, 60, 67, 0.3);
}
std::shared_ptr<UIColor> UIColor::separator() {
    return rgb255(60, 60, 67, 0.29);
}
std::shared_ptr<UIColor> UIColor::systemBackground() {
    return white();
}
std::shared_ptr<UIColor> UIColor::secondarySystemBackground() {
    return rgb255(242, 242, 247);
}

std::shared_ptr<UIColor> UIColor::withAlphaComponent(CGFloat alpha) const {
    if (provider_) {
        // A copy is captured instead of `this`, so the new colour stays valid after this one is
        // gone. Each time it is resolved, the alpha is applied to whatever the provider returns
        // for those traits, which keeps the colour dynamic.
        auto provider = provider_;
        return make([provider, alpha](const UITraitCollection& t) -> std::shared_ptr<UIColor> {
            auto c = provider(t);
            return c ? c->withAlphaComponent(alpha) : nullptr;
        });
    }
    return make(rgba_.red, rgba_.green, rgba_.blue, alpha);
}

std::shared_ptr<UIColor> UIColor::resolvedColor(const UITraitCollection& traits) const {
    if (provider_) {
        // A provider may return another dynamic colour, so its answer is resolved again with the
        // same traits until a static one is reached. If it returns null, the stored light
        // components are used.
        if (auto c = provider_(traits))
            return c->resolvedColor(traits);
    }
    return make(rgba_.red, rgba_.green, rgba_.blue, rgba_.alpha);
}

// Each output pointer may be null when the caller doesn't need that component. For a dynamic
// colour these are the light values.
bool UIColor::getRed(CGFloat* r, CGFloat* g, CGFloat* b, CGFloat* a) const {
    if (r)
        *r = rgba_.red;
    if (g)
        *g = rgba_.green;
    if (b)
        *b = rgba_.blue;
    if (a)
        *a = rgba_.alpha;
    return true;
}

bool UIColor::getWhite(CGFloat* w, CGFloat* a) const {
    // A weighted sum, as green looks brighter than red or blue: pure green gives 0.587, pure blue
    // 0.114. The weights add up to 1, so a grey keeps its own value.
    if (w)
        *w = 0.299 * rgba_.red + 0.587 * rgba_.green + 0.114 * rgba_.blue;
    if (a)
        *a = rgba_.alpha;
    return true;
}

CGColor UIColor::cgColor() const {
    return rgba_;
}

bool UIColor::operator==(const UIColor& other) const {
    // Two dynamic colours that differ only in their dark appearance compare equal.
    return rgba_ == other.rgba_;
}

bool sameColor(const std::shared_ptr<UIColor>& a, const std::shared_ptr<UIColor>& b) {
    // Two nulls are the same colour; a null and a colour are not.
    if (!a || !b)
        return !a && !b;
    return *a == *b;
}

} // namespace UIKit
