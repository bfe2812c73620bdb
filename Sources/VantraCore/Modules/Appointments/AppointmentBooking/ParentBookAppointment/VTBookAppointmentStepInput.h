#pragma once
// What a step of the booking flow opens with: the booking record so far and who hears the
// step's choice. The delegate is the booking flow's screen, held weakly: the step's screen must
// not keep the flow alive. Each step has its own input type, named after the step.

#include "VantraCore/Modules/BookAppointment/VTBookAppointmentTransaction.h"

#include <memory>
#include <utility>

namespace VantraCore {

template <class Delegate> struct VTBookAppointmentStepInput {
    VTBookAppointmentStepInput(const std::shared_ptr<Delegate>& delegate,
                               VTBookAppointmentTransaction transaction)
        : delegate(delegate), transaction(std::move(transaction)) {}

    std::weak_ptr<Delegate> delegate;
    VTBookAppointmentTransaction transaction;
};

} // namespace VantraCore
