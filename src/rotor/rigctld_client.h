// The radio link through hamlib's rigctld: keeps the transceiver on the followed
// satellite's frequencies, corrected for the Doppler shift, inside the event loop and never
// waiting for the daemon.
#pragma once

#include "platform/radio_link.h"
#include "rotor/daemon_connection.h"
#include "rotor/doppler_tuning.h"

#include <QElapsedTimer>
#include <QTimer>

#include <optional>
#include <string>

namespace nuvek {

// Each setting is a short exchange, one command at a time: "f" reads where the radio is
// (the operator may have turned the knob since the last setting), "F <Hz>" sets the receive
// frequency and "f" reads back what the radio took; with a transponder, "S 1 VFOB" once
// per connection puts the radio in split, then "I <Hz>" and "i" do the same for the
// transmit frequency. A refused frequency ("RPRT -n") is reported once and tried again
// when the Doppler shift has moved on; a lost link is reported once, until it has worked
// again.
class RigctldClient final : public RadioLink, private DaemonConnection::Peer {
public:
    struct Timing {
        DaemonConnection::Timing link;
        int intervalMs = 1000; // the shortest time between two settings
    };
    RigctldClient(std::string host, int port, double stepHz, RadioLinkErrors& errors,
                  Timing timing);
    RigctldClient(std::string host, int port, double stepHz, RadioLinkErrors& errors)
        : RigctldClient(std::move(host), port, stepHz, errors, Timing{}) {}
    void setActive(bool active) override;
    void follow(const std::optional<RadioTarget>& target) override;
    bool linked() const { return connection_.linked(); }
    // What the radio said it was set to after the last setting on this connection.
    std::optional<double> receiveReadBackHz() const { return receiveReadBackHz_; }
    std::optional<double> transmitReadBackHz() const { return transmitReadBackHz_; }
    // How far the operator's knob moved the pass's centre (satellite's frame, downlink).
    double knobOffsetHz() const { return knobOffsetHz_; }

private:
    enum class Step { Idle, ReadBefore, SetReceive, ReadReceive, Split, SetTransmit, ReadTransmit };
    enum class Refusal { Receive, Split, Transmit };

    // DaemonConnection::Peer
    void linkUp() override;
    DaemonConnection::Reading answer(const QByteArray& line) override;
    void ready() override { advance(); }
    void lost(DaemonConnection::Fault fault, const QByteArray& command) override;

    void forgetSettings();
    void advance();
    bool startSetting();
    void refused(Refusal what, const QByteArray& answer);
    void tell(const std::string& message);
    std::string lostMessage(DaemonConnection::Fault fault, const QByteArray& command) const;

    double stepHz_;
    RadioLinkErrors& errors_;
    int intervalMs_;
    std::optional<RadioTarget> target_;   // followed now
    std::optional<RadioTarget> passband_; // the last one followed: the knob's offset is its own
    double knobOffsetHz_ = 0;
    Step step_ = Step::Idle;
    StationFrequencies wanted_; // by the setting under way
    // On the present connection: the last frequencies sent (taken or refused), the receive
    // frequency the radio took, and whether it is in split.
    std::optional<StationFrequencies> sent_;
    std::optional<double> receiveSetHz_;
    bool split_ = false;
    bool splitRefused_ = false;
    std::optional<double> receiveReadBackHz_;
    std::optional<double> transmitReadBackHz_;
    bool refusalTold_[3] = {};
    QElapsedTimer sinceSetting_;
    QTimer settingTimer_; // wakes a setting held back by the shortest interval
    DaemonConnection connection_;
};

} // namespace nuvek
