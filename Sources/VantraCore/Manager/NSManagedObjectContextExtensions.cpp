/*
 * Saves a chain of contexts from child to root: the block on each context's queue saves it, then
 * calls saveChanges for the parent and passes the completion along.
 */
#include "VantraCore/Manager/NSManagedObjectContextExtensions.h"

namespace VantraCore {

void saveChanges(const std::shared_ptr<CoreData::NSManagedObjectContext>& context,
                 SaveCompletion completion) {
    // A waiting block does not keep the context alive; if it is gone by then, the block ends
    // without calling the completion.
    std::weak_ptr<CoreData::NSManagedObjectContext> weakContext = context;
    context->perform([weakContext, completion = std::move(completion)] {
        const auto strongContext = weakContext.lock();
        if (!strongContext)
            return;
        const auto finish = [&completion](const std::optional<CoreData::Error>& error) {
            if (completion)
                completion(error);
        };
        // An unchanged context ends the walk here, so its parent is not visited even if that has
        // changes.
        if (!strongContext->hasChanges())
            return finish(std::nullopt);
        try {
            strongContext->save();
        } catch (const CoreData::Error& error) {
            return finish(error);
        }
        if (const auto parent = strongContext->parent())
            saveChanges(parent, completion);
        else
            finish(std::nullopt);
    });
}

} // namespace VantraCore
