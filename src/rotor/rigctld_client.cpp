#include "rotor/rigctld_client.h"

#include <cmath>
#include <limits>

namespace nuvek {

namespace {

// Whole hertz, never in the application's locale.
QByteArray HzText(double hz) {
    return QByteArray::number(static_cast<qint64>(std::llround(hz)));
}

std::string MHzText(double hz) {
    return QByteArray::number(hz / 1e6, 'f', 6).toStdString();
}

// "RPRT n": the answer code; none for any other line.
std::optional<int> ReportCode(const QByteArray& line) {
    if (!line.startsWith("RPRT")) return std::nullopt;
    bool ok = false;
    const int code = line.mid(4).trimmed().toInt(&ok);
    return ok ? std::optional<int>(code) : std::nullopt;
}

// A frequency line, as "f" and "i" answer it.
std::optional<double> FrequencyHz(const QByteArray& line) {
    bool ok = false;
    const double hz = line.toDouble(&ok);
    return ok && std::isfinite(hz) && hz >= 0 ? std::optional<double>(hz) : std::nullopt;
}

} // namespace

RigctldClient::RigctldClient(std::string host, int port, double stepHz, RadioLinkErrors& errors,
                             Timing timing)
    : stepHz_(stepHz), errors_(errors), intervalMs_(timing.intervalMs),
      connection_(std::move(host), port, timing.link, *this) {
    settingTimer_.setSingleShot(true);
    QObject::connect(&settingTimer_, &QTimer::timeout, connection_.context(),
                     [this] { advance(); });
}

void RigctldClient::setActive(bool active) {
    connection_.setActive(active);
    if (!active) settingTimer_.stop();
}

void RigctldClient::follow(const std::optional<RadioTarget>& target) {
    if (target && (!passband_ || !SamePassband(*target, *passband_))) {
        // Another satellite or transponder: the knob's move belonged to the last one, and
        // the radio is about to leave its frequency anyway.
        passband_ = target;
        knobOffsetHz_ = 0;
        forgetSettings();
    } else if (!target) {
        // The radio is left alone; the operator may tune it freely meanwhile.
        forgetSettings();
    }
    target_ = target;
    advance();
}

// The setting under way, if any, is left: its answer, when it comes, ends it.
void RigctldClient::forgetSettings() {
    step_ = Step::Idle;
    sent_.reset();
    receiveSetHz_.reset();
}

// A new connection, maybe to a daemon started again: nothing is known of the radio.
void RigctldClient::linkUp() {
    forgetSettings();
    split_ = false;
    splitRefused_ = false;
    receiveReadBackHz_.reset();
    transmitReadBackHz_.reset();
}

bool RigctldClient::startSetting() {
    if (!target_) return false;
    const StationFrequencies wanted = TunedFrequencies(*target_, knobOffsetHz_);
    const long long sinceMs =
        sinceSetting_.isValid() ? sinceSetting_.elapsed() : std::numeric_limits<long long>::max();
    if (!SettingDue(sent_, wanted, stepHz_, sinceMs, intervalMs_)) {
        if (SettingDue(sent_, wanted, stepHz_, std::numeric_limits<long long>::max(), intervalMs_))
            settingTimer_.start(static_cast<int>(intervalMs_ - sinceMs));
        return false;
    }
    wanted_ = wanted;
    sinceSetting_.start();
    step_ = receiveSetHz_ ? Step::ReadBefore : Step::SetReceive;
    return true;
}

// Sends the command of the present step, skipping the steps that have nothing to do.
void RigctldClient::advance() {
    for (;;) {
        if (!connection_.linked() || connection_.awaiting()) return;
        switch (step_) {
        case Step::Idle:
            if (!startSetting()) return;
            continue;
        case Step::ReadBefore:
        case Step::ReadReceive:
            connection_.send("f");
            return;
        case Step::SetReceive:
            if (sent_ && std::abs(wanted_.downlinkHz - sent_->downlinkHz) <= stepHz_) {
                step_ = Step::Split;
                continue;
            }
            connection_.send("F " + HzText(wanted_.downlinkHz));
            return;
        case Step::Split:
            if (!wanted_.uplinkHz || splitRefused_) {
                step_ = Step::Idle;
                continue; // a newer setting may be due
            }
            if (split_) {
                step_ = Step::SetTransmit;
                continue;
            }
            connection_.send("S 1 VFOB");
            return;
        case Step::SetTransmit:
            if (sent_ && sent_->uplinkHz &&
                std::abs(*wanted_.uplinkHz - *sent_->uplinkHz) <= stepHz_) {
                step_ = Step::Idle;
                continue;
            }
            connection_.send("I " + HzText(*wanted_.uplinkHz));
            return;
        case Step::ReadTransmit:
            connection_.send("i");
            return;
        }
    }
}

DaemonConnection::Reading RigctldClient::answer(const QByteArray& line) {
    using Reading = DaemonConnection::Reading;
    const std::optional<int> code = ReportCode(line);
    const std::optional<double> hz = code ? std::nullopt : FrequencyHz(line);
    if (!code && !hz) return Reading::Garbled;
    const bool isSet =
        step_ == Step::SetReceive || step_ == Step::Split || step_ == Step::SetTransmit;
    // A set command answers "RPRT n"; a get command its value, or "RPRT n" when it fails.
    if (isSet && !code) return Reading::Garbled;
    switch (step_) {
    case Step::Idle:
        break;
    case Step::ReadBefore:
        if (hz) {
            const double moveHz = KnobMoveHz(*hz, *receiveSetHz_, stepHz_, target_->rangeRateKmS);
            if (moveHz != 0) {
                // The operator turned the knob: go on from where the radio is now.
                knobOffsetHz_ += moveHz;
                receiveSetHz_ = *hz;
                sent_->downlinkHz = *hz;
                wanted_ = TunedFrequencies(*target_, knobOffsetHz_);
            }
        }
        step_ = Step::SetReceive;
        break;
    case Step::SetReceive:
        if (!sent_) sent_ = StationFrequencies{};
        sent_->downlinkHz = wanted_.downlinkHz;
        if (*code == 0) {
            refusalTold_[int(Refusal::Receive)] = false;
            step_ = Step::ReadReceive;
        } else {
            refused(Refusal::Receive, line);
            step_ = Step::Split;
        }
        break;
    case Step::ReadReceive:
        receiveSetHz_ = hz ? *hz : wanted_.downlinkHz;
        receiveReadBackHz_ = hz;
        step_ = Step::Split;
        break;
    case Step::Split:
        split_ = *code == 0;
        splitRefused_ = !split_;
        if (split_) {
            refusalTold_[int(Refusal::Split)] = false;
        } else {
            refused(Refusal::Split, line);
        }
        step_ = split_ ? Step::SetTransmit : Step::Idle;
        break;
    case Step::SetTransmit:
        sent_->uplinkHz = wanted_.uplinkHz;
        if (*code == 0) {
            refusalTold_[int(Refusal::Transmit)] = false;
            step_ = Step::ReadTransmit;
        } else {
            refused(Refusal::Transmit, line);
            step_ = Step::Idle;
        }
        break;
    case Step::ReadTransmit:
        transmitReadBackHz_ = hz;
        step_ = Step::Idle;
        break;
    }
    return Reading::Done;
}

// Told once until the radio takes that kind of setting again; the link stays.
void RigctldClient::refused(Refusal what, const QByteArray& answer) {
    bool& told = refusalTold_[int(what)];
    if (told) return;
    told = true;
    const std::string radio = "La radio (rigctld " + connection_.where() + ") refuse ";
    const std::string rprt = answer.toStdString();
    switch (what) {
    case Refusal::Receive:
        tell(radio + "la fréquence de réception " + MHzText(wanted_.downlinkHz) + " MHz (" + rprt +
             ").");
        break;
    case Refusal::Split:
        tell(radio + "le mode split (S 1 VFOB : " + rprt + ").");
        break;
    case Refusal::Transmit:
        tell(radio + "la fréquence d'émission " + MHzText(*wanted_.uplinkHz) + " MHz (" + rprt +
             ").");
        break;
    }
}

// From the event loop, never from inside the socket's signal.
void RigctldClient::tell(const std::string& message) {
    QTimer::singleShot(0, connection_.context(),
                       [this, message] { errors_.radioLinkError(message); });
}

void RigctldClient::lost(DaemonConnection::Fault fault, const QByteArray& command) {
    errors_.radioLinkError(lostMessage(fault, command));
}

std::string RigctldClient::lostMessage(DaemonConnection::Fault fault,
                                       const QByteArray& command) const {
    using Fault = DaemonConnection::Fault;
    const std::string where = "rigctld " + connection_.where();
    switch (fault) {
    case Fault::Unreachable:
        return "Essai de connexion de la radio (" + where + ") infructueux.";
    case Fault::Closed:
        return "La connexion de la radio (" + where + ") a été coupée.";
    case Fault::Unanswered:
        return "La radio (" + where + ") n'a pas répondu à « " + command.toStdString() + " » en " +
               QByteArray::number(connection_.timing().answerTimeoutMs / 1000.0, 'g', 3)
                   .toStdString() +
               " s.";
    case Fault::Garbled:
        return command.isEmpty() ? "La radio (" + where + ") envoie des réponses incompréhensibles."
                                 : "La radio (" + where + ") a répondu à « " +
                                       command.toStdString() + " » de façon incompréhensible.";
    }
    return {};
}

} // namespace nuvek
