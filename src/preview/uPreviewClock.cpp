/*
 * Provides one shared steady-clock instance whose readings are milliseconds since that clock's
 * epoch, truncated by duration_cast.
 */
#include "preview/uPreviewClock.h"

#include <chrono>

namespace {

class TSteadyClock : public TPreviewClock {
public:
    qint64 NowMs() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

} // namespace

const TPreviewClock& SystemClock() {
    static const TSteadyClock clock;
    return clock;
}
