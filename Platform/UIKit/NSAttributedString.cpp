/*
 * Keeps text as UTF-16 beside a list of attribute runs whose lengths add up to the text's length.
 * Runs store no start position, so lookups walk them from the front and add up lengths as they go.
 * Clipping to a range goes through runsIn(), which substrings and replaceRuns() share. Edits end
 * in coalesce(), which joins equal neighbours; isEqual() and contentKey() depend on that, as they
 * see run boundaries as well as attributes.
 */
#include "UIKit/NSAttributedString.h"

#include "Foundation/FatalError.h"
#include "UIKit/NSMutableAttributedString.h"
#include "UIKit/NSParagraphStyle.h"
#include "UIKit/Text/UTF16.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"

#include <algorithm>
#include <fmt/format.h>

namespace UIKit {

// Keys compare by rawValue, so these strings also decide the order in which an Attributes map
// iterates, and with it the order of attributes in contentKey().
const NSAttributedString::Key NSAttributedString::Key::font{"NSFont"};
const NSAttributedString::Key NSAttributedString::Key::foregroundColor{"NSColor"};
const NSAttributedString::Key NSAttributedString::Key::backgroundColor{"NSBackgroundColor"};
const NSAttributedString::Key NSAttributedString::Key::paragraphStyle{"NSParagraphStyle"};
const NSAttributedString::Key NSAttributedString::Key::baselineOffset{"NSBaselineOffset"};
const NSAttributedString::Key NSAttributedString::Key::kern{"NSKern"};
const NSAttributedString::Key NSAttributedString::Key::strikethroughStyle{"NSStrikethrough"};
const NSAttributedString::Key NSAttributedString::Key::underlineStyle{"NSUnderline"};
const NSAttributedString::Key NSAttributedString::Key::strikethroughColor{"NSStrikethroughColor"};
const NSAttributedString::Key NSAttributedString::Key::underlineColor{"NSUnderlineColor"};
const NSAttributedString::Key NSAttributedString::Key::link{"NSLink"};

NSAttributedString::NSAttributedString(const std::string& string, Attributes attributes)
    : text_(UTF16::fromUTF8(string)) {
    // An empty string gets no run, so its attributes are dropped and no zero-length run exists.
    // The run's length comes from text_, not from the UTF-8 input: "é" is two bytes there but one
    // unit here.
    if (!text_.empty())
        runs_.push_back({text_.size(), std::move(attributes)});
}

std::shared_ptr<NSAttributedString> NSAttributedString::make(const std::string& string,
                                                             Attributes attributes) {
    return std::make_shared<NSAttributedString>(string, std::move(attributes));
}

std::string NSAttributedString::string() const {
    return UTF16::toUTF8(text_);
}

void NSAttributedString::checkRange(NSRange range, const char* operation) const {
    // The length is compared with the room left after location, since adding location and length
    // could wrap around. With length 5, {5, 0} passes as an empty range at the end, while {3, 3}
    // does not, because only 2 units remain.
    Foundation::precondition(
        range.location <= text_.size() && range.length <= text_.size() - range.location,
        fmt::format("NSAttributedString {}: range {{{}, {}}} out of bounds; string length {}", operation,
                    range.location, range.length, text_.size()));
}

NSAttributedString::Attributes NSAttributedString::attributes(NSUInteger location,
                                                              NSRange* effectiveRange) const {
    // Strictly less, unlike checkRange(): the end position has no attributes of its own, so an
    // empty string has no valid location.
    Foundation::precondition(
        location < text_.size(),
        fmt::format("NSAttributedString attributes: index {} out of bounds; string length {}", location,
                    text_.size()));
    NSUInteger start = 0;
    for (const auto& run : runs_) {
        // With runs of 3 and 4 units, location 3 fails 3 < 3, start becomes 3, and 3 < 7 picks the
        // second run with range {3, 4}.
        if (location < start + run.length) {
            if (effectiveRange)
                *effectiveRange = {start, run.length};
            return run.attributes;
        }
        start += run.length;
    }
    return {};
}

std::optional<NSAttributedString::Value> NSAttributedString::attribute(const Key& key, NSUInteger location,
                                                                       NSRange* effectiveRange) const {
    NSRange runRange;
    // This call also applies the bounds check, so the code below can count on a location inside
    // the text.
    const auto all = attributes(location, &runRange);
    const auto found = all.find(key);
    if (effectiveRange) {
        // The longest range over which this one key keeps the same value.
        const std::optional<Value> value = found == all.end() ? std::nullopt : std::optional(found->second);
        // An absent key counts as a value too: if the key is missing at location, the range
        // spreads over neighbouring runs that lack it as well.
        auto same = [&](const Attributes& other) {
            const auto it = other.find(key);
            return it == other.end() ? !value : value && sameValue(it->second, *value);
        };
        NSUInteger start = 0, first = 0, last = 0;
        std::vector<std::pair<NSUInteger, const Run*>> starts;
        for (const auto& run : runs_) {
            starts.push_back({start, &run});
            start += run.length;
        }
        std::size_t index = 0;
        // Stops at the last run that starts at or before location, which is the run containing it.
        while (index + 1 < starts.size() && starts[index + 1].first <= location)
            ++index;
        std::size_t lo = index, hi = index;
        // Neighbouring runs may differ in other keys and still agree on this one, so the range can
        // be wider than a run. With runs of 2, 3 and 4 units whose fonts are A, A and B, location
        // 3 starts at the second run, takes in the first and yields {0, 5}.
        while (lo > 0 && same(starts[lo - 1].second->attributes))
            --lo;
        while (hi + 1 < starts.size() && same(starts[hi + 1].second->attributes))
            ++hi;
        first = starts[lo].first;
        last = starts[hi].first + starts[hi].second->length;
        *effectiveRange = {first, last - first};
    }
    if (found == all.end())
        return std::nullopt;
    return found->second;
}

std::vector<NSAttributedString::Run> NSAttributedString::runsIn(NSRange range) const {
    std::vector<Run> result;
    NSUInteger start = 0;
    for (const auto& run : runs_) {
        // Intersects the run with the range; an empty overlap gives lo >= hi and is skipped. For
        // runs of 3 and 4 units and range {2, 3}, the results have lengths 1 and 2.
        const NSUInteger lo = std::max(start, range.location);
        const NSUInteger hi = std::min(start + run.length, range.max());
        if (lo < hi)
            result.push_back({hi - lo, run.attributes});
        start += run.length;
    }
    return result;
}

void NSAttributedString::enumerateAttributes(
    NSRange range, EnumerationOptions options,
    const std::function<void(const Attributes&, NSRange, bool&)>& body) const {
    checkRange(range, "enumerateAttributes");
    // Collected before any callback, so reversing changes only the visiting order and not the
    // ranges. The pointers lead into runs_, so body must not change this string's runs while the
    // enumeration is under way.
    std::vector<std::pair<NSRange, const Attributes*>> pieces;
    NSUInteger start = 0;
    for (const auto& run : runs_) {
        const NSUInteger lo = std::max(start, range.location);
        const NSUInteger hi = std::min(start + run.length, range.max());
        if (lo < hi)
            pieces.push_back({{lo, hi - lo}, &run.attributes});
        start += run.length;
    }
    if (options.reverse)
        std::reverse(pieces.begin(), pieces.end());
    bool stop = false;
    for (const auto& [pieceRange, attributes] : pieces) {
        body(*attributes, pieceRange, stop);
        if (stop)
            break;
    }
}

void NSAttributedString::replaceRuns(NSRange range, std::vector<Run> runs) {
    // Both ranges are in the coordinates of the old runs, so runs_ has to stay untouched until
    // head, replacement and tail are all assembled. The text itself is not changed here; the
    // caller has to keep it in step with the run lengths.
    std::vector<Run> result = runsIn({0, range.location});
    for (auto& run : runs)
        if (run.length > 0)
            result.push_back(std::move(run));
    // Half of SIZE_MAX is long enough to reach the last run, yet leaves room to add the location
    // without wrapping.
    for (auto& run : runsIn({range.max(), SIZE_MAX / 2}))
        result.push_back(std::move(run));
    runs_ = std::move(result);
    coalesce();
}

void NSAttributedString::coalesce() {
    std::vector<Run> merged;
    for (auto& run : runs_) {
        if (run.length == 0)
            continue;
        // Compares with the last merged run rather than the previous input run, so a series of
        // equal runs collapses into one, even across a dropped empty run.
        if (!merged.empty() && sameAttributes(merged.back().attributes, run.attributes))
            merged.back().length += run.length;
        else
            merged.push_back(std::move(run));
    }
    runs_ = std::move(merged);
}

std::shared_ptr<NSAttributedString> NSAttributedString::attributedSubstring(NSRange range) const {
    checkRange(range, "attributedSubstring");
    auto result = std::make_shared<NSAttributedString>();
    result->text_ = text_.substr(range.location, range.length);
    // Runs carry lengths and no positions, so the clipped ones fit the new string without
    // shifting.
    result->runs_ = runsIn(range);
    return result;
}

std::shared_ptr<NSMutableAttributedString> NSAttributedString::mutableCopy() const {
    auto copy = std::make_shared<NSMutableAttributedString>();
    copy->setAttributedString(*this);
    return copy;
}

bool NSAttributedString::sameValue(const Value& a, const Value& b) {
    // Values of different types never match, so a double 1 and an integer 1 are unequal. Past this
    // check, std::get on b cannot throw, as both hold the same alternative.
    if (a.index() != b.index())
        return false;
    if (auto* font = std::get_if<std::shared_ptr<UIFont>>(&a)) {
        const auto& other = std::get<std::shared_ptr<UIFont>>(b);
        // The same pointer, including two nulls, is equal at once; the objects are compared only
        // when both exist.
        return *font == other || (*font && other && **font == *other);
    }
    if (auto* color = std::get_if<std::shared_ptr<UIColor>>(&a))
        return sameColor(*color, std::get<std::shared_ptr<UIColor>>(b));
    if (auto* style = std::get_if<std::shared_ptr<const NSParagraphStyle>>(&a)) {
        const auto& other = std::get<std::shared_ptr<const NSParagraphStyle>>(b);
        return *style == other || (*style && other && **style == *other);
    }
    return a == b;
}

bool NSAttributedString::sameAttributes(const Attributes& a, const Attributes& b) {
    // The size check comes first because std::equal reads as many entries from b as a has. Both
    // maps are sorted by key, so equal maps line up pair by pair.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
               return x.first == y.first && sameValue(x.second, y.second);
           });
}

bool NSAttributedString::isEqual(const NSAttributedString& other) const {
    // Runs are matched boundary for boundary: one run of 2 units does not equal two runs of 1 with
    // the same attributes, which is why runs need to be merged beforehand.
    return text_ == other.text_ && runs_.size() == other.runs_.size() &&
           std::equal(runs_.begin(), runs_.end(), other.runs_.begin(), [](const Run& x, const Run& y) {
               return x.length == y.length && sameAttributes(x.attributes, y.attributes);
           });
}

namespace {

std::string describe(const NSAttributedString::Value& value) {
    struct Visitor {
        std::string operator()(const std::shared_ptr<UIFont>& f) const {
            return f ? fmt::format("{}@{}", f->fontName(), f->pointSize()) : "nil";
        }
        std::string operator()(const std::shared_ptr<UIColor>& c) const {
            if (!c)
                return "nil";
            const CGColor rgba = c->cgColor();
            return fmt::format("rgba({},{},{},{})", rgba.red, rgba.green, rgba.blue, rgba.alpha);
        }
        std::string operator()(const std::shared_ptr<const NSParagraphStyle>& p) const {
            return p ? p->description() : "nil";
        }
        std::string operator()(double d) const { return fmt::format("{}", d); }
        // The "#" keeps integers apart from doubles in the key, as the quotes do for strings.
        std::string operator()(int64_t i) const { return fmt::format("#{}", i); }
        std::string operator()(const std::string& s) const { return "'" + s + "'"; }
    };
    return std::visit(Visitor{}, value);
}

} // namespace

std::string NSAttributedString::contentKey() const {
    std::string key = string();
    for (const auto& run : runs_) {
        // Control characters mark where a run and each of its attributes begin. "Hi" with a kern
        // of 2.5 becomes "Hi", \x1f, "2", \x1e, "NSKern=2.5".
        key += fmt::format("\x1f{}", run.length);
        for (const auto& [name, value] : run.attributes)
            key += "\x1e" + name.rawValue + "=" + describe(value);
    }
    return key;
}

} // namespace UIKit
