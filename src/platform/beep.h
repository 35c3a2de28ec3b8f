// The short warning sound of the prediction and capture notices.
#pragma once

namespace nuvek {

class Beep {
public:
    virtual ~Beep() = default;
    virtual void beep() = 0;
};

} // namespace nuvek
