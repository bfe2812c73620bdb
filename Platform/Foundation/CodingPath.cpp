/*
 * Turns a chain of coding steps into text such as "entry[3].id": the parent links run from the
 * innermost step outward, so the steps are collected first and written in reverse.
 */
#include "Foundation/CodingPath.h"

#include <vector>

namespace Foundation {

std::string CodingPath::description() const {
    std::vector<const CodingPath*> steps;
    for (const CodingPath* step = this; step && !step->isRoot; step = step->parent)
        steps.push_back(step);
    std::string text;
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        if ((*it)->isIndex) {
            text += "[" + std::to_string((*it)->index) + "]";
        } else {
            if (!text.empty())
                text += '.';
            text += (*it)->key;
        }
    }
    return text;
}

} // namespace Foundation
