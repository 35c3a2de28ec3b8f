// Bulletins made from the shipped ones for the update tests.
#pragma once

#include <string>

namespace nuvek::test {

// The shipped amateur bulletin with a newer set of AO-7 (epoch 26347.17633337, checksum
// made good) under the name list B holds.
std::string NewerAmateurBulletin();

} // namespace nuvek::test
