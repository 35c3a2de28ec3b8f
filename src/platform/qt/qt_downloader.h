// The downloader of the windowed program and the batch update, on Qt's network access
// manager. Redirects are followed within the same scheme only, so neither a local file
// nor a plain-HTTP address can stand in for what was asked; TLS errors are never ignored.
//
// It needs only QtCore and QtNetwork, so it is built into the platform library
// (src/platform/qt_downloader.cpp) and tested there.
#pragma once

#include "platform/downloader.h"

#include <QNetworkAccessManager>
#include <QTimer>
#include <QUrl>

class QNetworkReply;

namespace nuvek {

class QtDownloader final : public Downloader {
public:
    explicit QtDownloader(DownloadLimits limits = {});
    ~QtDownloader() override;
    void start(const std::string& url, DownloadWatcher& watcher) override;
    void cancel() override;
    bool finished() const override { return finished_; }
    const DownloadResult& result() const override { return result_; }

private:
    void send(const QUrl& url);
    void readBody();
    void replyFinished();
    // Ends the transfer with this sentence (none when cancelled), whatever the reply says.
    void fail(const std::string& message);
    void dropReply();
    void finish();
    std::string replyError(const QNetworkReply& reply) const;
    DownloadProgress progress() const;

    DownloadLimits limits_;
    QNetworkAccessManager manager_;
    QNetworkReply* reply_ = nullptr;
    QTimer silence_;
    QUrl url_;     // as asked
    QUrl current_; // after the redirects followed
    DownloadWatcher* watcher_ = nullptr;
    std::string body_;
    std::string failure_;
    bool cancelled_ = false;
    int redirects_ = 0;
    bool finished_ = true;
    DownloadResult result_;
};

} // namespace nuvek
