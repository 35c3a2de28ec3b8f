/*
 * Serves HTTP/1.1 on a loopback port the system picks, one request per connection. The
 * constructor's newConnection handler keeps a request buffer per socket in pending_, waits for the
 * blank line that ends the headers, takes the request path and hands it to answer. answer tries
 * the bytes given through serve first, then the fixed fault paths; the streaming answers keep
 * writing through stream while the client reads, adding to streamed_. The destructor aborts the
 * sockets still open.
 */
#include "support/http_test_server.h"

#include <QTcpSocket>

namespace nuvek::test {

namespace {

// Writes the status line, a Connection: close header, the caller's header lines, the blank line
// and the body; each line of `headers` must end with CRLF.
void Reply(QTcpSocket* socket, int status, const std::string& reason, const std::string& headers,
           const std::string& body) {
    const std::string head = "HTTP/1.1 " + std::to_string(status) + " " + reason +
                             "\r\nConnection: close\r\n" + headers + "\r\n";
    socket->write(head.data(), static_cast<qint64>(head.size()));
    socket->write(body.data(), static_cast<qint64>(body.size()));
}

// Adds Content-Type and an exact Content-Length, then closes once the buffered bytes are sent.
void ReplyWhole(QTcpSocket* socket, int status, const std::string& reason, const std::string& body,
                const std::string& type = "text/plain") {
    Reply(socket, status, reason,
          "Content-Type: " + type + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n",
          body);
    socket->disconnectFromHost();
}

// Each streaming step queues 64 KiB.
constexpr qint64 chunkBytes = 1 << 16;

} // namespace

HttpTestServer::HttpTestServer() {
    // Port 0 lets the system pick a free port, which port() then reports.
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            // Creates an empty buffer at once, so the destructor finds the socket even if it never
            // sends anything.
            pending_[socket];
            // With the socket as context, the handler dies with it; on disconnect the buffer is
            // dropped and the socket is deleted from the event loop.
            QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
                pending_.erase(socket);
                socket->deleteLater();
            });
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                std::string& request = pending_[socket];
                const QByteArray piece = socket->readAll();
                request.append(piece.constData(), static_cast<std::size_t>(piece.size()));
                // A TLS greeting gets the plain answer that web servers give it.
                if (!request.empty() && request[0] == '\x16') {
                    ReplyWhole(socket, 400, "Bad Request", "HTTP seulement");
                    return;
                }
                // Headers may arrive in several pieces, so the request stays buffered until the
                // blank line is seen.
                const std::size_t end = request.find("\r\n\r\n");
                if (end == std::string::npos) return;
                // "GET /path HTTP/1.1"
                const std::size_t from = request.find(' ') + 1;
                // The path lies between the first space and the next: "GET /a.txt HTTP/1.1" gives
                // "/a.txt"; any body after the headers is not read.
                const std::string path = request.substr(from, request.find(' ', from) - from);
                // A later request on the same socket then starts from an empty buffer.
                request.clear();
                ++requests_;
                answer(socket, path);
            });
        }
    });
}

HttpTestServer::~HttpTestServer() {
    server_.close();
    // Cutting every signal first keeps the disconnected handler from erasing entries of pending_
    // while this loop walks it.
    for (auto& [socket, request] : pending_) {
        QObject::disconnect(socket, nullptr, nullptr, nullptr);
        socket->abort();
        socket->deleteLater();
    }
}

std::string HttpTestServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port()) + path;
}

void HttpTestServer::serve(const std::string& path, std::string bytes) {
    files_[path] = std::move(bytes);
}

void HttpTestServer::answer(QTcpSocket* socket, const std::string& path) {
    // Paths given to serve take precedence over fixed fault paths of the same name.
    if (const auto it = files_.find(path); it != files_.end()) {
        ReplyWhole(socket, 200, "OK", it->second);
    } else if (path == notFound) {
        ReplyWhole(socket, 404, "Not Found", "absent");
    } else if (path == serverError) {
        ReplyWhole(socket, 500, "Internal Server Error", "erreur");
    } else if (path == htmlPage) {
        ReplyWhole(socket, 200, "OK",
                   "<!DOCTYPE html>\n<html><head><title>Portail</title></head>"
                   "<body>Connectez-vous</body></html>\n",
                   "text/html");
    } else if (path == truncated) {
        // Announces 10000 bytes, sends 100 and closes, so the client sees a body cut short.
        Reply(socket, 200, "OK", "Content-Length: 10000\r\n", std::string(100, '1'));
        socket->disconnectFromHost();
    } else if (path == huge || path == endless) {
        // huge announces a length and endless none; both send an empty body at first and then
        // stream.
        Reply(socket, 200, "OK", path == huge ? "Content-Length: 1073741824\r\n" : "", "");
        // More is written each time the last piece has gone, until the client leaves.
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [this, socket] {
            if (socket->bytesToWrite() < chunkBytes) stream(socket);
        });
        stream(socket);
    } else if (path == loop) {
        // The Location is the same URL, so following it never ends.
        Reply(socket, 302, "Found", "Location: " + url(loop) + "\r\nContent-Length: 0\r\n", "");
        socket->disconnectFromHost();
    } else if (path == toFile) {
        Reply(socket, 302, "Found", "Location: file:///etc/passwd\r\nContent-Length: 0\r\n", "");
        socket->disconnectFromHost();
    } else if (path != silent) {
        ReplyWhole(socket, 404, "Not Found", "absent");
    }
}

void HttpTestServer::stream(QTcpSocket* socket) {
    // Writing stops once the client has gone.
    if (socket->state() != QAbstractSocket::ConnectedState) return;
    const std::string piece(chunkBytes, '7');
    socket->write(piece.data(), chunkBytes);
    // Counts bytes queued for sending, not bytes the client has read.
    streamed_ += chunkBytes;
}

} // namespace nuvek::test
