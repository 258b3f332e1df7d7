/*
 * Reduces a URL to its scheme, host and path by finding where each part ends.
 */
#include "platform/upload/Http.h"

namespace platform::upload {

std::string LoggableAddress(const std::string& url) {
    const std::size_t scheme = url.find("://");
    const std::size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    std::size_t pathStart = url.find_first_of("/?#", hostStart);
    if (pathStart == std::string::npos) pathStart = url.size();
    std::string host = url.substr(hostStart, pathStart - hostStart);
    // The last '@' ends the login, so a password that holds one goes too; an '@' in the path
    // stays.
    if (const std::size_t at = host.rfind('@'); at != std::string::npos) host.erase(0, at + 1);
    std::size_t pathEnd = url.find_first_of("?#", pathStart);
    if (pathEnd == std::string::npos) pathEnd = url.size();
    return url.substr(0, hostStart) + host + url.substr(pathStart, pathEnd - pathStart);
}

} // namespace platform::upload
