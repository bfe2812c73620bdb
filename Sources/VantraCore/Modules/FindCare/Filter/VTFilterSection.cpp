/*
 * Keeps a section's kind and options in one variant, whose active slot is the kind. The factories
 * pick the slot, and count and option read the vector stored there; the distance stores nothing
 * and takes its count from VTDistance. value names the section, subtitle reuses that name, and
 * title adds a heading for two kinds.
 */
#include "VantraCore/Modules/FindCare/Filter/VTFilterSection.h"

#include "VantraCore/Modules/FindCare/Filter/VTDistance.h"
#include "VantraCore/Modules/FindCare/Filter/VTFindCareFilterConstants.h"

namespace VantraCore {

VTFilterSection VTFilterSection::gender(std::vector<VTGender> data) {
    // The slot number must match the position in Kind, since kind() casts the variant's index:
    // slot 0 is gender, slot 4 the distance. Reordering the enum or the variant alone would change
    // what a section reports.
    return VTFilterSection(Data(std::in_place_index<0>, std::move(data)));
}
VTFilterSection VTFilterSection::availability(std::vector<VTAvailability> data) {
    return VTFilterSection(Data(std::in_place_index<1>, std::move(data)));
}
VTFilterSection VTFilterSection::languages(std::vector<VTLanguageModel> data) {
    return VTFilterSection(Data(std::in_place_index<2>, std::move(data)));
}
VTFilterSection VTFilterSection::locationsTypes(std::vector<VTLocationTypeModel> data) {
    return VTFilterSection(Data(std::in_place_index<3>, std::move(data)));
}
VTFilterSection VTFilterSection::distance() {
    return VTFilterSection(Data(std::in_place_index<4>));
}

std::int64_t VTFilterSection::count() const {
    return std::visit(
        [](const auto& options) -> std::int64_t {
            // Decided at compile time, because std::monostate has no size() and the other branch
            // would not compile for it.
            if constexpr (std::is_same_v<std::decay_t<decltype(options)>, std::monostate>)
                return std::int64_t(allCases<VTDistance>().size());
            else
                return std::int64_t(options.size());
        },
        data_);
}

std::string VTFilterSection::value() const {
    switch (kind()) {
    case Kind::gender:
        return localized(VTFindCareFilterConstants::gender);
    case Kind::availability:
        return localized(VTFindCareFilterConstants::availability);
    case Kind::languages:
        return localized(VTFindCareFilterConstants::languages);
    case Kind::locationsTypes:
        return localized(VTFindCareFilterConstants::locationsTypes);
    case Kind::distance:
        break;
    }
    return localized(VTFindCareFilterConstants::distance);
}

std::optional<std::string> VTFilterSection::title() const {
    // Gender stands for the whole practitioner group, so availability and languages return no
    // heading of their own.
    if (kind() == Kind::gender)
        return localized(VTFindCareFilterConstants::provider);
    if (kind() == Kind::locationsTypes)
        return localized(VTFindCareFilterConstants::location);
    return std::nullopt;
}

std::optional<std::string> VTFilterSection::subtitle() const {
    if (kind() == Kind::distance)
        return std::nullopt;
    return value();
}

std::optional<VTFilterSection::Option> VTFilterSection::option(std::int64_t row) const {
    // Checked before the cast to size_t, which would turn -1 into a huge index. With two genders,
    // rows 0 and 1 pass and row 2 gives nothing. The distance needs its own test, as its count of
    // 4 would let row 0 through.
    if (row < 0 || row >= count() || kind() == Kind::distance)
        return std::nullopt;
    const auto at = std::size_t(row);
    switch (kind()) {
    case Kind::gender:
        // Qualified because a plain value would find the member function, which takes no argument.
        return Option{code(std::get<0>(data_)[at]), VantraCore::value(std::get<0>(data_)[at])};
    case Kind::availability:
        return Option{code(std::get<1>(data_)[at]), VantraCore::value(std::get<1>(data_)[at])};
    case Kind::languages:
        return Option{std::get<2>(data_)[at].code, std::get<2>(data_)[at].display};
    case Kind::locationsTypes:
        return Option{std::get<3>(data_)[at].code, std::get<3>(data_)[at].display};
    case Kind::distance:
        break;
    }
    return std::nullopt;
}

} // namespace VantraCore
