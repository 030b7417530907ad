// SPDX-License-Identifier: GPL-3.0-or-later
// The data folder's file names.
#include "core/import/Layout.h"

namespace telvira::import {

// Builds a chapter's file name from its number and recognises data file names by form alone, so
// 999.dos passes though there are only 114 chapters.
std::string chapterFileName(int chapter) {
    return std::to_string(chapter) + ".dos";
}

bool isDataFileName(std::string_view name) {
    if (!name.ends_with(".dos"))
        return false;
    // The suffix test ensures at least four characters, so the subtraction cannot wrap.
    const std::string_view stem = name.substr(0, name.size() - 4);
    return stem == "data" ||
           (!stem.empty() && stem.find_first_not_of("0123456789") == std::string_view::npos);
}

} // namespace telvira::import
