#pragma once
// The analytics wrapper: starts the tracker (and reports "home screen") when built, then
// reports screen views. Without an analytics service it does nothing.
#include <memory>
#include <string>

#include "runtime/Object.h"
#include "runtime/services/AnalyticsClient.h"

namespace reusables {

class GAnalyticsAs : public rt::Object {
public:
    GAnalyticsAs();
    void trackScreenView(const std::string& screenName);

private:
    std::shared_ptr<rt::AnalyticsClient> client_;
};

}  // namespace reusables
