// SPDX-License-Identifier: GPL-3.0-or-later
// Turkish texts for the causes a user can act on; the system's own text for the rest.
#include "core/import/SystemError.h"

#include <cerrno>
#include <cstring>

namespace telvira::import {

std::string systemErrorText(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return "izin yok";
    case EROFS:
        return "dosya sistemi salt okunur";
    case ENOSPC:
    case EDQUOT:
        return "diskte yer kalmadı";
    case ENOENT:
        return "böyle bir dosya ya da klasör yok";
    case ENOTDIR:
        return "yolun bir parçası klasör değil";
    default:
        return std::strerror(error);
    }
}

} // namespace telvira::import
