/*
 * Turns slot searches into the rows the schedule screen draws. Each fetch records its months in
 * slotsForMonths_ and calls search, which asks the service in a detached task and posts the answer
 * to searchEnded on the main queue. There new slots are merged into appointmentSlots_, and
 * buildSections derives sections_ from the slots, the searched months, the view type and the
 * selected date. The screen reads sections_ through the getters, so a change to those inputs shows
 * only after the next rebuild. build has to run before taken slots are heard of, and setView
 * before the screen gets any call.
 */
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/VTScheduleAppointmentViewModel.h"

#include "DateCalendar/Classes/Extension/DateFormatting.h"
#include "DateCalendar/Classes/Extension/DateMonthArithmetic.h"
#include "Foundation/Calendar.h"
#include "Foundation/DispatchQueue.h"
#include "Foundation/Print.h"
#include "Foundation/String.h"
#include "Foundation/Task.h"
#include "Foundation/TimeZone.h"
#include "VantraCore/Models/Appointment/VTAppointmentModel.h"
#include "VantraCore/Models/Appointment/VTAppointmentSlotModel.h"
#include "VantraCore/Models/Appointment/VTFindSlotPayloadModel.h"
#include "VantraCore/Models/Location/VTLocationModel.h"
#include "VantraCore/Models/Practitioner/VTPractitionerModel.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentSchedule/VTScheduleAppointmentViewBehaviour.h"
#include "VantraCore/NetworkServices/Services/Appointment/VTAppointmentServiceProtocol.h"
#include "VantraCore/Utilities/Extensions/DateTimeFormats.h"
#include "VantraCore/Utilities/Extensions/NotificationNames.h"
#include "VantraCore/Utilities/Extensions/SequenceExtensions.h"

#include <algorithm>
#include <any>
#include <exception>
#include <map>
#include <set>

namespace VantraCore {

using Foundation::Date;
using SlotList = std::vector<std::shared_ptr<VTAppointmentSlotModel>>;

namespace {

// For text on screen; the wire format in dateToSting goes its own way, with posix() and GMT.
std::string formatted(Date date, DateTimeFormats format,
                      const std::optional<Foundation::TimeZone>& zone = {}) {
    return DateCalendar::toString(date, DateCalendar::DateFormatType::custom(std::string(rawValue(format))),
                                  zone);
}

// A slot without a start date counts as now for the month and day it belongs to.
Date startOf(const VTAppointmentSlotModel& slot) {
    return slot.startDate.get().value_or(Date::now());
}

// Compares in the device's current calendar, so a slot near midnight at a month's end belongs to
// the month the user sees, not the GMT one.
bool sameMonth(Date a, Date b) {
    return Foundation::Calendar::current().isDate(a, b, Foundation::Calendar::Component::month);
}

// Earliest first; slots without a start date after all others, in their order.
void sortByStart(SlotList& slots) {
    std::stable_sort(slots.begin(), slots.end(), [](const auto& a, const auto& b) {
        // Two missing dates compare as equal, and a present one comes before a missing one. This
        // keeps the ordering strict, as stable_sort requires, and avoids reading an empty optional
        // below.
        const auto x = a->startDate.get(), y = b->startDate.get();
        if (!x || !y)
            return x.has_value() && !y.has_value();
        return *x < *y;
    });
}

} // namespace

VTScheduleAppointmentViewModel::VTScheduleAppointmentViewModel(
    std::shared_ptr<VTAppointmentServiceProtocol> appointmentService,
    VTBookAppointmentTransaction transaction)
    : appointmentService_(std::move(appointmentService)), transaction_(std::move(transaction)),
      selectedDate_(Date::now()) {}

// The observer is added here and not in the constructor, because shared_from_this works only once
// a shared_ptr owns the object. The handler holds a weak pointer, so the registration doesn't keep
// the view model alive.
void VTScheduleAppointmentViewModel::build() {
    VTBaseViewModel::build();
    std::weak_ptr<VTScheduleAppointmentViewModel> weak =
        std::static_pointer_cast<VTScheduleAppointmentViewModel>(shared_from_this());
    slotTakenObserver_ = Foundation::NotificationCenter::defaultCenter().addObserver(
        appointmentSlotTaken, nullptr, Foundation::DispatchQueue::main(),
        [weak](const Foundation::Notification& note) {
            const auto id = note.userInfo.find(slotTakenIdKey);
            if (id == note.userInfo.end())
                return;
            // The pointer form of any_cast gives null for an id that isn't a std::string, so such
            // a notice is ignored instead of throwing.
            if (auto self = weak.lock())
                if (const auto* text = std::any_cast<std::string>(&id->second))
                    self->slotTaken(*text);
        });
}

void VTScheduleAppointmentViewModel::slotTaken(const std::string& slotId) {
    // Remembered even if no such slot is held yet: an answer still on its way may carry it, and
    // addAppointmentSlots checks this set.
    takenSlotIds_.insert(slotId);
    const auto before = appointmentSlots_.size();
    // A slot without an id never equals slotId, so it stays.
    std::erase_if(appointmentSlots_, [&](const auto& slot) { return slot->slotId.get() == slotId; });
    if (appointmentSlots_.size() == before)
        return;
    // Rebuild before telling the screen, which reads the sections when it reloads.
    buildSections();
    if (auto screen = view())
        screen->slotsChanged();
}

void VTScheduleAppointmentViewModel::setView(
    const std::shared_ptr<VTScheduleAppointmentViewBehaviour>& view) {
    // Held weakly, so the view model doesn't keep its screen alive; view() gives null once the
    // screen is gone.
    view_ = view;
    setReachabilityDelegate(view);
}

std::string VTScheduleAppointmentViewModel::dateToSting(const std::optional<Date>& date) {
    if (!date)
        return "-";
    // Wire text: en_US_POSIX and the Gregorian calendar whatever the device's calendar (a
    // Buddhist one wrote year 2569, and the search found no slot).
    const auto text = DateCalendar::toString(
        *date, DateCalendar::DateFormatType::custom(std::string(rawValue(DateTimeFormats::format11))).posix(),
        Foundation::TimeZone::gmt());
    return text.empty() ? "-" : text;
}

// Goes to the start of the next month and one second back, so month lengths need no table: any
// date in April gives 1 May 00:00:00, then 30 April 23:59:59. If the month can't be added, the
// calendar helper's own month end is used.
Date VTScheduleAppointmentViewModel::lastSecondOfMonth(Date date) {
    const auto start = DateCalendar::startDateOfMonth(date);
    const auto next = DateCalendar::dateByAddingMonth(start, 1);
    return next ? *next - 1 : DateCalendar::endDateOfMonth(date);
}

void VTScheduleAppointmentViewModel::fetchAppointmentSlots() {
    const auto now = Date::now();
    std::vector<Date> months;
    // Each month is counted from now and not from the one before. Month 0 is now itself, so the
    // search starts at the present moment and not on the first of the month.
    for (int i = 0; i < defaultMonths; ++i)
        if (auto month = DateCalendar::dateByAddingMonth(now, i)) {
            months.push_back(*month);
            slotsForMonths_.push_back(*month);
        }
    if (auto screen = view())
        screen->serviceStarted();
    // One request spans all the months, from the first entry to the last second of the last one.
    search(months, months.empty() ? std::nullopt : std::optional(months.front()));
}

// Carries on from the last entry of slotsForMonths_, or from the current month if nothing was
// searched. It doesn't call serviceStarted as the other two fetches do, though serviceEnded still
// follows.
void VTScheduleAppointmentViewModel::fetchAppointmentSlotsForList() {
    if (slotsForMonths_.size() >= static_cast<std::size_t>(maxMonths))
        return;
    auto next =
        slotsForMonths_.empty() ? std::nullopt : DateCalendar::dateByAddingMonth(slotsForMonths_.back(), 1);
    // Starting from the first of the month makes the search cover that month whole, whatever day
    // the last entry had.
    const auto base = DateCalendar::startDateOfMonth(next.value_or(Date::now()));
    std::vector<Date> months;
    for (int i = 0; i < defaultMonths; ++i) {
        auto month = DateCalendar::dateByAddingMonth(base, i);
        if (!month)
            continue;
        // Checked for each month, so a batch can be cut short: with 11 months searched, the first
        // pass adds the twelfth and the second stops here, and the search covers one month.
        if (slotsForMonths_.size() >= static_cast<std::size_t>(maxMonths))
            break;
        months.push_back(*month);
        slotsForMonths_.push_back(*month);
    }
    search(months, months.empty() ? std::nullopt : std::optional(months.front()));
}

// Lets the calendar jump to a month outside the running sequence. The month is recorded before the
// answer arrives, so asking again while the search runs starts no second one.
void VTScheduleAppointmentViewModel::fetchAppointmentSlots(Date date) {
    if (std::any_of(slotsForMonths_.begin(), slotsForMonths_.end(),
                    [&](Date month) { return sameMonth(month, date); }))
        return;
    if (slotsForMonths_.size() > static_cast<std::size_t>(maxMonths))
        return;
    if (auto screen = view())
        screen->serviceStarted();
    // The date itself is stored, not the month's start, and becomes the titleDate of that month's
    // section.
    slotsForMonths_.push_back(date);
    search({date}, DateCalendar::startDateOfMonth(date));
}

// Choices the transaction doesn't hold yet are sent as empty strings, so the payload always has
// every field.
VTFindSlotPayloadModel
VTScheduleAppointmentViewModel::createFindSlotPayLoad(const std::string& startDate,
                                                      const std::string& endDate) const {
    const auto& type = transaction_.appointmentVisitType;
    return VTFindSlotPayloadModel{
        startDate,
        endDate,
        transaction_.selectedLocationData ? transaction_.selectedLocationData->id.get().value_or("") : "",
        transaction_.practitionerData ? transaction_.practitionerData->id.get().value_or("") : "",
        transaction_.patientID.value_or(""),
        VTAppointmentTypeModel(type ? type->code : "", type ? type->display : ""),
    };
}

void VTScheduleAppointmentViewModel::search(const std::vector<Date>& months, std::optional<Date> start) {
    const auto end = months.empty() ? std::nullopt : std::optional(lastSecondOfMonth(months.back()));
    const auto payload = createFindSlotPayLoad(dateToSting(start), dateToSting(end));
    // Paired with the decrement in searchEnded. It has to come before the task starts, so
    // isSearching is true as soon as the fetch returns.
    ++searchesInFlight_;
    std::weak_ptr<VTScheduleAppointmentViewModel> weakSelf =
        std::static_pointer_cast<VTScheduleAppointmentViewModel>(shared_from_this());
    // The task gets its own copies of the service pointer and the payload and never touches the
    // view model's fields. Those are changed on the main queue only, which is why they need no
    // lock.
    Foundation::Task<>::detached([weakSelf, service = appointmentService_, payload] {
        std::optional<std::vector<std::shared_ptr<VTAppointmentModel>>> answer;
        bool failed = false;
        try {
            answer = service->fetchAppointmentSlots(payload);
        } catch (const std::exception& error) {
            Foundation::debugPrint({error.what()});
            failed = true;
        }
        Foundation::DispatchQueue::main().async([weakSelf, answer = std::move(answer), failed]() mutable {
            if (auto self = weakSelf.lock())
                self->searchEnded(std::move(answer), failed);
        });
    });
}

void VTScheduleAppointmentViewModel::searchEnded(
    std::optional<std::vector<std::shared_ptr<VTAppointmentModel>>> appointments, bool failed) {
    --searchesInFlight_;
    // No answer means the search failed; the slots from earlier searches are kept.
    if (appointments)
        addAppointmentSlots(*appointments);
    // Also done after a failure, so the searched months get their sections, with a placeholder row
    // where no slot is held.
    buildSections();
    auto screen = view();
    // The flag is set only when a screen is there to hear it, and nothing resets it, so later
    // failures stay silent.
    if (failed && !failureReported_ && screen) {
        failureReported_ = true;
        screen->searchFailed();
    }
    // With two searches running, the first to end leaves the count at 1 and only the second
    // reports the end.
    if (searchesInFlight_ == 0 && screen)
        screen->serviceEnded();
}

void VTScheduleAppointmentViewModel::addAppointmentSlots(
    const std::vector<std::shared_ptr<VTAppointmentModel>>& appointments) {
    // A slot that several answers carry (the same id) is kept once.
    std::set<std::string> ids;
    // Object pointers catch repeats of slots that have no id, which the id set can't tell apart.
    std::set<const VTAppointmentSlotModel*> objects;
    for (const auto& slot : appointmentSlots_) {
        objects.insert(slot.get());
        if (auto id = slot->slotId.get())
            ids.insert(*id);
    }
    for (const auto& appointment : appointments) {
        if (!appointment)
            continue;
        for (const auto& slot : appointment->appointmentSlots.get()) {
            // Null slots stop here, so appointmentSlots_ holds no null and the other methods may
            // dereference its entries unchecked.
            if (!slot || objects.count(slot.get()))
                continue;
            // Taken slots stay out; the others are kept once by id.
            if (auto id = slot->slotId.get(); id && (takenSlotIds_.count(*id) || !ids.insert(*id).second))
                continue;
            objects.insert(slot.get());
            appointmentSlots_.push_back(slot);
        }
    }
}

std::int64_t VTScheduleAppointmentViewModel::numberOfRowsInSection(std::int64_t section) const {
    if (section < 0 || section >= numberOfSections())
        return 0;
    return static_cast<std::int64_t>(sections_[static_cast<std::size_t>(section)].slotItems.size());
}

// The reference points into sections_ and is valid only until the next buildSections replaces that
// vector; copy the item to keep it longer.
const SlotItem& VTScheduleAppointmentViewModel::dataForRow(const Foundation::IndexPath& indexPath) const {
    static const SlotItem none = createEmptySlot();
    const auto* section = elementAt(sections_, indexPath.section());
    const auto* item = section ? elementAt(section->slotItems, indexPath.row()) : nullptr;
    return item ? *item : none;
}

const HeaderItem& VTScheduleAppointmentViewModel::getSectionDataForIndex(std::int64_t index) const {
    static const HeaderItem none{"", Date::now(), VTHeaderItemType::empty, {}};
    const auto* section = elementAt(sections_, index);
    return section ? *section : none;
}

// Tells the list when to load more. With 3 sections, the last row of section 2 gives true, since 2
// < 11; in section 11, the twelfth month, it gives false. With no sections, last is -1 and no real
// row matches.
bool VTScheduleAppointmentViewModel::willDisplayLastRow(const Foundation::IndexPath& indexPath) const {
    const auto last = numberOfSections() - 1;
    return indexPath.section() == last && indexPath.row() == numberOfRowsInSection(last) - 1 &&
           indexPath.section() < maxMonths - 1;
}

void VTScheduleAppointmentViewModel::updateCalendarSelectionState(VTSlotViewType state) {
    calendarSelectionState_ = state;
    buildSections();
}

// Only moves selectedDate_; the sections stay as they are until updateCalendarSelectionState or
// updateSelectedDate rebuilds them.
void VTScheduleAppointmentViewModel::updateSelectedMonth(std::int64_t section) {
    if (section < 0 || section >= numberOfSections())
        return;
    const auto month = sections_[static_cast<std::size_t>(section)].titleDate;
    for (const auto& slot : appointmentSlots_)
        if (sameMonth(startOf(*slot), month)) {
            // A slot without a start date matches the current month through startOf, but then the
            // section's own date is selected.
            selectedDate_ = slot->startDate.get().value_or(month);
            return;
        }
    selectedDate_ = month;
}

void VTScheduleAppointmentViewModel::updateSelectedDate(Date date) {
    selectedDate_ = date;
    buildSections();
}

std::int64_t VTScheduleAppointmentViewModel::getIndexOfSelectedMonth() const {
    for (std::size_t i = 0; i < sections_.size(); ++i)
        if (sameMonth(sections_[i].titleDate, selectedDate_))
            return static_cast<std::int64_t>(i);
    return 0;
}

// Slots without a start date are left out, and two slots at the same time give two equal entries.
std::vector<Date> VTScheduleAppointmentViewModel::getAppointmentDates() const {
    std::vector<Date> dates;
    for (const auto& slot : appointmentSlots_)
        if (auto start = slot->startDate.get())
            dates.push_back(*start);
    std::sort(dates.begin(), dates.end());
    return dates;
}

void VTScheduleAppointmentViewModel::transactionModelAddAppointmentSlot(
    const std::shared_ptr<VTAppointmentSlotModel>& slot) {
    // Stored before the screen is told, because the transaction passed on must already carry the
    // slot.
    transaction_.slotData = slot;
    if (auto screen = view())
        screen->navigateToSchedule(transaction_);
}

std::string VTScheduleAppointmentViewModel::getMonthHeaderText(Date date) {
    return formatted(date, DateTimeFormats::format5);
}

SlotItem VTScheduleAppointmentViewModel::createEmptySlot() {
    return SlotItem("", "", {}, Date::now());
}

// A month without slots still gets one placeholder row, so its section has a row count of 1 and
// not 0; the empty type tells it from a real row.
HeaderItem VTScheduleAppointmentViewModel::sectionForMonth(Date month) const {
    SlotList slots;
    for (const auto& slot : appointmentSlots_)
        if (sameMonth(startOf(*slot), month))
            slots.push_back(slot);
    if (slots.empty())
        return {getMonthHeaderText(month), month, VTHeaderItemType::empty, {createEmptySlot()}};
    return {getMonthHeaderText(month), month, VTHeaderItemType::list, convertDatesIntoDayFormat(slots)};
}

// Builds everything anew from the current state and swaps it in at the end. The list has a section
// per entry of slotsForMonths_, in search order; the calendar has exactly one, for the selected
// day. Callers tell the screen themselves.
void VTScheduleAppointmentViewModel::buildSections() {
    std::vector<HeaderItem> built;
    if (calendarSelectionState_ == VTSlotViewType::list) {
        for (const auto& month : slotsForMonths_)
            built.push_back(sectionForMonth(month));
    } else {
        SlotList slots;
        for (const auto& slot : appointmentSlots_)
            if (Foundation::Calendar::current().isDate(startOf(*slot), selectedDate_))
                slots.push_back(slot);
        if (slots.empty())
            built.push_back({getMonthHeaderText(selectedDate_),
                             selectedDate_,
                             VTHeaderItemType::empty,
                             {createEmptySlot()}});
        else
            built.push_back({getMonthHeaderText(startOf(*slots.front())), selectedDate_,
                             VTHeaderItemType::list, convertDatesIntoDayFormat(slots)});
    }
    sections_ = std::move(built);
}

// Makes one row per day, with a time entry per slot. The day text alone is the key, which works
// because callers pass slots of a single month or day; slots of two months would mix the 5th of
// both. Slots without a start date share the empty key.
std::vector<SlotItem> VTScheduleAppointmentViewModel::convertDatesIntoDayFormat(const SlotList& slots) const {
    // Grouped by the day of the month, in the order the days first appear.
    std::vector<std::pair<std::string, SlotList>> days;
    for (const auto& slot : slots) {
        const auto start = slot->startDate.get();
        const auto day = start ? formatted(*start, DateTimeFormats::format9) : "";
        auto found =
            std::find_if(days.begin(), days.end(), [&](const auto& entry) { return entry.first == day; });
        if (found == days.end())
            days.emplace_back(day, SlotList{slot});
        else
            found->second.push_back(slot);
    }
    std::vector<SlotItem> rows;
    for (auto& [day, daySlots] : days) {
        // Puts the earliest slot in front, which then supplies the row's weekday and date.
        sortByStart(daySlots);
        std::vector<SlotTime> times;
        for (const auto& slot : daySlots) {
            const auto start = slot->startDate.get();
            auto title = start ? formatted(*start, DateTimeFormats::format7) : "";
            times.emplace_back(title.empty() ? "-" : title, slot);
        }
        const auto first = daySlots.front()->startDate.get();
        auto weekday = first ? formatted(*first, DateTimeFormats::format13) : "";
        rows.emplace_back(weekday.empty() ? "-" : Foundation::String::uppercased(weekday), day,
                          std::move(times), first.value_or(Date::now()));
    }
    // Days were gathered in arrival order, so the rows are put in date order here. A row without a
    // date sorts as now.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const SlotItem& a, const SlotItem& b) { return a.startDate < b.startDate; });
    return rows;
}

} // namespace VantraCore
