#pragma once
// One HTTP request as the uploader makes it, and what came back. Status 0 is a failure of the network
// itself (no route, refused, timed out, dropped): nothing was answered.
#include <atomic>
#include <functional>
#include <string>

namespace platform::upload {

struct HttpRequest {
    std::string url;
    std::string body;
    std::string contentType = "application/json";
    bool gzip = false;                         // compress the body (Content-Encoding: gzip)
    double timeout = 20;                       // seconds for the whole exchange
    const std::atomic<bool>* cancel = nullptr; // set: the exchange is given up at once
};

struct HttpResponse {
    int status = 0;
    std::string body;
    std::string error; // why nothing was answered, when status is 0

    bool ok() const { return status >= 200 && status < 300; }
};

// Sends and waits (on the desktop; run it off the game's thread).
HttpResponse SendBlocking(const HttpRequest& request);

#if defined(__EMSCRIPTEN__)
// Sends with the browser's fetch; `done` runs on the main thread when the answer (or the failure) is in.
void SendInBrowser(const HttpRequest& request, std::function<void(const HttpResponse&)> done);
#endif

// An address as it may be logged: without a login, a query or a fragment, which can hold secrets.
std::string LoggableAddress(const std::string& url);

} // namespace platform::upload
