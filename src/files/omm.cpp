/*
 * Turns published orbital elements in CSV, XML or JSON into OmmDocument records that hold each
 * known OMM field as trimmed text; SetOfRecord then turns one record into a BulletinSet with
 * numeric elements and a normalised name. All three parsers map column, element or key names to
 * OmmField through FieldNamed. Each reports failure as a document whose message starts with
 * unreadable. Limits on line length, value length and nesting depth bound the work done on a
 * damaged input. ReadOmmEpoch and OmmEpochText convert between the ISO epoch text and a year with
 * a fractional day of year.
 */
#include "files/omm.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/format.h"
#include "core/text_chars.h"

namespace nuvek {

namespace {

// Prefix of every failure message here, both in the parsers' documents and in SetOfRecord's error.
const std::string unreadable = "Fichier d'éléments illisible : ";

// A document with no records and the message; each reader stops at its first failure, so no
// partial records come back with it.
OmmDocument Failed(const std::string& why) {
    return {{}, unreadable + why};
}

std::string_view WithoutByteOrderMark(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    return text;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view TrimAll(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::optional<OmmField> FieldNamed(std::string_view name) {
    const std::string upper = AsciiUpper(TrimAll(name));
    // The name is trimmed and upper-cased before the lookup, so " epoch" finds EPOCH. Its position
    // in ommFieldNames is taken as the OmmField value, so the array and the enum must keep the
    // same order.
    const auto at = std::find(ommFieldNames.begin(), ommFieldNames.end(), upper);
    if (at == ommFieldNames.end()) return std::nullopt;
    return static_cast<OmmField>(at - ommFieldNames.begin());
}

// A whole text as one number, whatever the locale; nothing for anything else.
std::optional<double> StrictNumber(std::string_view text) {
    text = TrimAll(text);
    // The '+' is removed because std::from_chars does not take it, and from_chars ignores the
    // locale, so "1,5" never reads as 1.5. The finiteness test refuses "inf" and "nan", which
    // from_chars accepts; " +2.5 " gives 2.5 and "2.5x" nothing.
    if (text.starts_with('+')) text.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Digits only, at most nine of them.
std::optional<int> Digits(std::string_view text) {
    // Nine digits at most keep the value below 10^9, inside int; signs and blanks are refused.
    if (text.empty() || text.size() > 9) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool IsLeapYear(int year) {
    // Gregorian rule: 1900 is not a leap year, 2000 is.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}
int DaysInMonth(int year, int month) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1 to 12: ReadOmmEpoch checks it, and OmmEpochText passes only months it
    // has counted up within the year.
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

} // namespace

std::optional<YearAndDay> ReadOmmEpoch(std::string_view text) {
    text = TrimAll(text);
    // A final 'Z' (UTC) is accepted and dropped; an offset such as "+00:00" fails the fraction
    // check below.
    if (text.ends_with('Z') || text.ends_with('z')) text.remove_suffix(1);
    // YYYY-MM-DDTHH:MM:SS, then an optional fraction of a second.
    if (text.size() < 19 || text[4] != '-' || text[7] != '-' ||
        (text[10] != 'T' && text[10] != 't' && text[10] != ' ') || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    const auto year = Digits(text.substr(0, 4)), month = Digits(text.substr(5, 2)),
               day = Digits(text.substr(8, 2)), hour = Digits(text.substr(11, 2)),
               minute = Digits(text.substr(14, 2)), second = Digits(text.substr(17, 2));
    // The second may be 60 to admit a leap second; the day is checked against its month in that
    // year, so day 29 of month 2 needs a leap year.
    if (!year || !month || !day || !hour || !minute || !second || *month < 1 || *month > 12 ||
        *day < 1 || *day > DaysInMonth(*year, *month) || *hour > 23 || *minute > 59 || *second > 60)
        return std::nullopt;
    double fraction = 0;
    if (text.size() > 19) {
        const std::string_view digits = text.substr(20);
        if (text[19] != '.' || digits.empty() ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        // Only digits follow the '.', so "0." plus them always parses and the dereference holds;
        // ".25" adds 0.25 s.
        fraction = *StrictNumber("0." + std::string(digits));
    }
    int dayOfYear = *day;
    for (int m = 1; m < *month; ++m)
        dayOfYear += DaysInMonth(*year, m);
    const double seconds = *hour * 3600.0 + *minute * 60.0 + *second + fraction;
    // Day of year counts from 1: month 3, day 1 of a leap year at 12:00:00 gives 31 + 29 + 1 = 61
    // plus 0.5, so 61.5.
    return YearAndDay{*year, dayOfYear + seconds / 86400};
}

// The guard is written as a negated range so that NaN, for which both comparisons are false, also
// gives "".
std::string OmmEpochText(int year, double dayOfYear) {
    // A damaged two-line epoch has no date; a few centuries of days are plenty.
    if (!(dayOfYear >= 0 && dayOfYear < 100000) || year < 0 || year > 9999) return "";
    auto wholeDay = static_cast<long long>(std::floor(dayOfYear));
    long long micros = std::llround((dayOfYear - static_cast<double>(wholeDay)) * 86400e6);
    // Rounding to microseconds can reach a whole day, as with a fraction of 0.9999999999; that
    // becomes midnight of the next day.
    if (micros >= 86400000000LL) {
        micros -= 86400000000LL;
        ++wholeDay;
    }
    // Day 1 is 1 January; a day past the year's end runs into the next year.
    long long remaining = std::max(1LL, wholeDay);
    // Day 0 with its fraction is printed as day 1; day 400 of a non-leap year leaves 35, which is
    // day 4 of month 2 of the next year.
    while (remaining > (IsLeapYear(year) ? 366 : 365)) {
        remaining -= IsLeapYear(year) ? 366 : 365;
        ++year;
    }
    int month = 1;
    while (remaining > DaysInMonth(year, month)) {
        remaining -= DaysInMonth(year, month);
        ++month;
    }
    const long long secondsOfDay = micros / 1000000;
    char text[96];
    // Day 61.5 of a leap year prints month 03, day 01 and 12:00:00.000000.
    std::snprintf(text, sizeof text, "%04d-%02d-%02lldT%02lld:%02lld:%02lld.%06lld", year, month,
                  remaining, secondsOfDay / 3600, secondsOfDay / 60 % 60, secondsOfDay % 60,
                  micros % 1000000);
    return text;
}

std::optional<std::vector<std::string>> SplitCsvRow(std::string_view line) {
    // The row starts with one field, so an empty line gives one empty field and "a," gives two.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // A doubled quote inside quotes is one literal quote, and a quote in mid-field also opens
        // quoting: x,"a,b","say ""hi""" gives x, then a,b, then say "hi".
        if (quoted) {
            if (c != '"')
                fields.back() += c;
            else if (i + 1 < line.size() && line[i + 1] == '"')
                fields.back() += line[++i];
            else
                quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    // A quote still open at the end of the line makes the row unreadable.
    if (quoted) return std::nullopt;
    return fields;
}

std::string CsvField(std::string_view value) {
    // Commas, quotes and blanks at either end force quoting, since SplitCsvRow splits on commas
    // and ParseOmmCsv trims values; a"b is written "a""b".
    const bool plain = value.find_first_of(",\"") == std::string_view::npos &&
                       TrimAll(value).size() == value.size();
    if (plain) return std::string(value);
    std::string quoted = "\"";
    for (char c : value) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

OmmDocument ParseOmmCsv(std::string_view text) {
    const std::vector<std::string_view> lines = TextLines(WithoutByteOrderMark(text));
    std::vector<std::optional<OmmField>> columns;
    std::array<bool, ommFieldCount> present{};
    OmmDocument document;
    document.records.reserve(lines.size());
    // Line numbers in messages count from 1 and include blank lines, so they match the file.
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string lineNumber = std::to_string(n + 1);
        std::string_view line = lines[n];
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (TrimAll(line).empty()) continue;
        if (line.size() > ommMaxLineLength) return Failed("ligne " + lineNumber + " trop longue");
        const auto fields = SplitCsvRow(line);
        if (!fields) return Failed("ligne " + lineNumber + " mal formée");
        // The first non-blank line is the header: each column gets its field, or nothing for an
        // unknown name, and that column's values are then ignored.
        if (columns.empty()) {
            for (const std::string& name : *fields) {
                columns.push_back(FieldNamed(name));
                if (columns.back()) present[static_cast<std::size_t>(*columns.back())] = true;
            }
            // The names and the mean elements; the other columns are read when present.
            for (OmmField f : {OmmField::ObjectName, OmmField::Epoch, OmmField::MeanMotion,
                               OmmField::Eccentricity, OmmField::Inclination, OmmField::RaOfAscNode,
                               OmmField::ArgOfPericenter, OmmField::MeanAnomaly})
                if (!present[static_cast<std::size_t>(f)])
                    return Failed("colonne " +
                                  std::string(ommFieldNames[static_cast<std::size_t>(f)]) +
                                  " absente");
            continue;
        }
        // Every data row must have exactly as many fields as the header; a header alone gives a
        // document with no records.
        if (fields->size() < columns.size()) return Failed("ligne " + lineNumber + " incomplète");
        if (fields->size() > columns.size())
            return Failed("ligne " + lineNumber + " : champs en trop");
        PublishedElements record;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (!columns[i]) continue;
            std::string& value = record[*columns[i]];
            // When two columns name the same field, the first non-empty value is kept.
            if (value.empty()) value = TrimAll((*fields)[i]);
        }
        document.records.push_back(std::move(record));
    }
    return document;
}

namespace {

// The XML reader: elements, attributes (skipped), text, character and entity references,
// comments, CDATA, processing instructions and a DOCTYPE before the root.
class XmlReader {
public:
    explicit XmlReader(std::string_view text) : text_(text) {}

    // The root must be ndm or omm, with any namespace prefix dropped; any other root gives an
    // empty document without a message. Only blanks, comments and declarations may follow the
    // root. When element fails, document_ already holds the failure set by fail.
    OmmDocument read() {
        skipMisc();
        if (failed_ || !at("<")) return malformed();
        // A document whose root is not an OMM one (an HTML error page) holds no set.
        const std::string_view root = LocalName(nameAt(pos_ + 1));
        if (root != "ndm" && root != "omm") return {};
        if (!element(1)) return std::move(document_);
        skipMisc();
        if (failed_ || pos_ != text_.size()) return malformed();
        return std::move(document_);
    }

private:
    static std::string_view LocalName(std::string_view name) {
        const auto colon = name.rfind(':');
        // "ndm:omm" gives "omm".
        return colon == std::string_view::npos ? name : name.substr(colon + 1);
    }
    static bool IsNameChar(char c) {
        return !IsBlank(c) && c != '/' && c != '>' && c != '<' && c != '=';
    }

    bool at(std::string_view s) const { return text_.substr(pos_).starts_with(s); }
    std::string_view nameAt(std::size_t from) const {
        std::size_t end = from;
        while (end < text_.size() && IsNameChar(text_[end]))
            ++end;
        // The start is clamped because std::string_view::substr throws when its start is past the
        // end; a name asked for at the very end is then empty.
        return text_.substr(std::min(from, text_.size()), end - std::min(from, text_.size()));
    }
    // Moves past the next `mark`; false when the text ends first.
    bool skipPast(std::string_view mark) {
        const auto found = text_.find(mark, pos_);
        if (found == std::string_view::npos) return false;
        pos_ = found + mark.size();
        return true;
    }
    void skipBlanks() {
        while (pos_ < text_.size() && IsBlank(text_[pos_]))
            ++pos_;
    }
    // Blanks, comments, processing instructions and declarations outside the root.
    void skipMisc() {
        for (;;) {
            skipBlanks();
            if (at("<?")) {
                // size + 1 marks an unterminated construct; the check below clamps the position
                // and records the failure.
                if (!skipPast("?>")) pos_ = text_.size() + 1;
            } else if (at("<!--")) {
                if (!skipPast("-->")) pos_ = text_.size() + 1;
            } else if (at("<!")) {
                if (!skipPast(">")) pos_ = text_.size() + 1;
            } else {
                return;
            }
            if (pos_ > text_.size()) {
                pos_ = text_.size();
                failed_ = true;
                return;
            }
        }
    }

    OmmDocument malformed() {
        // Too deep is reported before too long, and both before the general message.
        return Failed(tooDeep_   ? "imbrication trop profonde"
                      : tooLong_ ? "valeur trop longue"
                                 : "XML mal formé");
    }
    bool fail() {
        // The failure replaces every record gathered so far.
        document_ = malformed();
        return false;
    }

    bool appendText(std::string& value, std::string_view piece) {
        value += piece;
        // The cap applies to one element's gathered text, counted after each piece, so a long text
        // fails as soon as it passes ommMaxValueLength.
        if (value.size() <= ommMaxValueLength) return true;
        tooLong_ = true;
        return false;
    }
    bool reference(std::string& value) {
        const auto end = text_.find(';', pos_);
        // pos_ is on '&'; a ';' more than 12 characters further on makes the reference unreadable.
        if (end == std::string_view::npos || end - pos_ > 12) return false;
        const std::string_view name = text_.substr(pos_ + 1, end - pos_ - 1);
        pos_ = end + 1;
        static constexpr std::pair<std::string_view, std::string_view> entities[] = {
            {"lt", "<"}, {"gt", ">"}, {"amp", "&"}, {"quot", "\""}, {"apos", "'"}};
        for (const auto& [entity, replacement] : entities)
            if (name == entity) return appendText(value, replacement);
        if (!name.starts_with('#')) return false;
        unsigned long code = 0;
        const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
        const std::string_view digits = name.substr(hex ? 2 : 1);
        const auto [ptr, ec] =
            std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
        // The digits must fill the reference, and 0 and codes above 0x10FFFF are refused; &#233;
        // gives 0xE9, written as the UTF-8 bytes C3 A9.
        if (digits.empty() || ec != std::errc{} || ptr != digits.data() + digits.size() ||
            code == 0 || code > 0x10FFFF)
            return false;
        std::string utf8;
        if (code < 0x80) {
            utf8 += static_cast<char>(code);
        } else if (code < 0x800) {
            utf8 += static_cast<char>(0xC0 | (code >> 6));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            utf8 += static_cast<char>(0xE0 | (code >> 12));
            utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            utf8 += static_cast<char>(0xF0 | (code >> 18));
            utf8 += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        }
        return appendText(value, utf8);
    }

    // The element starting at pos_ ("<"), its content and its end tag.
    bool element(int depth) {
        // The root is depth 1 and each child one deeper.
        if (depth > ommMaxDepth) {
            tooDeep_ = true;
            return fail();
        }
        ++pos_;
        const std::string_view name = nameAt(pos_);
        if (name.empty()) return fail();
        pos_ += name.size();
        // Attributes are skipped, quoted values included.
        for (;;) {
            if (pos_ >= text_.size()) return fail();
            const char c = text_[pos_];
            // A '>' inside a quoted attribute value does not end the tag; a '<' outside quotes
            // makes the tag malformed.
            if (c == '"' || c == '\'') {
                const auto close = text_.find(c, pos_ + 1);
                if (close == std::string_view::npos) return fail();
                pos_ = close + 1;
            } else if (c == '<') {
                return fail();
            } else if (c == '>' || at("/>")) {
                break;
            } else {
                ++pos_;
            }
        }
        const std::string_view local = LocalName(name);
        const bool isOmm = local == "omm";
        // Each omm element starts a new record, and openOmm_ counts the omm elements open around
        // the current position.
        if (isOmm) {
            document_.records.emplace_back();
            ++openOmm_;
        }
        std::string value;
        if (at("/>")) {
            pos_ += 2;
        } else {
            ++pos_;
            if (!content(depth, value)) return false;
            if (!at("</")) return fail();
            pos_ += 2;
            // The end tag must repeat the start tag's name exactly, prefix included; blanks may
            // come before its '>'.
            if (nameAt(pos_) != name) return fail();
            pos_ += name.size();
            skipBlanks();
            if (!at(">")) return fail();
            ++pos_;
        }
        if (isOmm) --openOmm_;
        const auto field = FieldNamed(local);
        // The text is stored only for an element whose local name is exactly an OMM field name and
        // that lies inside an omm element. A later element for the same field overwrites the
        // earlier one, and a lower-case "epoch" is ignored.
        if (field && openOmm_ > 0 && local == ommFieldNames[static_cast<std::size_t>(*field)])
            document_.records.back()[*field] = TrimAll(value);
        return true;
    }

    // Text and child elements up to the end tag, the text gathered into `value`.
    bool content(int depth, std::string& value) {
        // Returns with pos_ on "</", which element then checks. A child's text goes to the child's
        // own value, and CDATA is appended without decoding references.
        for (;;) {
            if (pos_ >= text_.size()) return fail();
            if (at("</")) return true;
            if (at("<!--")) {
                if (!skipPast("-->")) return fail();
            } else if (at("<![CDATA[")) {
                const auto end = text_.find("]]>", pos_);
                if (end == std::string_view::npos) return fail();
                if (!appendText(value, text_.substr(pos_ + 9, end - pos_ - 9))) return fail();
                pos_ = end + 3;
            } else if (at("<?")) {
                if (!skipPast("?>")) return fail();
            } else if (at("<")) {
                if (!element(depth + 1)) return false;
            } else if (at("&")) {
                if (!reference(value)) return fail();
            } else {
                // Plain text runs to the next '<' or '&', or to the end of the text.
                const auto end = std::min(text_.find_first_of("<&", pos_), text_.size());
                if (!appendText(value, text_.substr(pos_, end - pos_))) return fail();
                pos_ = end;
            }
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    OmmDocument document_;
    // Field elements outside every omm element are never stored.
    int openOmm_ = 0;
    // Set only by skipMisc, for an unterminated construct outside the root.
    bool failed_ = false;
    bool tooDeep_ = false;
    bool tooLong_ = false;
};

// The JSON reader: an array of objects, or one object, each object a record whose keys
// name OMM fields; numbers are kept as written, strings decoded.
class JsonReader {
public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    OmmDocument read() {
        skipBlanks();
        // One value makes the document, and anything but blanks after it is malformed; Failed
        // receives the first reason recorded.
        if (!value(1, nullptr)) return Failed(why_);
        skipBlanks();
        if (pos_ != text_.size()) return Failed("JSON mal formé");
        return std::move(document_);
    }

private:
    bool fail(std::string why = "JSON mal formé") {
        // Only the first reason is kept, so a specific message such as "valeur trop longue" is not
        // replaced while the failure returns through the callers.
        if (why_.empty()) why_ = std::move(why);
        return false;
    }
    void skipBlanks() {
        while (pos_ < text_.size() && IsBlank(text_[pos_]))
            ++pos_;
    }
    bool at(char c) const { return pos_ < text_.size() && text_[pos_] == c; }
    bool literal(std::string_view word) {
        if (!text_.substr(pos_).starts_with(word)) return fail();
        pos_ += word.size();
        return true;
    }

    // A value; its text goes to `out` when a record field waits for it.
    bool value(int depth, std::string* out) {
        // The top value is depth 1. out is not passed on to objects and arrays, so a field whose
        // value is one of them, or true, false or null, stays empty.
        if (depth > ommMaxDepth) return fail("imbrication trop profonde");
        skipBlanks();
        if (pos_ >= text_.size()) return fail();
        switch (text_[pos_]) {
        case '{':
            return object(depth);
        case '[':
            return array(depth);
        case '"': {
            std::string s;
            if (!string(s)) return false;
            if (out) *out = TrimAll(s);
            return true;
        }
        case 't':
            return literal("true");
        case 'f':
            return literal("false");
        case 'n':
            return literal("null");
        default:
            return number(out);
        }
    }

    bool number(std::string* out) {
        const std::size_t start = pos_;
        while (pos_ < text_.size() &&
               (std::isdigit(static_cast<unsigned char>(text_[pos_])) ||
                std::string_view("+-.eE").find(text_[pos_]) != std::string_view::npos))
            ++pos_;
        const std::string_view written = text_.substr(start, pos_ - start);
        // A number's characters are gathered loosely and then checked by StrictNumber; the text is
        // kept as written and converted only in SetOfRecord.
        if (written.empty() || written.size() > ommMaxValueLength || !StrictNumber(written))
            return fail();
        if (out) *out = written;
        return true;
    }

    bool string(std::string& s) {
        ++pos_;
        for (;;) {
            if (pos_ >= text_.size()) return fail();
            // The length is checked before each character is added.
            if (s.size() > ommMaxValueLength) return fail("valeur trop longue");
            const char c = text_[pos_++];
            if (c == '"') return true;
            // Raw control characters are refused; inside a string they must be escaped.
            if (static_cast<unsigned char>(c) < 0x20) return fail();
            if (c != '\\') {
                s += c;
                continue;
            }
            if (pos_ >= text_.size()) return fail();
            const char e = text_[pos_++];
            static constexpr std::string_view escapes = "\"\\/bfnrt", meanings = "\"\\/\b\f\n\r\t";
            if (const auto k = escapes.find(e); k != std::string_view::npos) {
                s += meanings[k];
            } else if (e == 'u' && pos_ + 4 <= text_.size()) {
                unsigned code = 0;
                const auto [ptr, ec] =
                    std::from_chars(text_.data() + pos_, text_.data() + pos_ + 4, code, 16);
                if (ec != std::errc{} || ptr != text_.data() + pos_ + 4) return fail();
                pos_ += 4;
                // Names are ASCII in practice; anything else is kept as its Latin-1 byte
                // or a "?" so that no broken UTF-8 comes out.
                if (code < 0x80) {
                    s += static_cast<char>(code);
                } else if (code < 0x800) {
                    s += static_cast<char>(0xC0 | (code >> 6));
                    s += static_cast<char>(0x80 | (code & 0x3F));
                } else {
                    s += '?';
                }
            } else {
                return fail();
            }
        }
    }

    // Array elements get depth + 1 and no output, so an array given as a field value is read but
    // not stored.
    bool array(int depth) {
        ++pos_;
        skipBlanks();
        if (at(']')) {
            ++pos_;
            return true;
        }
        for (;;) {
            if (!value(depth + 1, nullptr)) return false;
            skipBlanks();
            if (at(']')) {
                ++pos_;
                return true;
            }
            if (!at(',')) return fail();
            ++pos_;
        }
    }

    bool object(int depth) {
        ++pos_;
        // Records are the objects of the top array, or the top object itself.
        const bool isRecord = depth <= 2 && (depth == 1 || topIsArray_);
        // Clearing topIsArray_ at a top object keeps objects nested in its values, at depth 2,
        // from becoming records; in [{...}] the array is depth 1 and the object depth 2.
        if (depth == 1) topIsArray_ = false;
        PublishedElements record;
        bool anyField = false;
        skipBlanks();
        // An empty object gives no record.
        if (at('}')) {
            ++pos_;
            return true;
        }
        for (;;) {
            skipBlanks();
            if (!at('"')) return fail();
            std::string key;
            if (!string(key)) return false;
            skipBlanks();
            if (!at(':')) return fail();
            ++pos_;
            const auto field = isRecord ? FieldNamed(key) : std::nullopt;
            // FieldNamed upper-cases, so this comparison accepts only the exact spelling; a key
            // "epoch" is treated as unknown.
            const bool exact = field && key == ommFieldNames[static_cast<std::size_t>(*field)];
            // A key given twice keeps its last value.
            if (!value(depth + 1, exact ? &record[*field] : nullptr)) return false;
            anyField = anyField || exact;
            skipBlanks();
            if (at('}')) {
                ++pos_;
                break;
            }
            if (!at(',')) return fail();
            ++pos_;
        }
        // An object with no OMM key, such as an error object, gives no record.
        if (isRecord && anyField) document_.records.push_back(std::move(record));
        return true;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    bool topIsArray_ = true;
    std::string why_;
    OmmDocument document_;
};

} // namespace

OmmDocument ParseOmmXml(std::string_view text) {
    return XmlReader(WithoutByteOrderMark(text)).read();
}

OmmDocument ParseOmmJson(std::string_view text) {
    return JsonReader(WithoutByteOrderMark(text)).read();
}

std::optional<BulletinSet> SetOfRecord(PublishedElements published, std::string& error) {
    // The record moves into the set: a whole catalogue is read at once.
    BulletinSet set;
    set.setFormat = OmmSet;
    set.published = std::move(published);
    const PublishedElements& record = set.published;
    // An empty required value sets the error and gives nothing, and an empty optional one counts
    // as 0; a present value must pass StrictNumber whether required or not.
    const auto valueOf = [&](OmmField f, bool required) -> std::optional<double> {
        const std::string& text = record[f];
        const std::string_view name = ommFieldNames[static_cast<std::size_t>(f)];
        if (text.empty()) {
            if (required) error = unreadable + "valeur " + std::string(name) + " absente";
            return required ? std::nullopt : std::optional<double>(0);
        }
        auto number = StrictNumber(text);
        if (!number) error = unreadable + "valeur " + std::string(name) + " incorrecte";
        return number;
    };
    SatelliteElements& e = set.elements;
    // The epoch is checked first, then the six mean elements in the table's order. The first
    // failure decides the message, so a record missing both INCLINATION and MEAN_MOTION reports
    // INCLINATION.
    const auto epoch = ReadOmmEpoch(record[OmmField::Epoch]);
    if (!epoch) {
        error = unreadable + (record[OmmField::Epoch].empty() ? "valeur EPOCH absente"
                                                              : "valeur EPOCH incorrecte");
        return std::nullopt;
    }
    e.epochYear = epoch->year;
    e.epochDay = epoch->day;
    static constexpr std::pair<OmmField, double SatelliteElements::*> fields[] = {
        {OmmField::Inclination, &SatelliteElements::inclination},
        {OmmField::RaOfAscNode, &SatelliteElements::raan},
        {OmmField::Eccentricity, &SatelliteElements::eccentricity},
        {OmmField::ArgOfPericenter, &SatelliteElements::argPerigee},
        {OmmField::MeanAnomaly, &SatelliteElements::meanAnomaly},
        {OmmField::MeanMotion, &SatelliteElements::meanMotion},
    };
    for (const auto& [field, member] : fields) {
        const auto v = valueOf(field, true);
        if (!v) return std::nullopt;
        e.*member = *v;
    }
    const auto decay = valueOf(OmmField::MeanMotionDot, false);
    const auto orbit = valueOf(OmmField::RevAtEpoch, false);
    if (!decay || !orbit) return std::nullopt;
    e.decay = *decay;
    e.orbitNumber = *orbit;
    // NORAD_CAT_ID is optional, but when present it must be one to nine digits.
    const std::string& catalogue = record[OmmField::NoradCatId];
    if (!catalogue.empty()) {
        const auto number = Digits(catalogue);
        if (!number) {
            error = unreadable + "valeur NORAD_CAT_ID incorrecte";
            return std::nullopt;
        }
        set.catalogueNumber = *number;
    }
    set.rawName = TrimAll(record[OmmField::ObjectName]);
    // A set published without a name is known by its catalogue number.
    if (set.rawName.empty() && set.catalogueNumber > 0)
        set.rawName = std::to_string(set.catalogueNumber);
    // A catalogue number of 0 gives no fallback name, so such a record without OBJECT_NAME fails
    // here.
    if (set.rawName.empty()) {
        error = unreadable + "valeur OBJECT_NAME absente";
        return std::nullopt;
    }
    // e.name takes set.name.key, not the published spelling kept in rawName.
    set.name = NormaliseName(set.rawName);
    e.name = set.name.key;
    return set;
}

} // namespace nuvek
