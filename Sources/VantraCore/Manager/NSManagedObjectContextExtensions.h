#pragma once
// Saving a context and, after it, each of its parents in turn, on each context's own queue.

#include "CoreData/Error.h"
#include "CoreData/NSManagedObjectContext.h"

#include <functional>
#include <memory>
#include <optional>

namespace VantraCore {

using SaveCompletion = std::function<void(const std::optional<CoreData::Error>&)>;

// Returns at once. `completion` runs once, on the queue of the last context saved: with no
// error when nothing needed saving or every save up the chain succeeded, else with the first
// failure (whose parent is then not saved).
void saveChanges(const std::shared_ptr<CoreData::NSManagedObjectContext>& context,
                 SaveCompletion completion = nullptr);

} // namespace VantraCore
