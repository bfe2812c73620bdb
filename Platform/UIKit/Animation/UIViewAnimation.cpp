/*
 * Animates view properties by comparing values before and after a block. Setters write the model
 * values at once; willChange first records what the view shows, and run turns the differences into
 * tracks owned by a timed group. Drawing code calls withPresentationValues, which puts
 * interpolated values into the views while its body runs and then restores the model. A timer ends
 * each group through the main queue, where its completion runs and its transaction is counted
 * down. All of this shares one unlocked engine, so it belongs on the main thread.
 */
#include "UIKit/Animation/UIViewAnimation.h"

#include "Foundation/Clock.h"
#include "Foundation/DispatchQueue.h"
#include "Foundation/Thread.h"
#include "UIKit/UIView.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace UIKit {

namespace {

struct Snapshot {
    CGPoint center;
    CGRect bounds;
    CGAffineTransform transform;
    float opacity = 1;
    std::optional<CGColor> background;
};

// Bits for Track::changed, combined with |. Center and bounds share one bit, so a change to either
// animates both.
enum Property : unsigned { geometry = 1, transformBit = 2, opacityBit = 4, backgroundBit = 8 };

// One view's share of a group. The weak pointer lets a view die in mid-animation; its track then
// matches no view and goes away with the group.
struct Track {
    std::weak_ptr<UIView> view;
    Snapshot from, to;
    unsigned changed = 0;
    UIViewAnimation::GroupID group = 0;
};

// Timing and completion shared by the tracks of one run call. start is an absolute clock time with
// the delay already added, and transaction is -1 when none was open.
struct Group {
    double start = 0, duration = 0;
    UIViewAnimationOptions options{};
    bool spring = false;
    std::function<void(bool)> completion;
    Foundation::Clock::TimerID timer = 0;
    int transaction = -1;
};

// Completion runs once the transaction is committed and openGroups has dropped to zero; either
// condition alone is not enough.
struct Transaction {
    std::function<void()> completion;
    int openGroups = 0;
    bool committed = false;
};

// Belongs to one run call in progress. Nested calls stack their recordings, and a change goes to
// the innermost one. seen holds addresses just for comparison and is never dereferenced.
struct Recording {
    std::vector<std::pair<std::weak_ptr<UIView>, Snapshot>> before;
    std::vector<const UIView*> seen;
};

// Every entry in tracks needs its group in groups, because lookups use at(), which throws on a
// missing id. The order of tracks matters too: where two tracks move the same property, the later
// one wins.
struct Engine {
    std::vector<Track> tracks;
    std::map<UIViewAnimation::GroupID, Group> groups;
    UIViewAnimation::GroupID nextGroup = 1;
    std::vector<Recording> recordings;
    bool enabled = true;
    std::map<int, Transaction> transactions;
    std::vector<int> openTransactions;
    int nextTransaction = 1;
    bool presenting = false;
};

Engine& engine() {
    static Engine e;
    return e;
}

double now() {
    return Foundation::Clock::current()->now();
}

CGFloat lerp(CGFloat a, CGFloat b, double t) {
    return a + (b - a) * t;
}

double eased(double t, UIViewAnimationOptions options, bool spring) {
    t = std::clamp(t, 0.0, 1.0);
    // A decaying cosine: 0 at t = 0, past the target once 4t exceeds a quarter turn (about 1.02 at
    // t = 0.5), and within 0.2% of it at t = 1, so the switch to the model value is hardly
    // visible.
    if (spring)
        return 1 - std::exp(-6 * t) * std::cos(4 * t);
    switch (curve(options)) {
    case UIViewAnimationCurve::linear:
        return t;
    case UIViewAnimationCurve::easeIn:
        return t * t;
    case UIViewAnimationCurve::easeOut:
        return 1 - (1 - t) * (1 - t);
    case UIViewAnimationCurve::easeInOut:
        break;
    }
    // Slow at both ends: t = 0.25 gives 0.0625 * 2.5 = 0.156, and t = 0.5 gives 0.5.
    return t * t * (3 - 2 * t);
}

void finishTransactionGroup(int transaction) {
    auto& e = engine();
    auto it = e.transactions.find(transaction);
    if (it == e.transactions.end())
        return;
    // With two groups in a committed transaction, the first end takes the count from 2 to 1 and
    // returns; the second reaches 0 and goes on. Groups that all end before the commit leave the
    // entry for commitTransaction to finish.
    if (--it->second.openGroups > 0 || !it->second.committed)
        return;
    // The entry is removed before the callback runs, so the callback can begin or commit
    // transactions without meeting this one.
    auto completion = std::move(it->second.completion);
    e.transactions.erase(it);
    if (completion)
        completion();
}

void finishGroup(UIViewAnimation::GroupID id, bool finished, bool callCompletion) {
    auto& e = engine();
    auto it = e.groups.find(id);
    if (it == e.groups.end())
        return;
    // Taking the group out first makes ending it a one-time event: a late timer block, or a cancel
    // from inside the completion, finds no such id and returns.
    Group group = std::move(it->second);
    e.groups.erase(it);
    if (group.timer)
        Foundation::Clock::current()->cancel(group.timer);
    // With its tracks gone, a cancelled animation jumps to its final values, which the model has
    // held since run.
    std::erase_if(e.tracks, [id](const Track& t) { return t.group == id; });
    if (callCompletion && group.completion)
        group.completion(finished);
    // Counted down even when the completion is suppressed; otherwise the transaction would never
    // finish.
    if (group.transaction >= 0)
        finishTransactionGroup(group.transaction);
}

} // namespace

// Raw access to a view's drawn values, without the side effects of the setters.
class UIViewAnimationAccess {
public:
    static Snapshot read(const UIView& v) {
        return {v.center_, v.bounds_, v.layer_->affineTransform(), v.layer_->opacity(),
                v.layer_->backgroundColor()};
    }
    static void write(UIView& v, const Snapshot& s) {
        v.center_ = s.center;
        v.bounds_ = s.bounds;
        v.layer_->setAffineTransform(s.transform);
        v.layer_->setOpacity(s.opacity);
        v.layer_->setBackgroundColor(s.background);
    }
};

void UIView::willChangeAnimatableProperty() {
    UIViewAnimation::willChange(*this);
}

namespace {

Snapshot interpolate(const Track& track, Snapshot current, double t) {
    // Properties outside the mask keep the value passed in, which lets several tracks on one view
    // build on each other.
    if (track.changed & geometry) {
        current.center = {lerp(track.from.center.x, track.to.center.x, t),
                          lerp(track.from.center.y, track.to.center.y, t)};
        const CGRect &a = track.from.bounds, &b = track.to.bounds;
        current.bounds = {lerp(a.origin.x, b.origin.x, t), lerp(a.origin.y, b.origin.y, t),
                          lerp(a.size.width, b.size.width, t), lerp(a.size.height, b.size.height, t)};
    }
    if (track.changed & transformBit) {
        const auto &a = track.from.transform, &b = track.to.transform;
        // Blends the matrix entries one by one, not an angle or a scale.
        current.transform = {lerp(a.a, b.a, t), lerp(a.b, b.b, t),   lerp(a.c, b.c, t),
                             lerp(a.d, b.d, t), lerp(a.tx, b.tx, t), lerp(a.ty, b.ty, t)};
    }
    if (track.changed & opacityBit)
        current.opacity = float(lerp(track.from.opacity, track.to.opacity, t));
    if ((track.changed & backgroundBit)) {
        const CGColor clear{0, 0, 0, 0};
        // A missing color borrows the other end's red, green and blue with alpha 0, so the fade
        // changes alpha alone. From none to opaque red, halfway is red at alpha 0.5 and not a
        // darker red.
        const CGColor a = track.from.background.value_or(
            CGColor{track.to.background.value_or(clear).red, track.to.background.value_or(clear).green,
                    track.to.background.value_or(clear).blue, 0});
        const CGColor b = track.to.background.value_or(CGColor{a.red, a.green, a.blue, 0});
        current.background = CGColor{lerp(a.red, b.red, t), lerp(a.green, b.green, t),
                                     lerp(a.blue, b.blue, t), lerp(a.alpha, b.alpha, t)};
    }
    return current;
}

// Progress of a track's group at `time`, or nullopt when it has not started or is over.
std::optional<double> progress(const Group& g, double time) {
    // Before the start this gives 0, which holds the old look through the delay; from the end on
    // it gives nullopt, which leaves the model value showing. With start 10 and duration 2, time 9
    // gives 0, 11 gives the eased 0.5, and 12 gives nullopt.
    if (time < g.start || g.duration <= 0 || time >= g.start + g.duration)
        return time < g.start ? std::optional<double>(0.0) : std::nullopt;
    return eased((time - g.start) / g.duration, g.options, g.spring);
}

// The value a view shows now: its model values with each running track applied in start order.
Snapshot presentation(const UIView& view, double time) {
    auto& e = engine();
    Snapshot s = UIViewAnimationAccess::read(view);
    for (const auto& track : e.tracks) {
        if (track.view.lock().get() != &view)
            continue;
        if (auto p = progress(e.groups.at(track.group), time))
            s = interpolate(track, s, *p);
    }
    return s;
}

} // namespace

void UIViewAnimation::willChange(UIView& view) {
    auto& e = engine();
    // While presenting is set, the views hold temporary drawn values, which must not be recorded
    // as a starting point.
    if (e.recordings.empty() || !e.enabled || e.presenting)
        return;
    auto& r = e.recordings.back();
    // The first change in a block fixes the starting point; later changes to the same view affect
    // just the end value, which run reads after the block. This must be called before the property
    // is written.
    if (std::find(r.seen.begin(), r.seen.end(), &view) != r.seen.end())
        return;
    r.seen.push_back(&view);
    // Start from what the view shows now, so a new animation continues from a running one.
    r.before.emplace_back(view.sharedFromThis(), presentation(view, now()));
}

UIViewAnimation::GroupID UIViewAnimation::run(const Timing& timing, const std::function<void()>& animations,
                                              std::function<void(bool)> completion) {
    Foundation::dispatchPreconditionOnMain();
    auto& e = engine();
    e.recordings.emplace_back();
    if (animations)
        animations();
    Recording recording = std::move(e.recordings.back());
    e.recordings.pop_back();

    std::vector<Track> tracks;
    if (e.enabled && timing.duration > 0) {
        for (auto& [weak, before] : recording.before) {
            auto view = weak.lock();
            if (!view)
                continue;
            // from is what was shown and to is the model, so a property still moving in an older
            // group differs here as well. The new track then carries it on from its present
            // position with the new timing.
            Track t{weak, before, UIViewAnimationAccess::read(*view), 0, 0};
            if (t.from.center != t.to.center || t.from.bounds != t.to.bounds)
                t.changed |= geometry;
            if (t.from.transform != t.to.transform)
                t.changed |= transformBit;
            if (t.from.opacity != t.to.opacity)
                t.changed |= opacityBit;
            if (t.from.background != t.to.background)
                t.changed |= backgroundBit;
            if (t.changed)
                tracks.push_back(t);
        }
    }
    const int transaction = e.openTransactions.empty() ? -1 : e.openTransactions.back();
    // Counted before the paths split, since both the empty case and a real group release it
    // exactly once.
    if (transaction >= 0)
        ++e.transactions[transaction].openGroups;
    // Reached with nothing changed, a zero duration or animations disabled. The completion still
    // gets true, but on a later turn, and the 0 returned is never a real id because ids start at
    // 1.
    if (tracks.empty()) {
        Foundation::DispatchQueue::main().async([completion = std::move(completion), transaction] {
            if (completion)
                completion(true);
            if (transaction >= 0)
                finishTransactionGroup(transaction);
        });
        return 0;
    }
    const GroupID id = e.nextGroup++;
    Group group;
    group.start = now() + timing.delay;
    group.duration = timing.duration;
    group.options = timing.options;
    group.spring = timing.spring;
    group.completion = std::move(completion);
    group.transaction = transaction;
    for (auto& t : tracks) {
        t.group = id;
        e.tracks.push_back(std::move(t));
    }
    // With now at 100, delay 0.5 and duration 2, this fires at 102.5. The block captures just the
    // id, so it does nothing if the group was cancelled in the meantime.
    group.timer = Foundation::Clock::current()->schedule(group.start + group.duration, [id] {
        Foundation::DispatchQueue::main().async([id] { finishGroup(id, true, true); });
    });
    e.groups.emplace(id, std::move(group));
    return id;
}

void UIViewAnimation::cancel(GroupID group, bool callCompletion) {
    finishGroup(group, false, callCompletion);
}

bool UIViewAnimation::isRunning(GroupID group) {
    return engine().groups.count(group) > 0;
}

bool UIViewAnimation::hasRunningAnimations() {
    return !engine().groups.empty();
}

// True from the moment run returns, delay included, until the group is finished.
bool UIViewAnimation::isAnimating(const UIView& view) {
    for (const auto& t : engine().tracks)
        if (t.view.lock().get() == &view)
            return true;
    return false;
}

bool UIViewAnimation::blocksTouches(const UIView& view) {
    auto& e = engine();
    if (e.tracks.empty())
        return false;
    // Walks up through the superviews, so an animated ancestor blocks its whole subtree. One track
    // without allowUserInteraction is enough, even if another track on that view allows it.
    for (const UIView* v = &view; v; v = v->superview().get())
        for (const auto& t : e.tracks)
            if (t.view.lock().get() == v &&
                !contains(e.groups.at(t.group).options, UIViewAnimationOptions::allowUserInteraction))
                return true;
    return false;
}

void UIViewAnimation::withPresentationValues(const std::function<void()>& body) {
    auto& e = engine();
    // One time for all views, so they are drawn at the same instant.
    const double time = now();
    std::vector<std::pair<std::shared_ptr<UIView>, Snapshot>> saved;
    for (const auto& t : e.tracks) {
        auto view = t.view.lock();
        // A view with several tracks is saved once. The strong pointer also keeps it alive until
        // its model values are written back.
        if (!view || std::any_of(saved.begin(), saved.end(), [&](const auto& s) { return s.first == view; }))
            continue;
        saved.emplace_back(view, UIViewAnimationAccess::read(*view));
    }
    std::vector<Snapshot> shown;
    for (const auto& [view, model] : saved)
        shown.push_back(presentation(*view, time));
    e.presenting = true;
    for (std::size_t i = 0; i < saved.size(); ++i)
        UIViewAnimationAccess::write(*saved[i].first, shown[i]);
    body();
    // Anything body wrote to these animated properties of a saved view is lost here.
    for (const auto& [view, model] : saved)
        UIViewAnimationAccess::write(*view, model);
    e.presenting = false;
}

bool UIViewAnimation::animationsEnabled() {
    return engine().enabled;
}

void UIViewAnimation::setAnimationsEnabled(bool enabled) {
    engine().enabled = enabled;
}

void UIViewAnimation::beginTransaction() {
    auto& e = engine();
    const int id = e.nextTransaction++;
    // Indexing creates the entry, which stays until the transaction is committed, so later lookups
    // by an open id find it.
    e.transactions[id];
    e.openTransactions.push_back(id);
}

void UIViewAnimation::setTransactionCompletion(std::function<void()> completion) {
    auto& e = engine();
    // Applies to the innermost open transaction and replaces an earlier completion; with none
    // open, the block is dropped.
    if (!e.openTransactions.empty())
        e.transactions[e.openTransactions.back()].completion = std::move(completion);
}

void UIViewAnimation::commitTransaction() {
    auto& e = engine();
    if (e.openTransactions.empty())
        return;
    const int id = e.openTransactions.back();
    e.openTransactions.pop_back();
    auto& t = e.transactions[id];
    t.committed = true;
    if (t.openGroups == 0) {
        // Nothing animated inside: the block still runs on a later turn.
        ++t.openGroups;
        Foundation::DispatchQueue::main().async([id] { finishTransactionGroup(id); });
    }
}

// MARK: UIView's animation entry points

void UIView::animate(double duration, AnimationBlock animations, AnimationCompletion completion) {
    animate(duration, 0, UIViewAnimationOptions::none, std::move(animations), std::move(completion));
}

void UIView::animate(double duration, double delay, UIViewAnimationOptions options, AnimationBlock animations,
                     AnimationCompletion completion) {
    UIViewAnimation::run({duration, delay, options, false}, animations, std::move(completion));
}

void UIView::animate(double duration, double delay, CGFloat /*dampingRatio*/, CGFloat /*initialVelocity*/,
                     UIViewAnimationOptions options, AnimationBlock animations,
                     AnimationCompletion completion) {
    UIViewAnimation::run({duration, delay, options, true}, animations, std::move(completion));
}

void UIView::transition(const std::shared_ptr<UIView>& view, double duration, UIViewAnimationOptions options,
                        AnimationBlock animations, AnimationCompletion completion) {
    // Runs outside a recording of its own, so the content changes take effect at once.
    if (animations)
        animations();
    if (!view || !contains(options, UIViewAnimationOptions::transitionCrossDissolve)) {
        UIViewAnimation::run({0, 0, options, false}, nullptr,
                             std::move(completion)); // completion on a later turn
        return;
    }
    // Fades the new content in over the old: the view's opacity rises from nothing.
    const float target = view->layer_->opacity();
    // Written to the layer directly so that the new run starts from 0. The target was read after
    // the block, which keeps an opacity set there.
    view->layer_->setOpacity(0);
    // Capturing by reference works because run calls this block before it returns.
    UIViewAnimation::run(
        {duration, 0, options, false}, [&] { view->setAlpha(target); }, std::move(completion));
}

void UIView::performWithoutAnimation(const AnimationBlock& actions) {
    // Restoring the earlier value rather than true lets these calls nest.
    const bool was = UIViewAnimation::animationsEnabled();
    UIViewAnimation::setAnimationsEnabled(false);
    if (actions)
        actions();
    UIViewAnimation::setAnimationsEnabled(was);
}

bool UIView::areAnimationsEnabled() {
    return UIViewAnimation::animationsEnabled();
}

void UIView::setAnimationsEnabled(bool enabled) {
    UIViewAnimation::setAnimationsEnabled(enabled);
}

bool UIView::isAnimating() const {
    return UIViewAnimation::isAnimating(*this);
}

} // namespace UIKit
