#pragma once
// One time chip of a day row: the start time as shown and the slot it stands for. Every value
// has an identity of its own, so two chips with the same time are two items.

#include "Foundation/UUID.h"

#include <functional>
#include <memory>
#include <string>

namespace VantraCore {

class VTAppointmentSlotModel;

struct SlotTime {
    SlotTime(std::string title, std::shared_ptr<VTAppointmentSlotModel> model)
        : title(std::move(title)), model(std::move(model)) {}

    Foundation::UUID uuid;
    std::string title;
    std::shared_ptr<VTAppointmentSlotModel> model;

    bool operator==(const SlotTime&) const = default;
};

} // namespace VantraCore

template <> struct std::hash<VantraCore::SlotTime> {
    std::size_t operator()(const VantraCore::SlotTime& time) const {
        return std::hash<std::string>()(time.uuid.uuidString()) ^ std::hash<const void*>()(time.model.get());
    }
};
