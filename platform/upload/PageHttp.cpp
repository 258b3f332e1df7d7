// The page's HTTP: the browser's fetch, answered later on the main thread; bodies gzip-compressed by the
// browser's CompressionStream. The page has no threads, so nothing here ever waits.
#include "platform/upload/Http.h"

#include <emscripten.h>
#include <functional>
#include <map>
#include <string>

// clang-format off
EM_JS(void, numroll_fetch, (int id, const char* url, const char* body, int gzip, double timeout), {
    const address = UTF8ToString(url);
    const text = UTF8ToString(body);
    // The answer's texts wait here until the game reads them (numroll_fetch_text).
    Module['numrollReplies'] = Module['numrollReplies'] || {};
    const answer = (status, reply, error) => {
        Module['numrollReplies'][id] = [reply, error];
        Module['_numroll_http_answer'](id, status);
    };
    const compressed = gzip && typeof CompressionStream !== 'undefined';
    const payload = compressed ? new Response(new Blob([text]).stream().pipeThrough(new CompressionStream('gzip'))).blob()
                               : Promise.resolve(text);
    const headers = { 'Content-Type': 'application/json' };
    if (compressed) headers['Content-Encoding'] = 'gzip';
    payload.then((data) => fetch(address, { method: 'POST', body: data, headers, signal: AbortSignal.timeout(timeout * 1000) }))
        .then((r) => r.text().then((t) => answer(r.status, t.slice(0, 1 << 20), "")))
        .catch((e) => answer(0, "", String(e && e.message || e)));
});

// Text 0 (the body) or 1 (the error) of an answer into `out` (`size` bytes with the end), or its length
// in bytes when `out` is null.
EM_JS(int, numroll_fetch_text, (int id, int which, char* out, int size), {
    const text = ((Module['numrollReplies'] || {})[id] || ["", ""])[which];
    if (!out) return lengthBytesUTF8(text);
    stringToUTF8(text, out, size);
    if (which === 1) delete Module['numrollReplies'][id];
    return 0;
});
// clang-format on

namespace platform::upload {

namespace {
std::map<int, std::function<void(const HttpResponse&)>>& Waiting() {
    static std::map<int, std::function<void(const HttpResponse&)>> waiting;
    return waiting;
}
} // namespace

HttpResponse SendBlocking(const HttpRequest&) {
    return {0, "", "the page cannot wait for the network"};
}

void SendInBrowser(const HttpRequest& request, std::function<void(const HttpResponse&)> done) {
    static int next = 0;
    const int id = ++next;
    Waiting()[id] = std::move(done);
    numroll_fetch(id, request.url.c_str(), request.body.c_str(), request.gzip ? 1 : 0, request.timeout);
}

} // namespace platform::upload

namespace {
std::string FetchText(int id, int which) {
    std::string text(std::size_t(numroll_fetch_text(id, which, nullptr, 0)), '\0');
    numroll_fetch_text(id, which, text.data(), int(text.size()) + 1);
    return text;
}
} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void numroll_http_answer(int id, int status) {
    auto& waiting = platform::upload::Waiting();
    const auto found = waiting.find(id);
    platform::upload::HttpResponse response{status, FetchText(id, 0), FetchText(id, 1)};
    if (found == waiting.end()) return;
    auto done = std::move(found->second);
    waiting.erase(found);
    done(response);
}
