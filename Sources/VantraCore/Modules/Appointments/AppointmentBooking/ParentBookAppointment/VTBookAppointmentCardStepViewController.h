#pragma once
// A step whose choices are one list of icon-row cards (the reason and visit-type steps): the view
// model gives the count and each card's data and takes the tap; the booking flow, held weakly,
// gets the record once per showing. A step screen defines its destructor in its own source file,
// so these members are made there, where the view model, delegate and cell types are complete,
// and its header needs only their names.

#include "VantraCore/Modules/Appointments/AppointmentBooking/ParentBookAppointment/VTBookAppointmentStepViewController.h"
#include "VantraCore/Utilities/Extensions/UITableViewExtensions.h"

#include <memory>
#include <string>
#include <utility>

namespace VantraCore {

template <class ViewModel, class Delegate, class Cell>
class VTBookAppointmentCardStepViewController : public VTBookAppointmentStepViewController {
public:
    const std::shared_ptr<ViewModel>& viewModel() const { return viewModel_; }

    std::int64_t numberOfRowsInSection(UIKit::UITableView& /*tableView*/, std::int64_t section) override {
        return viewModel_->numberOfRowsInSections(section);
    }
    std::shared_ptr<UIKit::UITableViewCell> cellForRowAt(UIKit::UITableView& tableView,
                                                         const Foundation::IndexPath& indexPath) override {
        auto data = viewModel_->rowData(indexPath.row());
        if (!data)
            return emptyCell();
        auto cell = dequeueReusableCell<Cell>(tableView, indexPath);
        cell->configureCell(data);
        return cell;
    }
    void didSelectRowAt(UIKit::UITableView& /*tableView*/, const Foundation::IndexPath& indexPath) override {
        viewModel_->didSelect(indexPath.row());
    }

protected:
    VTBookAppointmentCardStepViewController(const std::string& title, std::shared_ptr<ViewModel> viewModel,
                                            const std::shared_ptr<Delegate>& delegate)
        : VTBookAppointmentStepViewController(title), viewModel_(std::move(viewModel)), delegate_(delegate) {}

    void registerCells(UIKit::UITableView& tableView) override { registerCell<Cell>(tableView); }
    // Calls `report` with the flow, unless the flow is gone or this showing has reported.
    template <class Report> void reportToFlow(Report&& report) {
        if (auto delegate = delegate_.lock())
            reportOnce([&] { report(*delegate); });
    }

    const std::shared_ptr<ViewModel> viewModel_;

private:
    const std::weak_ptr<Delegate> delegate_;
};

} // namespace VantraCore
