// SPDX-License-Identifier: GPL-3.0-or-later
// A platform for tests: yields run scripted events, and every outside effect is recorded.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/form/Platform.h"

namespace telvira::test {

class ScriptedPlatform : public Platform {
public:
    explicit ScriptedPlatform(std::filesystem::path programFolder = {})
        : folder_(std::move(programFolder)) {}

    // Runs action inside the n-th yield (counting from 1).
    void at(int n, std::function<void()> action) { script_[n].push_back(std::move(action)); }
    // Called at every yield with its number, after the scripted actions.
    std::function<void(int)> onYield;

    void yield() override;
    void endProgram() override { ++endCalls; }
    bool openAddress(const std::u16string& address) override {
        opened.push_back(address);
        return openSucceeds;
    }
    void sendCtrlHome() override { ++ctrlHomes; }
    void copyToClipboard(const std::u16string& text) override { copied.push_back(text); }
    std::filesystem::path programFolder() const override { return folder_; }

    int yields = 0;
    int endCalls = 0;
    int ctrlHomes = 0;
    bool openSucceeds = true;
    std::vector<std::u16string> opened;
    std::vector<std::u16string> copied;

private:
    std::filesystem::path folder_;
    std::map<int, std::vector<std::function<void()>>> script_;
};

} // namespace telvira::test
