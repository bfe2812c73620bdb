#pragma once
// Fixtures for the booking flow's screens: a scripted appointment service, recording creators
// for the routes the flow takes to screens of other features, locations and slots made in code,
// and a driven window with the opener's navigation controller and a hub of its own.

#include "ShellTestSupport.h"
#include "TestSupport/LeakCheck.h"

#include "Foundation/RunLoop.h"
#include "TestSupport/ScreenLeakCheck.h"
#include "UIKit/Testing/ScreenDriver.h"
#include "UIKit/UINavigationController.h"
#include "VantraCore/Main/Coordinators/VTCoordinatorCreators.h"
#include "VantraCore/Models/Appointment/VTAppointmentSlotModel.h"
#include "VantraCore/Models/Location/VTLocationModel.h"
#include "VantraCore/NetworkServices/Services/Appointment/VTAppointmentServiceProtocol.h"

#include <any>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace BookingFlowTestSupport {

// Answers the list operations with scripted lists (or throws), records the codes it was asked
// for; the server operations are not used by these screens and throw.
class FakeAppointmentService : public VantraCore::VTAppointmentServiceProtocol {
public:
    std::vector<VantraCore::VTReasonForVisitModel> reasons;
    std::vector<VantraCore::VTAppointmentTypeModel> types;
    bool listUnreadable = false;

    std::vector<std::optional<std::vector<std::string>>> askedCodes() const {
        std::lock_guard lock(mutex_);
        return askedCodes_;
    }

    std::vector<VantraCore::VTReasonForVisitModel>
    fetchReasonForVisitList(const std::optional<std::vector<std::string>>& codes) override {
        {
            std::lock_guard lock(mutex_);
            askedCodes_.push_back(codes);
        }
        if (listUnreadable)
            throw std::runtime_error("The list file could not be read.");
        return reasons;
    }
    std::vector<VantraCore::VTAppointmentTypeModel> fetchAppointmentTypeList() override {
        if (listUnreadable)
            throw std::runtime_error("The list file could not be read.");
        return types;
    }
    AppointmentList fetchAppointmentList(const VantraCore::VTAppointmentListPayload&) override {
        throw unused();
    }
    std::shared_ptr<VantraCore::VTAppointmentModel> fetchAppointmentDetails(const std::string&) override {
        throw unused();
    }
    AppointmentList fetchAppointmentSlots(const VantraCore::VTFindSlotPayloadModel&) override {
        throw unused();
    }
    std::shared_ptr<FHIR::R4::Appointment>
    createAppointment(const VantraCore::VTBookAppointmentTransaction&) override {
        throw unused();
    }
    std::vector<VantraCore::VTReasonForCancelModel> fetchReasonForCancelList() override { throw unused(); }
    std::shared_ptr<FHIR::R4::Appointment> cancelAppointment(const std::string&,
                                                             const nlohmann::json&) override {
        throw unused();
    }

private:
    static std::logic_error unused() { return std::logic_error("not used by the booking steps"); }
    mutable std::mutex mutex_;
    std::vector<std::optional<std::vector<std::string>>> askedCodes_;
};

// Answers each slot search with what `answers` gives for its call number; a held call waits.
class ScriptedSlotService : public FakeAppointmentService {
public:
    using Answer = std::function<AppointmentList(std::size_t call)>;
    Answer answers = [](std::size_t) {
        return AppointmentList(std::vector<std::shared_ptr<VantraCore::VTAppointmentModel>>{});
    };

    AppointmentList fetchAppointmentSlots(const VantraCore::VTFindSlotPayloadModel& payload) override {
        std::unique_lock lock(mutex_);
        const auto call = payloads_.size();
        payloads_.push_back(payload);
        released_.wait(lock, [&] { return !held_.count(call); });
        lock.unlock();
        return answers(call);
    }
    std::vector<VantraCore::VTFindSlotPayloadModel> payloads() const {
        std::lock_guard lock(mutex_);
        return payloads_;
    }
    void hold(std::size_t call) {
        std::lock_guard lock(mutex_);
        held_.insert(call);
    }
    void release(std::size_t call) {
        {
            std::lock_guard lock(mutex_);
            held_.erase(call);
        }
        released_.notify_all();
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable released_;
    std::set<std::size_t> held_;
    std::vector<VantraCore::VTFindSlotPayloadModel> payloads_;
};

// The routes to other features' screens: each start is recorded with its input, and a marker
// screen stands in for the screen (pushed, or presented for the confirmation).
struct RecordingRoutes {
    struct Start {
        std::string row;
        std::any input;
    };
    std::vector<Start> starts;
    TestSupport::LeakCheck leaks; // each route's coordinator is freed with the screens

    class Route : public VantraCore::VTNavigationCoordinator {
    public:
        Route(RecordingRoutes& routes, std::shared_ptr<UIKit::UINavigationController> navigation,
              std::string row, bool presents)
            : routes_(routes), navigation_(std::move(navigation)), row_(std::move(row)), presents_(presents) {
        }
        using VTNavigationCoordinator::start;
        void start(const std::any& data) override {
            routes_.starts.push_back({row_, data});
            auto marker = UIKit::make<ShellTestSupport::MarkerViewController>(row_);
            if (presents_) {
                marker->setModalPresentationStyle(UIKit::UIModalPresentationStyle::overFullScreen);
                navigation_->present(marker, true);
            } else {
                navigation_->pushViewController(marker, true);
            }
        }

    private:
        RecordingRoutes& routes_;
        std::shared_ptr<UIKit::UINavigationController> navigation_;
        std::string row_;
        bool presents_;
    };

    VantraCore::VTCoordinatorCreators::NavigationCreator route(std::string row, bool presents = false) {
        return [this, row, presents](const std::shared_ptr<UIKit::UINavigationController>& navigation) {
            auto route = std::make_shared<Route>(*this, navigation, row, presents);
            leaks.watch(route);
            return route;
        };
    }
    VantraCore::VTCoordinatorCreators table() {
        VantraCore::VTCoordinatorCreators creators;
        creators.scheduleAppointment = route("scheduleAppointment");
        creators.appointmentReview = route("appointmentReview");
        creators.appointmentSuccess = route("appointmentSuccess", true);
        creators.appointmentDetails = route("appointmentDetails");
        return creators;
    }
    // The input of the last start of `row`, as its type; nullptr when there was none.
    template <class Input> const Input* last(const std::string& row) const {
        for (auto it = starts.rbegin(); it != starts.rend(); ++it)
            if (it->row == row)
                return std::any_cast<Input>(&it->input);
        return nullptr;
    }
    std::size_t count(const std::string& row) const {
        std::size_t n = 0;
        for (const auto& s : starts)
            n += s.row == row;
        return n;
    }
};

inline std::shared_ptr<VantraCore::VTLocationModel> location(const std::string& name,
                                                             std::optional<std::string> status) {
    auto model = VantraCore::VTLocationModel::make();
    model->id = name;
    model->name = name;
    model->status = std::move(status);
    return model;
}

inline std::shared_ptr<VantraCore::VTAppointmentSlotModel> slot() {
    return VantraCore::VTAppointmentSlotModel::make();
}

inline bool eventually(const std::function<bool()>& predicate, double seconds = 10) {
    return Foundation::RunLoop::main().runUntil(predicate, seconds);
}

// The opener: a root screen in a navigation controller, shown in a driven window.
struct Opener {
    ShellTestSupport::ScopedHub hub;
    std::shared_ptr<UIKit::UIViewController> root = UIKit::make<UIKit::UIViewController>();
    std::shared_ptr<UIKit::UINavigationController> navigation =
        UIKit::make<UIKit::UINavigationController>(root);
    TestSupport::CheckedScreenDriver driver{navigation};
};

} // namespace BookingFlowTestSupport
