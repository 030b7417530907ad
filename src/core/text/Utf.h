// UTF-8 <-> UTF-16 for paths, the command line and the terminal.
#pragma once

#include <string>
#include <string_view>

namespace telvira {

std::string toUtf8(std::u16string_view text);
// Invalid sequences become U+FFFD.
std::u16string fromUtf8(std::string_view text);

} // namespace telvira
