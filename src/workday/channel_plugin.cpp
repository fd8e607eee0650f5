// The stand-in for the platform's lookup of the channel plugin, and the agreement page's address.
#include "workday/channel_plugin.hpp"

#ifndef WENDLEBY_TAPTAP_PRIVACY_URL
#define WENDLEBY_TAPTAP_PRIVACY_URL ""
#endif

namespace wendleby {

std::shared_ptr<ChannelPlugin> find_channel_plugin(std::string_view /*name*/) {
    return nullptr;
}

std::string_view taptap_privacy_url() {
    return WENDLEBY_TAPTAP_PRIVACY_URL;
}

}  // namespace wendleby
