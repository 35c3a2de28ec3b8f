// Headless stand-ins for the beep, the process launcher and the printer: they record what
// the program asked for, so tests can check it.
#pragma once

#include "platform/beep.h"
#include "platform/printer.h"
#include "platform/process_launcher.h"

#include <string>
#include <vector>

namespace nuvek {

class RecordingBeep final : public Beep {
public:
    void beep() override { ++count; }
    int count = 0;
};

class RecordingProcessLauncher final : public ProcessLauncher {
public:
    struct Launch {
        std::filesystem::path program;
        std::vector<std::string> arguments;
        WindowState state;
    };
    std::string start(const std::filesystem::path& program,
                      const std::vector<std::string>& arguments, WindowState state) override {
        launches.push_back({program, arguments, state});
        return failure;
    }
    std::vector<Launch> launches;
    std::string failure; // what start() returns: empty for success
};

// Keeps the printed document as text: pages of lines, each line with its pieces laid out
// in character columns (column n at offset n - 1), whatever the font.
class RecordingPrinter final : public Printer {
public:
    struct Page {
        std::vector<std::string> lines;
        std::vector<FontSpec> fonts; // the font in force when each line was ended
    };
    struct Document {
        std::vector<Page> pages;
    };

    void setFont(const FontSpec& font) override { font_ = font; }
    const FontSpec& font() const override { return font_; }
    void print(const std::vector<TextPiece>& pieces, bool newLine = true) override;
    using Printer::print;
    void newPage() override;
    void setFallbackFile(const std::string& pdfPath) override { fallbackFile = pdfPath; }
    PrintedDocument endDocument() override;
    int pageNumber() const override { return pageNumber_; }

    std::vector<Document> documents; // ended documents
    // What endDocument() reports: a printer takes the pages, or the fallback file, which
    // fails to be written when `fallbackFails`.
    bool hasPrinter = false;
    bool fallbackFails = false;
    std::string fallbackFile;
    Document current; // the one being printed

private:
    Page& page();
    FontSpec font_;
    std::string line_;
    bool lineOpen_ = false;
    int pageNumber_ = 1;
};

} // namespace nuvek
