#include "files/coast_lines.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace nuvek {

namespace {

constexpr double endMark = 99999;

bool IsSeparator(char c) {
    return c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The numbers of the text one by one, independent of the locale.
class NumberReader {
public:
    explicit NumberReader(std::string_view text) : text_(text) {}

    // Nothing at the end of the text or at an item that is not a finite number.
    std::optional<double> next() {
        while (pos_ < text_.size() && IsSeparator(text_[pos_]))
            ++pos_;
        if (pos_ >= text_.size()) return std::nullopt;
        std::size_t end = pos_;
        while (end < text_.size() && !IsSeparator(text_[end]))
            ++end;
        const char* first = text_.data() + pos_;
        const char* last = text_.data() + end;
        if (first != last && *first == '+') ++first; // from_chars refuses a plus sign
        double value = 0;
        const auto [stop, error] = std::from_chars(first, last, value);
        pos_ = end;
        if (error != std::errc() || stop != last || !std::isfinite(value)) {
            pos_ = text_.size(); // nothing after a damaged item is trusted
            return std::nullopt;
        }
        return value;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

} // namespace

CoastLines ParseCoastLines(std::string_view text) {
    CoastLines lines;
    NumberReader numbers(text);
    for (;;) {
        const std::optional<double> count = numbers.next();
        if (!count || *count == endMark) break;
        const std::optional<double> latitude = numbers.next();
        const std::optional<double> longitude = numbers.next();
        if (!latitude || !longitude) break;
        CoastPolyline polyline{{*latitude, *longitude}};
        // The count is never trusted for memory: a count below 1 reads to the end.
        const bool toTheEnd = *count < 1;
        for (double left = std::round(*count) - 1; toTheEnd || left > 0; --left) {
            const std::optional<double> lat = numbers.next();
            const std::optional<double> lon = lat ? numbers.next() : std::nullopt;
            if (!lon) break;
            polyline.push_back({*lat, *lon});
        }
        lines.push_back(std::move(polyline));
    }
    return lines;
}

CoastLines ReadCoastLines(std::istream& in) {
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return ParseCoastLines(text);
}

CoastLines ReadCoastFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    return ReadCoastLines(in);
}

} // namespace nuvek
