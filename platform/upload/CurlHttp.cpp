// The desktop's HTTP: libcurl, blocking, on the uploader's worker thread; bodies gzip-compressed with zlib.
#include "platform/upload/Http.h"

#include <curl/curl.h>
#include <mutex>
#include <stdexcept>
#include <zlib.h>

namespace platform::upload {

namespace {

std::string Gzip(const std::string& data) {
    z_stream stream{};
    // 15 window bits + 16: a gzip wrapper rather than zlib's.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("gzip: cannot start");
    // Room for the worst case, so that a single deflate call with Z_FINISH can reach the end of
    // the stream.
    std::string out(deflateBound(&stream, uLong(data.size())) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    // Released before the result is checked, so the throw below does not leak zlib's state.
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("gzip: cannot compress");
    return out;
}

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* target) {
    auto& body = *static_cast<std::string*>(target);
    // An answer is a short acknowledgement or a settings document: anything past 1 MiB is cut.
    if (body.size() < (1u << 20)) body.append(data, size * count);
    // A smaller count would make libcurl fail the transfer, so bytes that were dropped are
    // reported as taken too. The size is tested before appending, so the last chunk may run past
    // the limit.
    return size * count;
}

// A non-zero return makes libcurl abort the transfer; a request without a cancel flag runs on
// until it ends or times out.
int Progress(void* cancel, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return cancel && static_cast<const std::atomic<bool>*>(cancel)->load() ? 1 : 0;
}

void InitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

HttpResponse SendBlocking(const HttpRequest& request) {
    InitOnce();
    HttpResponse response;
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "cannot start an HTTP request";
        return response;
    }
    const std::string body = request.gzip ? Gzip(request.body) : request.body;
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, ("Content-Type: " + request.contentType).c_str());
    if (request.gzip) headers = curl_slist_append(headers, "Content-Encoding: gzip");
    // An empty value removes the Expect header, which libcurl may otherwise add to larger posts
    // and then wait for the server's go-ahead.
    headers = curl_slist_append(headers, "Expect:");
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    // Only http and https, redirects included; no redirect is followed.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for timeouts, which do not mix with threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // libcurl keeps this pointer and does not copy, so body must live until the transfer is over.
    // The explicit size below matters because gzip data can hold zero bytes.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(request.timeout * 1000));
    // Connecting gets at most 10 s of the whole: a timeout of 20 gives 10000 ms here, one of 5
    // gives 5000.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(std::min(request.timeout, 10.0) * 1000));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "numroll");
    // Progress calls are off by default; without this line the cancel flag would not be looked at.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(request.cancel));
    const CURLcode code = curl_easy_perform(curl);
    // Any HTTP answer lands here, a 404 or 500 included; the caller judges the status.
    if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        response.status = int(status);
    } else {
        // The buffer's text is more exact when libcurl filled it. The body is emptied so that a
        // part received before the failure is not taken for an answer.
        response.error = error[0] ? error : curl_easy_strerror(code);
        response.body.clear();
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return response;
}

} // namespace platform::upload
