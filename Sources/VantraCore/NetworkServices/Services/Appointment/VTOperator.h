#pragma once
// The comparison prefixes of a FHIR date search; the appointment screens put the raw value of
// one into VTAppointmentListPayload::dateKey.

#include "VantraCore/Utilities/RawRepresentable.h"

namespace VantraCore {

enum class VTOperator { eq, lt, le, gt, ge };

template <> struct RawValues<VTOperator> {
    static constexpr std::pair<VTOperator, std::string_view> cases[] = {
        {VTOperator::eq, "eq"}, {VTOperator::lt, "lt"}, {VTOperator::le, "le"},
        {VTOperator::gt, "gt"}, {VTOperator::ge, "ge"},
    };
};

} // namespace VantraCore
