// The game's side of the distribution channel's native plugin: the operations the controller sends it and
// the two signals it answers with. The plugin itself is a component of the platform, absent on this
// machine; `find_channel_plugin` stands in for the platform's lookup of an object by name and finds none.
// Tests hand the controller a fake through Game::Platform::channel_plugin.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/signal.hpp"

namespace wendleby {

class ChannelPlugin {
  public:
    virtual ~ChannelPlugin() = default;

    // Opens the game's review page in the channel's client.
    virtual void open_review() = 0;
    // Opens the channel's editor with a harvest report to post.
    virtual void share_harvest(const std::string& title, const std::string& report) = 0;
    // Starts login, identity verification and the eligibility check; answers with `play_result` (same id).
    virtual void request_play_permission(int64_t request_id) = 0;
    // Abandons that request; no answer is expected.
    virtual void cancel_play_permission(int64_t request_id) = 0;
    // The object itself reports the operation.
    virtual bool has_method(std::string_view name) const = 0;
    // The platform's optional probe for an operation of the plugin's native side that the object does not
    // report itself.
    virtual bool offers_native_probe() const { return false; }
    virtual bool native_probe(std::string_view /*name*/) const { return false; }
    virtual bool has_signal(std::string_view name) const = 0;

    // Both are emitted on the main thread. After a review or share: "unavailable", "unsupported" or any
    // other word.
    engine::Signal<std::string> social_result;
    // The answer to a request (its id), or with id 0 a verdict that answers no request.
    engine::Signal<int64_t, std::string> play_result;
};

// How the controller finds the plugin: by the object's name, none when absent.
using ChannelPluginLookup = std::function<std::shared_ptr<ChannelPlugin>(std::string_view name)>;

// The platform's lookup; no platform here offers the plugin, so it answers none.
std::shared_ptr<ChannelPlugin> find_channel_plugin(std::string_view name);

// The platform SDK's agreement page, a setting of the build (WENDLEBY_TAPTAP_PRIVACY_URL); empty when unset.
std::string_view taptap_privacy_url();

}  // namespace wendleby
