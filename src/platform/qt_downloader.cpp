/*
 * Downloads one address at a time over HTTP or HTTPS with Qt's network manager, within limits on
 * body size, redirect count and silence. start() checks the address and calls send(), which issues
 * a GET with manual redirects and connects the reply's signals. readBody() gathers the body and
 * restarts the silence timer. replyFinished() either follows a redirect through send() or turns
 * the reply into a result. Every ending goes through fail() or finish(), which set finished_;
 * fail() ignores any call after the first, so whichever comes first of a timeout, a size limit, a
 * TLS error or a cancel decides the result.
 */
#include "platform/qt/qt_downloader.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslError>

namespace nuvek {

namespace {

bool IsWebScheme(const QUrl& url) {
    return url.scheme() == "http" || url.scheme() == "https";
}

std::string Text(const QUrl& url) {
    return url.toString().toStdString();
}

bool IsRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

} // namespace

QtDownloader::QtDownloader(DownloadLimits limits) : limits_(limits) {
    // Restarted by each send and each piece of body, it fires only after silenceMs with no data at
    // all.
    silence_.setSingleShot(true);
    QObject::connect(&silence_, &QTimer::timeout,
                     [this] { fail(SilenceMessage(limits_.silenceMs)); });
}

QtDownloader::~QtDownloader() {
    dropReply();
}

void QtDownloader::start(const std::string& url, DownloadWatcher& watcher) {
    // A transfer still running is cancelled first, so none of its reply can mix into the new one.
    if (!finished_) cancel();
    url_ = QUrl(QString::fromStdString(url));
    watcher_ = &watcher;
    failure_.clear();
    cancelled_ = false;
    redirects_ = 0;
    result_ = {};
    // Set before the check below, because fail() does nothing while finished_ is true.
    finished_ = false;
    if (!url_.isValid() || !IsWebScheme(url_) || url_.host().isEmpty()) {
        fail(SchemeRefusedMessage(url));
        return;
    }
    send(url_);
}

// Qt's own redirect handling is left off: each redirect comes back here as a reply, whose
// target is checked before it is asked.
void QtDownloader::send(const QUrl& url) {
    current_ = url;
    body_.clear();
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setHeader(QNetworkRequest::UserAgentHeader, "NUVEK919");
    reply_ = manager_.get(request);
    QNetworkReply* reply = reply_;
    // The lambdas read reply_, not the local copy; dropReply() disconnects every signal before
    // reply_ changes, so a handler never sees another reply.
    QObject::connect(reply, &QNetworkReply::readyRead, [this] { readBody(); });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, [this] {
        const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
        // A body announced too big is refused before any of it comes.
        if (length.isValid() && length.toLongLong() > limits_.maxBytes)
            fail(TooBigMessage(limits_.maxBytes));
    });
    QObject::connect(reply, &QNetworkReply::sslErrors, [this](const QList<QSslError>& errors) {
        QStringList details;
        for (const QSslError& e : errors)
            details << e.errorString();
        // Any TLS error ends the transfer, with the descriptions of all its errors joined by
        // semicolons.
        fail(TlsErrorMessage(details.join("; ").toStdString()));
    });
    QObject::connect(reply, &QNetworkReply::finished, [this] { replyFinished(); });
    // The silence count starts with the request, so a server that never answers also times out.
    silence_.start(limits_.silenceMs);
}

void QtDownloader::cancel() {
    if (finished_) return;
    // Marked before fail(), so the result reads cancelled with no error text.
    cancelled_ = true;
    fail({});
}

void QtDownloader::readBody() {
    if (!reply_) return;
    silence_.start(limits_.silenceMs);
    const QByteArray piece = reply_->readAll();
    body_.append(piece.constData(), static_cast<std::size_t>(piece.size()));
    // The limit is checked after appending: with maxBytes 1000, pieces of 600 and 401 fail on the
    // second.
    if (static_cast<std::int64_t>(body_.size()) > limits_.maxBytes) {
        fail(TooBigMessage(limits_.maxBytes));
        return;
    }
    watcher_->downloadProgress(progress());
}

void QtDownloader::replyFinished() {
    // Bytes that arrive with the end are read first; readBody() may itself fail on size, which
    // finished_ then shows.
    readBody();
    if (finished_ || !reply_) return;
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray location = reply_->rawHeader("Location");
    // A redirect status without a Location is not followed and ends in replyError() as an HTTP
    // error.
    if (reply_->error() == QNetworkReply::NoError && IsRedirect(status) && !location.isEmpty()) {
        const QUrl target = current_.resolved(QUrl::fromEncoded(location));
        dropReply();
        // With maxRedirects 3, the fourth redirect is refused.
        if (++redirects_ > limits_.maxRedirects) {
            fail(TooManyRedirectsMessage());
        } else if (target.scheme() != url_.scheme() || target.host().isEmpty()) {
            // Never to another scheme: a file would be read from this computer, and plain
            // HTTP after HTTPS would let anyone on the way change the elements.
            fail(RedirectRefusedMessage(Text(target)));
        } else {
            send(target);
        }
        return;
    }
    const std::string error = replyError(*reply_);
    if (!error.empty()) {
        fail(error);
        return;
    }
    dropReply();
    result_.ok = true;
    result_.bytes = std::move(body_);
    finish();
}

void QtDownloader::fail(const std::string& message) {
    if (finished_) return;
    dropReply();
    // A transfer abandoned half-way leaves its connection in the manager's pool, where the
    // next request to the same server would wait behind it.
    manager_.clearConnectionCache();
    // A cancelled transfer carries no message, whatever was passed.
    result_.cancelled = cancelled_;
    result_.error = cancelled_ ? std::string() : message;
    finish();
}

void QtDownloader::dropReply() {
    silence_.stop();
    if (!reply_) return;
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    // Disconnected before abort(), so the signals abort() emits do not run this object's handlers
    // again.
    QObject::disconnect(reply, nullptr, nullptr, nullptr);
    reply->abort();
    // deleteLater(), because this may run inside one of the reply's own signal handlers.
    reply->deleteLater();
}

void QtDownloader::finish() {
    body_.clear();
    finished_ = true;
}

DownloadProgress QtDownloader::progress() const {
    DownloadProgress p;
    p.receivedBytes = static_cast<std::int64_t>(body_.size());
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    // The total is known only when the server announced a length.
    if (length.isValid()) p.totalBytes = length.toLongLong();
    return p;
}

// The sentence for how a finished reply ended; empty when the whole body came.
std::string QtDownloader::replyError(const QNetworkReply& reply) const {
    const std::string url = Text(current_);
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A status of 400 or more is named as such even when Qt reports its own error for it.
    if (status.isValid() && status.toInt() >= 400) return HttpErrorMessage(status.toInt(), url);
    switch (reply.error()) {
    case QNetworkReply::NoError: {
        // A reply with no error but a status outside 2xx, such as a 3xx that was not followed,
        // still counts as an error.
        if (status.isValid() && (status.toInt() < 200 || status.toInt() >= 300))
            return HttpErrorMessage(status.toInt(), url);
        const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && static_cast<std::int64_t>(body_.size()) < length.toLongLong())
            return TruncatedMessage();
        return {};
    }
    case QNetworkReply::ConnectionRefusedError:
        return RefusedMessage(current_.host().toStdString());
    case QNetworkReply::RemoteHostClosedError:
        // Cut after the headers: part of the file came; before them: nobody answered.
        return status.isValid() ? TruncatedMessage() : UnreachableMessage(url);
    case QNetworkReply::SslHandshakeFailedError:
        return TlsErrorMessage(reply.errorString().toStdString());
    default:
        return UnreachableMessage(url);
    }
}

} // namespace nuvek
