#include "VantraCore/Main/VantraTypography.h"

#include "Foundation/Concurrency/Mutex.h"
#include "Typorum/Extensions/UIFont+Registration.h"
#include "VantraCore/Main/Constants/VTAppConstants.h"
#include "VantraCore/Main/DefinedTypography.h"

namespace VantraCore {

using Typorum::Typography;

namespace {

struct Family {
    Foundation::Mutex mutex;
    DefinedTypography defined VT_GUARDED_BY(mutex){VTAppConstants::defaultFontFamilyName};
};

Family& family() {
    static Family state;
    return state;
}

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

// Function-local statics: each style is made once, on first read, even under concurrent reads.
Typography& VantraTypography::header1() {
    static Typography style = definedTypography().header1();
    return style;
}
Typography& VantraTypography::header2() {
    static Typography style = definedTypography().header2();
    return style;
}
Typography& VantraTypography::header3() {
    static Typography style = definedTypography().header3();
    return style;
}
Typography& VantraTypography::header4() {
    static Typography style = definedTypography().header4();
    return style;
}
Typography& VantraTypography::header5() {
    static Typography style = definedTypography().header5();
    return style;
}
Typography& VantraTypography::bodyText() {
    static Typography style = definedTypography().bodyText();
    return style;
}
Typography& VantraTypography::buttonText() {
    static Typography style = definedTypography().buttonText();
    return style;
}
Typography& VantraTypography::caption() {
    static Typography style = definedTypography().caption();
    return style;
}
Typography& VantraTypography::tag() {
    static Typography style = definedTypography().tag();
    return style;
}
Typography& VantraTypography::navigation() {
    static Typography style = definedTypography().navigation();
    return style;
}

} // namespace VantraCore
