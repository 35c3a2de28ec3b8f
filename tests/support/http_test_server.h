// A small HTTP/1.1 server on 127.0.0.1 for the download tests: files it was given, and the
// ways a server goes wrong (errors, an HTML page, a cut body, a huge body, redirects that
// loop or lead to a local file, silence).
#pragma once

#include <QTcpServer>

#include <cstdint>
#include <map>
#include <string>

class QTcpSocket;

namespace nuvek::test {

class HttpTestServer {
public:
    // Listens on a free port.
    HttpTestServer();
    ~HttpTestServer();
    int port() const { return server_.serverPort(); }
    // "http://127.0.0.1:PORT" + path.
    std::string url(const std::string& path) const;
    // GET `path` answers 200 with these bytes.
    void serve(const std::string& path, std::string bytes);
    void close() { server_.close(); }
    // Body bytes written by the streaming answers so far.
    std::int64_t streamedBytes() const { return streamed_; }
    int requests() const { return requests_; }

    // The fixed paths of the faulty answers.
    static constexpr const char* notFound = "/absent.txt";    // 404
    static constexpr const char* serverError = "/erreur.txt"; // 500
    static constexpr const char* htmlPage = "/page.txt";      // 200, an HTML page
    static constexpr const char* truncated = "/coupe.txt";    // announces more, closes
    static constexpr const char* huge = "/enorme.txt";        // announces 1 GB
    static constexpr const char* endless = "/sans-fin.txt";   // no length, never ends
    static constexpr const char* loop = "/boucle.txt";        // redirects to itself
    static constexpr const char* toFile = "/fichier.txt";     // redirects to file:
    static constexpr const char* silent = "/silence.txt";     // never answers

private:
    void answer(QTcpSocket* socket, const std::string& path);
    void stream(QTcpSocket* socket);

    QTcpServer server_;
    std::map<std::string, std::string> files_;
    std::map<QTcpSocket*, std::string> pending_;
    std::int64_t streamed_ = 0;
    int requests_ = 0;
};

} // namespace nuvek::test
