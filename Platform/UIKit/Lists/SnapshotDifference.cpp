/*
 * Compares two arrangements of ids and sorts every position into deleted, inserted, surviving or
 * moved. The new arrangement is indexed first, so one walk over the old one can tell deletions
 * from survivors and note where each survivor lands. What the old walk did not meet is then an
 * insertion. Last, the survivors' new flat positions go through a longest-increasing-subsequence
 * search, and those outside the chosen run become moves.
 */
#include "UIKit/Lists/SnapshotDifference.h"

#include <algorithm>
#include <unordered_map>

namespace UIKit {

SnapshotDifference SnapshotDifference::between(const std::vector<std::vector<std::int64_t>>& before,
                                               const std::vector<std::vector<std::int64_t>>& after) {
    SnapshotDifference difference;
    std::unordered_map<std::int64_t, Foundation::IndexPath> newPositions;
    std::int64_t order = 0;
    // Flattening sections into one running number lets a move across sections be judged by the
    // same comparison as one within a section.
    std::unordered_map<std::int64_t, std::int64_t> newOrder; // flat position in the new arrangement
    for (std::size_t s = 0; s < after.size(); ++s)
        for (std::size_t i = 0; i < after[s].size(); ++i) {
            newPositions.emplace(after[s][i], Foundation::IndexPath(std::int64_t(i), std::int64_t(s)));
            newOrder.emplace(after[s][i], order++);
        }
    // Survivors in old order, with their new flat positions.
    std::vector<std::pair<Foundation::IndexPath, std::int64_t>> kept;
    std::unordered_map<std::int64_t, bool> survived;
    for (std::size_t s = 0; s < before.size(); ++s)
        for (std::size_t i = 0; i < before[s].size(); ++i) {
            const Foundation::IndexPath old{std::int64_t(i), std::int64_t(s)};
            auto found = newPositions.find(before[s][i]);
            if (found == newPositions.end()) {
                difference.deleted.push_back(old);
                continue;
            }
            difference.survivors.emplace(old, found->second);
            kept.push_back({old, newOrder[before[s][i]]});
            survived[before[s][i]] = true;
        }
    for (std::size_t s = 0; s < after.size(); ++s)
        for (std::size_t i = 0; i < after[s].size(); ++i)
            if (!survived.count(after[s][i]))
                difference.inserted.push_back(Foundation::IndexPath(std::int64_t(i), std::int64_t(s)));
    // Longest increasing subsequence of new positions (patience sorting): those stay, the rest move.
    std::vector<std::int64_t> tails;
    std::vector<std::size_t> tailIndex, previous(kept.size(), SIZE_MAX);
    for (std::size_t k = 0; k < kept.size(); ++k) {
        // tails[n] holds the smallest new position that can end an increasing run of n + 1
        // survivors, which keeps tails sorted for the binary search. Old 1,2,3 becoming 3,1,2
        // gives new positions 1,2,0: tails grows to [1,2], then 0 replaces the 1.
        auto at = std::lower_bound(tails.begin(), tails.end(), kept[k].second);
        const std::size_t length = std::size_t(at - tails.begin());
        if (at == tails.end()) {
            tails.push_back(kept[k].second);
            tailIndex.push_back(k);
        } else {
            *at = kept[k].second;
            tailIndex[length] = k;
        }
        previous[k] = length > 0 ? tailIndex[length - 1] : SIZE_MAX;
    }
    std::vector<bool> inOrder(kept.size(), false);
    // Follows the links back from the end of the longest run. In that example it marks 1 and 2, so
    // only 3 is reported as moved.
    for (std::size_t k = tailIndex.empty() ? SIZE_MAX : tailIndex.back(); k != SIZE_MAX; k = previous[k])
        inOrder[k] = true;
    for (std::size_t k = 0; k < kept.size(); ++k)
        if (!inOrder[k])
            difference.moved.push_back({kept[k].first, difference.survivors.at(kept[k].first)});
    return difference;
}

} // namespace UIKit
