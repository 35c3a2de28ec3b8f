// Fetching a file over HTTP or HTTPS without ever blocking: start() returns at once, the
// transfer goes on inside the event loop (the pump's waits), and the caller waits for
// finished(). Every failure ends with one French sentence for the user.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace nuvek {

struct DownloadProgress {
    std::int64_t receivedBytes = 0;
    std::optional<std::int64_t> totalBytes; // when the server announced it
};

struct DownloadResult {
    bool ok = false;
    bool cancelled = false;
    std::string bytes; // the whole body when ok
    std::string error; // the sentence for the user when neither ok nor cancelled
};

// The limits of a transfer; the tests shorten the silence.
struct DownloadLimits {
    int silenceMs = 20000;              // no byte for this long ends the transfer
    std::int64_t maxBytes = 64ll << 20; // a bigger body is abandoned at once
    int maxRedirects = 5;
};

// Who shows a transfer's progress: the list window's bar, the batch's silence.
class DownloadWatcher {
public:
    virtual ~DownloadWatcher() = default;
    virtual void downloadProgress(const DownloadProgress& progress) = 0;
};

class Downloader {
public:
    virtual ~Downloader() = default;
    // Starts fetching `url`, abandoning any transfer in progress. The watcher, which must
    // outlive the transfer, hears from the event loop as bytes arrive.
    virtual void start(const std::string& url, DownloadWatcher& watcher) = 0;
    // Ends the transfer in progress as cancelled.
    virtual void cancel() = 0;
    virtual bool finished() const = 0;
    // Meaningful once finished.
    virtual const DownloadResult& result() const = 0;
};

// The sentences of the downloads, shared by every implementation and the tests.
std::string UnreachableMessage(const std::string& url);
std::string RefusedMessage(const std::string& host);
std::string HttpErrorMessage(int status, const std::string& url);
std::string TruncatedMessage();
std::string TooBigMessage(std::int64_t maxBytes);
std::string TooManyRedirectsMessage();
std::string RedirectRefusedMessage(const std::string& url);
std::string TlsErrorMessage(const std::string& detail);
std::string SilenceMessage(int silenceMs);
std::string SchemeRefusedMessage(const std::string& url);

} // namespace nuvek
