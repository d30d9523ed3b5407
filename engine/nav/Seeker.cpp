/*
 * Runs each search to its end within the call, using one workspace per thread.
 */
#include "engine/nav/Seeker.h"

namespace engine {

namespace {
PathSearch& SharedSearch() {
    thread_local PathSearch search;
    return search;
}
}  // namespace

const NavPath& Seeker::StartPath(Vector3 from, Vector3 to, Done done) {
    NavGraph* g = graph();
    if (g != nullptr) {
        SharedSearch().Find(*g, from, to, query_, lastPath_);
    } else {
        lastPath_ = NavPath{};
    }
    if (done) {
        // The returned reference is to lastPath_, so it shows the newest result if the callback
        // searched again.
        const NavPath copy = lastPath_;  // the callback may start another search
        done(copy);
    }
    return lastPath_;
}

}  // namespace engine
