#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace tf::testing {

// A small HTTP server on 127.0.0.1 and a port of its own, answering every request with the status it
// is given, after a delay if asked; it counts the requests. ClosedPortAddress names a port nothing
// listens on.
class LocalHttpServer {
public:
    explicit LocalHttpServer(int status = 204, std::chrono::milliseconds delay = {})
        : status(status), delay(delay) {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener, 8);
        socklen_t length = sizeof address;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        worker = std::thread([this] { Serve(); });
    }
    ~LocalHttpServer() {
        stopping = true;
        ::shutdown(listener, SHUT_RDWR);
        ::close(listener);
        worker.join();
    }

    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port) + "/generate_204"; }
    int Requests() const { return requests.load(); }

    // A port that was free a moment ago and is closed now.
    static std::string ClosedPortAddress() {
        int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(s);
        return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
    }

private:
    void Serve() {
        while (!stopping) {
            int client = ::accept(listener, nullptr, nullptr);
            if (client < 0) continue;
            char buffer[2048];
            (void)::recv(client, buffer, sizeof buffer, 0);
            ++requests;
            std::this_thread::sleep_for(delay);
            std::string answer = "HTTP/1.1 " + std::to_string(status) +
                                 " Status\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            (void)::send(client, answer.data(), answer.size(), 0);
            ::close(client);
        }
    }

    int status;
    std::chrono::milliseconds delay;
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::atomic<int> requests{0};
    std::thread worker;
};

} // namespace tf::testing
