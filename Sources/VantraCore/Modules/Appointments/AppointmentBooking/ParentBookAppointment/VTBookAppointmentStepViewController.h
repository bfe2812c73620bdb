#pragma once
// The base of the reason, visit-type and location screens: a grouped, clear table over the whole
// screen with automatic row heights, whose header holds the step's title in the large heading
// style (20 points in at the sides, 32 above and below), sized to its text after every layout
// pass and reload. A step screen reports its choice to the booking flow once per showing, so a
// second tap before the next step covers it changes nothing.

#include "UIKit/UITableViewDataSource.h"
#include "UIKit/UITableViewDelegate.h"
#include "UIKit/UIViewController.h"

#include <functional>
#include <memory>
#include <string>

namespace Typorum {
class TypographyLabel;
}

namespace VantraCore {

class VTBookAppointmentStepViewController : public UIKit::UIViewController,
                                            public UIKit::UITableViewDataSource,
                                            public UIKit::UITableViewDelegate {
public:
    explicit VTBookAppointmentStepViewController(const std::string& title);

    const std::shared_ptr<UIKit::UITableView>& tableView() const { return tableView_; }

    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

protected:
    // The table and title in place, the screen as the table's data source and delegate, then
    // registerCells().
    void buildStepTable();
    virtual void registerCells(UIKit::UITableView& tableView) = 0;
    // On a later main-queue turn: reload, then size the header.
    void reloadOnMainQueue();
    // Runs `report` unless this showing has already reported.
    void reportOnce(const std::function<void()>& report);

private:
    const std::shared_ptr<UIKit::UITableView> tableView_;
    const std::shared_ptr<UIKit::UIView> tableHeaderView_;
    const std::shared_ptr<Typorum::TypographyLabel> headerTitleLabel_;
    bool hasReported_ = false;
};

} // namespace VantraCore
