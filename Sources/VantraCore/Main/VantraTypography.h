#pragma once
// The app's type scale: ten styles over one custom font family whose name is set once at start
// (before any screen), and the registration of the family's font files. Each style is built on
// its first read from the family current then, and kept for the process (assignable, though no
// code does); a test scopes a scale of its own to read them afresh.

#include "Typorum/Typography/Typography.h"

#include <atomic>
#include <concepts>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Foundation {
class Bundle;
}

namespace VantraCore {

struct DefinedTypography;

class VantraTypography {
    struct Scale; // the styles built so far

public:
    VantraTypography() = delete;

    // Initially "SFPro"; styles read before a change keep the old family.
    static std::string familyName();
    static void setFamilyName(std::string name);

    // Registers each file of the bundle in order (no subdirectory) for this process; the first
    // failure ends the loop and is thrown (Typorum::FontRegistrationError), files registered
    // before it stay registered.
    static void registerFonts(const std::vector<std::string>& fontNames,
                              const std::optional<std::string>& fileExtension,
                              const Foundation::Bundle& bundle);

    static Typorum::Typography& header1();
    static Typorum::Typography& header2();
    static Typorum::Typography& header3();
    static Typorum::Typography& header4();
    static Typorum::Typography& header5();
    static Typorum::Typography& bodyText();
    static Typorum::Typography& buttonText();
    static Typorum::Typography& caption();
    static Typorum::Typography& tag();
    static Typorum::Typography& navigation();

    // Tests: while it lives, every style is unread (each is built again on its first read, from
    // the family current then); at its end the family and the styles from before come back.
    class ScopedTypeScale {
    public:
        ScopedTypeScale();
        ~ScopedTypeScale();
        ScopedTypeScale(const ScopedTypeScale&) = delete;
        ScopedTypeScale& operator=(const ScopedTypeScale&) = delete;

    private:
        std::unique_ptr<Scale> scale_;
        Scale* previous_;
        std::string familyName_;
    };

private:
    static std::atomic<Scale*>& currentScale();
    static Typorum::Typography& style(std::size_t index,
                                      Typorum::Typography (DefinedTypography::*make)() const);
};

// The ten styles as assignable type-level values.
template <class T>
concept VantraTypographyProtocol = requires {
    { T::header1() } -> std::same_as<Typorum::Typography&>;
    { T::header2() } -> std::same_as<Typorum::Typography&>;
    { T::header3() } -> std::same_as<Typorum::Typography&>;
    { T::header4() } -> std::same_as<Typorum::Typography&>;
    { T::header5() } -> std::same_as<Typorum::Typography&>;
    { T::bodyText() } -> std::same_as<Typorum::Typography&>;
    { T::buttonText() } -> std::same_as<Typorum::Typography&>;
    { T::caption() } -> std::same_as<Typorum::Typography&>;
    { T::tag() } -> std::same_as<Typorum::Typography&>;
    { T::navigation() } -> std::same_as<Typorum::Typography&>;
};
static_assert(VantraTypographyProtocol<VantraTypography>);

} // namespace VantraCore
