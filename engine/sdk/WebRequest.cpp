/*
 * Runs one HTTP GET on a worker thread and hands its outcome to the polling thread. Get starts the
 * thread on the new object; Run performs the transfer, fills in responseCode, error and result,
 * and sets done last. Those three are plain fields, so they may be read only after IsDone has
 * answered true: the release store, paired with its acquire load, makes them visible.
 */
#include "engine/sdk/WebRequest.h"

#include <curl/curl.h>

#include <mutex>

namespace tf::engine {

namespace {

constexpr long kMaxRedirects = 3;
constexpr size_t kMaxBody = 1 << 20;

// Called from several threads at once, which libcurl allows only after its global set-up.
void InitialiseCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t Discard(char*, size_t size, size_t count, void* received) {
    auto& total = *static_cast<size_t*>(received);
    // Exactly 1048576 bytes still pass; one more makes this return 0, which libcurl takes as a
    // write error, and Run then reports a ConnectionError.
    total += size * count;
    return total > kMaxBody ? 0 : size * count; // an endless answer stops the transfer
}

} // namespace

std::unique_ptr<WebRequest> WebRequest::Get(const std::string& url, double timeoutSeconds) {
    InitialiseCurl();
    std::unique_ptr<WebRequest> request(new WebRequest());
    // The thread works on a raw pointer, which stays good because the destructor joins before the
    // object goes; url is copied for the thread.
    request->worker = std::thread(&WebRequest::Run, request.get(), url, timeoutSeconds);
    return request;
}

WebRequest::~WebRequest() {
    if (worker.joinable()) worker.join();
}

void WebRequest::Run(std::string url, double timeoutSeconds) {
    CURL* curl = curl_easy_init();
    if (!curl) {
        error = "libcurl could not start a request";
        result = Result::ConnectionError;
        done.store(true, std::memory_order_release);
        return;
    }
    size_t received = 0;
    long timeoutMs = static_cast<long>(timeoutSeconds * 1000);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L); // no SIGALRM for timeouts on a worker thread
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Discard);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Tickforge");
    CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &responseCode);
    curl_easy_cleanup(curl);
    // libcurl counts a 404 as a completed transfer, so the status needs its own check below; a
    // timeout or a fourth redirect is a failure here.
    if (code != CURLE_OK) {
        error = curl_easy_strerror(code);
        result = Result::ConnectionError;
    } else if (responseCode >= 400) {
        error = "HTTP status " + std::to_string(responseCode);
        result = Result::ProtocolError;
    } else {
        result = Result::Success;
    }
    done.store(true, std::memory_order_release);
}

} // namespace tf::engine
