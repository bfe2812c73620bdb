#pragma once
// A table row showing one icon row as a white card with rounded corners and a light grey
// border, inset from the sides with a gap below it. VoiceOver reads the whole card as one
// button labelled with the row's title, with the shared row hint unless a subclass gives its
// own. Tables register and dequeue it under its type name.

#include "UIKit/UITableViewCell.h"

#include <memory>
#include <string>

namespace VantraCore {

class VTRowIconCarrotView;
class VTRowIconCarrotViewDataSource;

class VTRowIconCarrotTableCell : public UIKit::UITableViewCell {
public:
    explicit VTRowIconCarrotTableCell(CellStyle style = CellStyle::default_,
                                      std::string reuseIdentifier = {});
    void build() override;

    const std::shared_ptr<VTRowIconCarrotView>& rowIconCarrotView() const { return rowIconCarrotView_; }
    // Fills the card (none leaves it and its VoiceOver texts as they were).
    void configureCell(std::shared_ptr<const VTRowIconCarrotViewDataSource> dataSource);

protected:
    // What VoiceOver says a tap on the card does.
    virtual std::string accessibilityHintText() const;

private:
    void buildViewHierarchy();
    void buildConstraints();
    void setupForVoiceover(const VTRowIconCarrotViewDataSource* data);

    std::shared_ptr<VTRowIconCarrotView> rowIconCarrotView_;
};

} // namespace VantraCore
