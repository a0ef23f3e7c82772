#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace tf::engine {

// One HTTP(S) GET, made with libcurl on a thread of its own so the frame never waits for the
// network: the caller polls IsDone every frame and then reads the result. Only http and https
// addresses are fetched (no redirect to anything else); the answer's body is read and dropped.
// Destroying an unfinished request waits for it, which its timeout bounds.
class WebRequest {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError };

    static std::unique_ptr<WebRequest> Get(const std::string& url, double timeoutSeconds);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    bool IsDone() const { return done.load(std::memory_order_acquire); }
    // Valid once done.
    Result GetResult() const { return result; }
    long ResponseCode() const { return responseCode; }
    const std::string& Error() const { return error; }

private:
    WebRequest() = default;
    void Run(std::string url, double timeoutSeconds);

    std::atomic<bool> done{false};
    Result result = Result::InProgress;
    long responseCode = 0;
    std::string error;
    std::thread worker;
};

} // namespace tf::engine
