// A copy of the default installation in a scratch directory, seen through drive C:, with
// scripted dialogs: what the start-up and exit tests run on.
#pragma once

#include <gtest/gtest.h>

#include "app/startup.h"
#include "platform/headless/scripted_dialogs.h"
#include "support/test_paths.h"

namespace nuvek::test {

class InstallationTest : public ::testing::Test {
protected:
    InstallationTest() : fs(root.path()) {
        std::filesystem::copy(repoData("default/nuvek"), root / "nuvek",
                              std::filesystem::copy_options::recursive);
        fs.setCurrentDirectory("C:\\NUVEK");
    }

    std::filesystem::path file(const std::string& relative) const {
        return root.path() / "nuvek" / relative;
    }
    StartupServices services() { return {program, dialogs, fs}; }
    // The texts of every dialog shown so far.
    std::vector<std::string> texts() const {
        std::vector<std::string> all;
        for (const DialogRecord& r : dialogs.records())
            all.push_back(r.text);
        return all;
    }

    TempDir root;
    FileSystem fs;
    Program program;
    ScriptedDialogs dialogs;
};

} // namespace nuvek::test
