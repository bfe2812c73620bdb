#pragma once
// How the reason and visit-type steps load their lists: the service call runs on a worker; a
// thrown error is printed and counts as an empty list; the list is handed back on the main
// queue (where the table reads it), only while its view model still exists.

#include "Foundation/DispatchQueue.h"
#include "Foundation/Print.h"
#include "Foundation/Task.h"

#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace VantraCore {

template <class Item, class Owner>
void loadListOffMain(const std::shared_ptr<Owner>& owner, std::function<std::vector<Item>()> fetch,
                     void (Owner::*apply)(std::vector<Item>)) {
    std::weak_ptr<Owner> weakOwner = owner;
    Foundation::Task<>::detached([weakOwner, fetch = std::move(fetch), apply] {
        std::vector<Item> list;
        try {
            list = fetch();
        } catch (const std::exception& error) {
            Foundation::debugPrint({error.what()});
        }
        Foundation::DispatchQueue::main().async([weakOwner, apply, list = std::move(list)]() mutable {
            if (auto owner = weakOwner.lock())
                ((*owner).*apply)(std::move(list));
        });
    });
}

} // namespace VantraCore
