/*
 * Implements a timer component on thread timers made by `SetTimer` with no window. A static map
 * from timer id to `TTimer` lets the shared callback find the object behind each tick.
 * `UpdateTimer` is the only place that kills and recreates the system timer. It runs when
 * `Interval` or `Enabled` changes and again once loading ends, and it leaves no timer while the
 * timer is disabled, at interval 0 or still loading. Handler exceptions are reported inside the
 * callback.
 */
#include <windows.h>

#include "Timer.h"

#include <map>

namespace gui {

namespace {
// Thread timers, without a window: making a window costs as much as reading a whole form
// description. Ticks are looked up by id, so a timer freed with a tick already queued is simply
// not found.
std::map<uintptr_t, TTimer*>& Timers() {
    // The map is shared by every timer of the process. It holds raw pointers, so each entry must
    // be erased before its timer is destroyed.
    static std::map<uintptr_t, TTimer*> timers;
    return timers;
}

// With no window, `SetTimer` chooses the id itself. The callback runs from the thread's message
// dispatch.
void CALLBACK TimerTick(HWND, UINT, UINT_PTR id, DWORD) {
    auto it = Timers().find(static_cast<uintptr_t>(id));
    if (it == Timers().end()) return;
    // Exceptions must not leave the callback, because it is called from the system's dispatch
    // code. They are reported here instead.
    try {
        it->second->Timer();
    } catch (const std::exception& error) {
        ReportException(error);
    } catch (...) {
        ReportException(Exception("Unknown exception"));
    }
}
}  // namespace

TTimer::TTimer(TComponent* owner) : TComponent(owner) {
    SetClassName("TTimer");
}

// Erasing the entry as well as killing the timer is what makes a tick that is already queued miss
// in `TimerTick`.
TTimer::~TTimer() {
    if (id_) {
        KillTimer(nullptr, id_);
        Timers().erase(id_);
        id_ = 0;
    }
}

void TTimer::SetInterval(unsigned milliseconds) {
    // An unchanged value keeps the running timer rather than restarting its count.
    if (milliseconds == interval_) return;
    interval_ = milliseconds;
    UpdateTimer();
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    UpdateTimer();
}

void TTimer::UpdateTimer() {
    if (id_) {
        KillTimer(nullptr, id_);
        Timers().erase(id_);
        id_ = 0;
    }
    // While loading, setting properties starts nothing. `Loaded` calls this again with the final
    // values. An interval of 0 means no timer.
    if (!enabled_ || interval_ == 0 || Loading()) return;
    const uintptr_t id = SetTimer(nullptr, 0, interval_, TimerTick);
    // `SetTimer` returns 0 on failure. `id_` was already cleared above, so the object is left with
    // no timer.
    if (!id) throw Exception("Not enough timers available");
    id_ = id;
    Timers()[id_] = this;
}

void TTimer::Timer() {
    Fire(OnTimer, this);
}

bool TTimer::SetProperty(const std::string& name, const PropertyValue& value) {
    if (SameText(name, "Interval")) {
        int v = value.AsInt();
        // Negative intervals are rejected before the cast to unsigned. 0 is accepted and stops the
        // timer.
        if (v < 0) throw Exception("Invalid property value");
        SetInterval(static_cast<unsigned>(v));
    } else if (SameText(name, "Enabled")) {
        SetEnabled(value.AsBool());
    } else if (SameText(name, "OnTimer")) {
        BindEvent(OnTimer, value);
    } else {
        return TComponent::SetProperty(name, value);
    }
    return true;
}

void TTimer::Loaded() {
    TComponent::Loaded();
    // Starts the timer once every property has been read.
    UpdateTimer();
}

}  // namespace gui
