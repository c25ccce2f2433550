#pragma once
// A tiny HTTP server on 127.0.0.1 (a free port), one connection at a time on its own
// thread, answering each path with a canned reply. Only for tests: no network beyond
// loopback is ever touched.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace svctest {

class LoopbackServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        // Waits this long before answering (a slow server).
        int delayMs = 0;
        // False: no Content-Length, the body ends when the connection closes.
        bool announceLength = true;
    };

    LoopbackServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd_ < 0) throw std::runtime_error("socket");
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd_, 16) != 0)
            throw std::runtime_error("bind/listen");
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~LoopbackServer() {
        stop_ = true;
        thread_.join();
        for (auto& w : workers_) w.join();
        ::close(fd_);
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    void route(const std::string& path, Reply reply) {
        std::lock_guard<std::mutex> lock(m_);
        routes_[path] = std::move(reply);
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int answered() const { return answered_; }

private:
    bool waitReadable(int fd, int ms) {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, ms) > 0;
    }
    void serve() {
        while (!stop_) {
            if (!waitReadable(fd_, 20)) continue;
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            // Each connection on its own thread: a slow reply must not hold up the others.
            workers_.emplace_back([this, c] {
                handle(c);
                ::close(c);
                ++answered_;
            });
        }
    }
    void handle(int c) {
        std::string request;
        char buf[4096];
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
            if (!waitReadable(c, 2000)) return;
            ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) return;
            request.append(buf, size_t(n));
        }
        auto sp1 = request.find(' ');
        auto sp2 = request.find(' ', sp1 + 1);
        std::string path = request.substr(sp1 + 1, sp2 - sp1 - 1);
        Reply reply;
        {
            std::lock_guard<std::mutex> lock(m_);
            auto it = routes_.find(path);
            if (it != routes_.end())
                reply = it->second;
            else
                reply = Reply{404, "not here"};
        }
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(reply.delayMs);
        while (!stop_ && std::chrono::steady_clock::now() < until) {
            // A client that gave up frees the server for the next one.
            if (waitReadable(c, 5) && ::recv(c, buf, sizeof buf, MSG_PEEK) <= 0) return;
        }
        std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " X\r\nConnection: close\r\n";
        if (reply.announceLength) head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
        head += "\r\n";
        sendAll(c, head);
        sendAll(c, reply.body);
    }
    void sendAll(int c, const std::string& s) {
        size_t done = 0;
        while (done < s.size() && !stop_) {
            // MSG_NOSIGNAL: a client that gave up must not kill the test with SIGPIPE.
            ssize_t n = ::send(c, s.data() + done, s.size() - done, MSG_NOSIGNAL);
            if (n <= 0) return;
            done += size_t(n);
        }
    }

    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> answered_{0};
    std::mutex m_;
    std::map<std::string, Reply> routes_;
    std::thread thread_;
    std::vector<std::thread> workers_;
};

}  // namespace svctest
