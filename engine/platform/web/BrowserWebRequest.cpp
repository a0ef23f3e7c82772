// WebRequest in a browser: the page's own fetch makes the request, asynchronously on the page's
// thread, so there is neither a thread nor libcurl. The browser follows redirects itself and keeps to
// its cross-origin rules: an address that does not let this page's origin read it fails as a
// connection error.
#include "engine/sdk/WebRequest.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <unordered_map>

namespace tf::engine {

namespace {

// The fetch each unfinished request waits for; the class keeps no browser type of its own.
std::unordered_map<const WebRequest*, emscripten_fetch_t*>& Pending() {
    static std::unordered_map<const WebRequest*, emscripten_fetch_t*> pending;
    return pending;
}

bool IsWebAddress(const std::string& url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

} // namespace

std::unique_ptr<WebRequest> WebRequest::Get(const std::string& url, double timeoutSeconds) {
    std::unique_ptr<WebRequest> request(new WebRequest());
    request->Run(url, timeoutSeconds);
    return request;
}

WebRequest::~WebRequest() {
    // Closing an unfinished fetch reports it failed at once, while this object still stands.
    if (auto found = Pending().find(this); found != Pending().end()) emscripten_fetch_close(found->second);
}

void WebRequest::Run(std::string url, double timeoutSeconds) {
    if (!IsWebAddress(url)) {
        error = "only http and https addresses are fetched";
        result = Result::ConnectionError;
        done.store(true, std::memory_order_release);
        return;
    }
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.timeoutMSecs = static_cast<unsigned long>(timeoutSeconds * 1000);
    attributes.userData = this;
    // Lambdas of a member reach its private parts: the answer goes straight into the request.
    static constexpr auto finish = [](emscripten_fetch_t* fetch, bool succeeded) {
        auto& request = *static_cast<WebRequest*>(fetch->userData);
        request.responseCode = fetch->status;
        if (request.responseCode >= 400) {
            request.error = "HTTP status " + std::to_string(request.responseCode);
            request.result = Result::ProtocolError;
        } else if (!succeeded) {
            request.error = fetch->statusText[0] ? fetch->statusText : "the browser could not fetch it";
            request.result = Result::ConnectionError;
        } else {
            request.result = Result::Success;
        }
        request.done.store(true, std::memory_order_release);
        Pending().erase(&request);
        emscripten_fetch_close(fetch);
    };
    attributes.onsuccess = [](emscripten_fetch_t* fetch) { finish(fetch, true); };
    attributes.onerror = [](emscripten_fetch_t* fetch) { finish(fetch, false); };
    if (emscripten_fetch_t* fetch = emscripten_fetch(&attributes, url.c_str()); fetch && !IsDone())
        Pending()[this] = fetch;
}

} // namespace tf::engine
