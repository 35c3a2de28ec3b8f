// The beep, the process launcher and the printer of the windowed program.
#pragma once

#include "platform/beep.h"
#include "platform/printer.h"
#include "platform/process_launcher.h"

#include <memory>
#include <string>
#include <utility>

namespace nuvek {

class QtBeep final : public Beep {
public:
    void beep() override;
};

// Starts programs with QProcess::startDetached, without a shell. X11 and Wayland give a
// starting program no window state, so the state is not applied here. Outside Windows a
// Windows program (.exe) is handed to windowsRunner (wine) when it is installed.
class QtProcessLauncher final : public ProcessLauncher {
public:
    explicit QtProcessLauncher(std::string windowsRunner = "wine")
        : windowsRunner_(std::move(windowsRunner)) {}
    std::string start(const std::filesystem::path& program,
                      const std::vector<std::string>& arguments, WindowState state) override;

private:
    std::string windowsRunner_;
};

// Prints on the system's default printer through QPrinter, or in the fallback PDF file
// when there is none; the document begins with the first print and is sent by
// endDocument().
class QtPrinter final : public Printer {
public:
    QtPrinter();
    ~QtPrinter() override;

    void setFont(const FontSpec& font) override;
    const FontSpec& font() const override;
    void print(const std::vector<TextPiece>& pieces, bool newLine = true) override;
    using Printer::print;
    void newPage() override;
    void setFallbackFile(const std::string& pdfPath) override;
    PrintedDocument endDocument() override;
    int pageNumber() const override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace nuvek
