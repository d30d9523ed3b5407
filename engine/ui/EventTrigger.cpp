/*
 * Stores callbacks by event kind and runs those that match when a pointer event arrives. Each
 * interface method in the header leads to Run, which first gathers the matching entries, so an
 * entry added by a callback waits for the next event.
 */
#include "engine/ui/EventTrigger.h"

namespace engine {

EventTrigger::Entry& EventTrigger::AddEntry(EventTriggerType kind) {
    auto e = std::make_unique<Entry>();
    e->eventID = kind;
    // Entries are held by pointer, so the returned reference stays good as the list grows, until
    // that entry is removed.
    triggers_.push_back(std::move(e));
    return *triggers_.back();
}

EventHandle EventTrigger::AddListener(EventTriggerType kind, std::function<void(PointerEventData&)> fn) {
    for (auto& e : triggers_) {
        if (e->eventID == kind) return e->callback.AddListener(std::move(fn));
    }
    return AddEntry(kind).callback.AddListener(std::move(fn));
}

void EventTrigger::RemoveEntries(EventTriggerType kind) {
    std::erase_if(triggers_, [&](const std::unique_ptr<Entry>& e) { return e->eventID == kind; });
}

void EventTrigger::Run(EventKind kind, PointerEventData& d) {
    // The entries' events outlive a callback that clears the entries: hold them while they run.
    std::vector<Event<PointerEventData&>*> due;
    for (auto& e : triggers_) {
        if (e->eventID == kind) due.push_back(&e->callback);
    }
    if (due.size() == 1) {
        due[0]->Invoke(d);
        return;
    }
    for (size_t i = 0; i < due.size(); ++i) {
        bool still = false;
        // Compares addresses only, without touching the event, so an entry removed by an earlier
        // callback is skipped.
        for (auto& e : triggers_)
            still = still || &e->callback == due[i];
        if (still) due[i]->Invoke(d);
    }
}

}  // namespace engine
