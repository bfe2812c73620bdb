#pragma once
// One option list of the find-care filter, with its options: genders, availabilities, languages,
// location types, or the distance (whose options are the fixed distances). A filter carries the
// section it was chosen from, so the search can tell a filter's kind. Two sections are equal when
// they are of the same kind, whatever their options: `gender()` with no options equals a gender
// section holding both.

#include "VantraCore/Models/CodedList/VTLanguageModel.h"
#include "VantraCore/Models/CodedList/VTLocationTypeModel.h"
#include "VantraCore/Modules/Common/Views/HeaderFooterView/VTTitleSubtitleDataSource.h"
#include "VantraCore/Modules/FindCare/Filter/VTAvailability.h"
#include "VantraCore/Modules/FindCare/Filter/VTGender.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace VantraCore {

class VTFilterSection final : public VTTitleSubtitleDataSource {
public:
    enum class Kind { gender, availability, languages, locationsTypes, distance };

    // One option as the filter shows and sends it.
    struct Option {
        std::string code;
        std::string display;
    };

    static VTFilterSection gender(std::vector<VTGender> data = {});
    static VTFilterSection availability(std::vector<VTAvailability> data = {});
    static VTFilterSection languages(std::vector<VTLanguageModel> data = {});
    static VTFilterSection locationsTypes(std::vector<VTLocationTypeModel> data = {});
    static VTFilterSection distance();

    Kind kind() const { return static_cast<Kind>(data_.index()); }
    // The number of options (4 for the distance).
    std::int64_t count() const;
    // The section's localised name.
    std::string value() const;
    // Every kind but the distance.
    bool isMultiSelect() const { return kind() != Kind::distance; }
    // The group heading over the first section of a group (provider, location options).
    std::optional<std::string> title() const override;
    // The section's name, except for the distance.
    std::optional<std::string> subtitle() const override;

    // The option at `row` of a gender, availability, language or location-type section: its code
    // and the text of its filter chip (a gender's or availability's value, else the display).
    // Nothing for the distance or outside the options.
    std::optional<Option> option(std::int64_t row) const;

    bool operator==(const VTFilterSection& other) const { return kind() == other.kind(); }

private:
    using Data = std::variant<std::vector<VTGender>, std::vector<VTAvailability>,
                              std::vector<VTLanguageModel>, std::vector<VTLocationTypeModel>, std::monostate>;
    explicit VTFilterSection(Data data) : data_(std::move(data)) {}

    Data data_;
};

} // namespace VantraCore
