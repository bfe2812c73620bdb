#pragma once
// What a table view shows: section and row counts and the cell of each row (dequeued from the table).

#include "Foundation/IndexPath.h"

#include <cstdint>
#include <memory>

namespace UIKit {

class UITableView;
class UITableViewCell;

class UITableViewDataSource {
public:
    virtual ~UITableViewDataSource() = default;
    virtual std::int64_t numberOfSections(UITableView&) { return 1; }
    virtual std::int64_t numberOfRowsInSection(UITableView&, std::int64_t section) = 0;
    virtual std::shared_ptr<UITableViewCell> cellForRowAt(UITableView&,
                                                          const Foundation::IndexPath& indexPath) = 0;
};

} // namespace UIKit
