#pragma once
// The analytics service: one tracker and screen views. Reach it with
// Runtime::service<rt::AnalyticsClient>().
#include <string>

namespace rt {

class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;
    // False when the platform has no analytics service; the other calls then do nothing.
    virtual bool available() const = 0;
    virtual void startTracker(const std::string& trackingId) = 0;
    virtual void trackScreenView(const std::string& screenName) = 0;
};

class NullAnalyticsClient : public AnalyticsClient {
public:
    bool available() const override { return false; }
    void startTracker(const std::string& trackingId) override;
    void trackScreenView(const std::string& screenName) override;
};

}  // namespace rt
