// SPDX-License-Identifier: GPL-3.0-or-later
// Everything the core needs from outside: the one seam between the model and a window system.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace telvira {

class Platform {
public:
    virtual ~Platform() = default;

    // Let the window system handle all pending events; handlers run inside this call.
    virtual void yield() = 0;
    // End the program at once; the core has already unloaded its windows.
    virtual void endProgram() = 0;
    // Open a web address in the user's browser; false when it could not be opened.
    virtual bool openAddress(const std::u16string& address) = 0;
    // Put a text on the clipboard; a platform without one ignores it.
    virtual void copyToClipboard(const std::u16string& text) { (void)text; }
    // Queue Ctrl+Home to the control that has the focus.
    virtual void sendCtrlHome() = 0;
    // The folder that holds the program's executable.
    virtual std::filesystem::path programFolder() const = 0;
    // The data folder that is read; beside the program unless a tool is told another one.
    virtual std::filesystem::path dataFolder() const { return programFolder() / "data"; }
    // Every place the data folder was looked for, in order, for the report when none is there.
    virtual std::vector<std::filesystem::path> dataFolderPlaces() const { return {dataFolder()}; }
};

// Unwinds whatever loop runs once the program has ended; caught at the core's entry points.
struct ProgramEnded {};

} // namespace telvira
