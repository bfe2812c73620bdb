/*
 * Keeps the current font family and a lazily filled table of styles. A style getter passes its
 * slot number and a DefinedTypography builder to style(), which finds the current scale and runs
 * the builder on the first read of that slot. The family sits behind a mutex, while the scale is
 * reached through an atomic pointer that a test scope can swap.
 */
#include "VantraCore/Main/VantraTypography.h"

#include "Foundation/Concurrency/Mutex.h"
#include "Typorum/Extensions/UIFont+Registration.h"
#include "VantraCore/Main/Constants/VTAppConstants.h"
#include "VantraCore/Main/DefinedTypography.h"

#include <array>
#include <mutex>

namespace VantraCore {

using Typorum::Typography;

namespace {

struct Family {
    Foundation::Mutex mutex;
    DefinedTypography defined VT_GUARDED_BY(mutex){VTAppConstants::defaultFontFamilyName};
};

// A function-local static is built on first use, so the family is ready even for callers that run
// during static initialisation.
Family& family() {
    static Family state;
    return state;
}

// Returns a copy, so the mutex is already released while a style is being built from it.
DefinedTypography definedTypography() {
    Foundation::MutexLock lock(family().mutex);
    return family().defined;
}

} // namespace

std::string VantraTypography::familyName() {
    return definedTypography().familyName;
}

void VantraTypography::setFamilyName(std::string name) {
    Foundation::MutexLock lock(family().mutex);
    family().defined = DefinedTypography(std::move(name));
}

void VantraTypography::registerFonts(const std::vector<std::string>& fontNames,
                                     const std::optional<std::string>& fileExtension,
                                     const Foundation::Bundle& bundle) {
    for (const auto& name : fontNames)
        Typorum::registerFont(name, fileExtension, std::nullopt, bundle);
}

// Each style is built once, on its first read, even under concurrent reads.
struct VantraTypography::Scale {
    // Must cover the slots used by the getters below, 0 to 9; an added style needs a new slot and
    // a larger count.
    static constexpr std::size_t count = 10;
    std::array<std::once_flag, count> built;
    std::array<std::optional<Typography>, count> styles;
};

// The process's own scale, unless a test has scoped another.
std::atomic<VantraTypography::Scale*>& VantraTypography::currentScale() {
    static Scale process;
    static std::atomic<Scale*> current{&process};
    return current;
}

Typography& VantraTypography::style(std::size_t index, Typography (DefinedTypography::*make)() const) {
    // Loaded once, so the flag and the slot below belong to the same scale even if the pointer is
    // swapped meanwhile.
    Scale& scale = *currentScale().load(std::memory_order_acquire);
    // If the builder throws, the flag stays unset and the next read tries again.
    std::call_once(scale.built[index], [&] { scale.styles[index].emplace((definedTypography().*make)()); });
    // The reference lives as long as its scale; one obtained inside a ScopedTypeScale must not be
    // kept past it.
    return *scale.styles[index];
}

// Each getter needs a slot of its own: if two shared one, both would return whichever style was
// built first.
Typography& VantraTypography::header1() {
    return style(0, &DefinedTypography::header1);
}
Typography& VantraTypography::header2() {
    return style(1, &DefinedTypography::header2);
}
Typography& VantraTypography::header3() {
    return style(2, &DefinedTypography::header3);
}
Typography& VantraTypography::header4() {
    return style(3, &DefinedTypography::header4);
}
Typography& VantraTypography::header5() {
    return style(4, &DefinedTypography::header5);
}
Typography& VantraTypography::bodyText() {
    return style(5, &DefinedTypography::bodyText);
}
Typography& VantraTypography::buttonText() {
    return style(6, &DefinedTypography::buttonText);
}
Typography& VantraTypography::caption() {
    return style(7, &DefinedTypography::caption);
}
Typography& VantraTypography::tag() {
    return style(8, &DefinedTypography::tag);
}
Typography& VantraTypography::navigation() {
    return style(9, &DefinedTypography::navigation);
}

// Relies on the member order: the new scale must exist before its pointer is exchanged in.
VantraTypography::ScopedTypeScale::ScopedTypeScale()
    : scale_(std::make_unique<Scale>()), previous_(currentScale().exchange(scale_.get())),
      familyName_(familyName()) {}

VantraTypography::ScopedTypeScale::~ScopedTypeScale() {
    // Put back before scale_ is freed, which happens after this body.
    currentScale().store(previous_);
    setFamilyName(familyName_);
}

} // namespace VantraCore
