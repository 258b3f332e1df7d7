#pragma once
// A service notification: handlers subscribed by the game, raised by a backend on the main thread (the
// backends raise from work they posted to the frame loop's dispatcher). A throwing handler is written to
// the log and the remaining handlers still run, so one faulty subscriber cannot starve the others.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace platform::services {

using SubscriptionId = std::uint64_t;

template <class... Args> class Notification {
public:
    using Handler = std::function<void(Args...)>;

    explicit Notification(std::string name) : name_(std::move(name)) {}

    SubscriptionId Subscribe(Handler handler) {
        handlers_.push_back({++lastId_, std::make_shared<const Handler>(std::move(handler))});
        return lastId_;
    }
    void Unsubscribe(SubscriptionId id) {
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }
    std::size_t SubscriberCount() const { return handlers_.size(); }
    const std::string& name() const { return name_; }

    // Runs the handlers subscribed when the raise began, in subscription order.
    void Raise(const Args&... args) const {
        const std::vector<Entry> snapshot = handlers_;
        for (const Entry& e : snapshot) {
            try {
                (*e.handler)(args...);
            } catch (const std::exception& error) {
                Log::Error(name_ + " handler failed: " + error.what());
            } catch (...) {
                Log::Error(name_ + " handler failed: unknown exception");
            }
        }
    }

private:
    struct Entry {
        SubscriptionId id;
        std::shared_ptr<const Handler> handler;
    };
    std::string name_;
    std::vector<Entry> handlers_;
    SubscriptionId lastId_ = 0;
};

} // namespace platform::services
