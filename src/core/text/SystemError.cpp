// SPDX-License-Identifier: GPL-3.0-or-later
// The Turkish texts of the system's error causes.
#include "core/text/SystemError.h"

#include <cerrno>

namespace telvira {

// Maps an errno value to a short Turkish phrase through one switch, with causes that read the same
// to a user sharing a label group. The value comes in as an argument and errno itself is not read
// here, so a caller has to save errno before another call can overwrite it. The result is a fresh
// string with no final full stop, ready to be set into a longer message.
std::string systemErrorText(int error) {
    switch (error) {
    // Both codes mean a refusal, and unreadableReason pairs them the same way as
    // ReadFault::NoPermission.
    case EACCES:
    case EPERM:
        return "izin yok";
    case EROFS:
        return "dosya sistemi salt okunur";
    case ENOSPC:
        return "diskte yer kalmadı";
    case EDQUOT:
        return "disk kotası doldu";
    case ENOENT:
        return "böyle bir dosya ya da klasör yok";
    case ENOTDIR:
        return "yolun bir parçası klasör değil";
    case EISDIR:
        return "dosya değil, klasör";
    case EEXIST:
        return "bu adda bir dosya ya da klasör zaten var";
    case ENOTEMPTY:
        return "klasör boş değil";
    case EBUSY:
        return "dosya ya da klasör kullanımda";
    case ETXTBSY:
        return "dosya çalışan bir programca kullanılıyor";
    case EIO:
        return "giriş/çıkış hatası (disk ya da aygıt)";
    case ELOOP:
        return "sembolik bağlantı izlenmedi ya da bağlantılar döngü yapıyor";
    case ENAMETOOLONG:
        return "ad çok uzun";
    case EMFILE:
        return "programın açık dosya sınırı doldu";
    case ENFILE:
        return "sistemin açık dosya sınırı doldu";
    case ENOMEM:
        return "bellek yetmedi";
    case EFBIG:
        return "dosya çok büyük";
    case EOVERFLOW:
        return "dosya bu sistem için çok büyük";
    case EXDEV:
        return "başka bir dosya sistemine taşınamaz";
    case EMLINK:
        return "klasörde çok fazla bağ var";
    case EINVAL:
        return "geçersiz istek";
    case EBADF:
        return "geçersiz dosya tanıtıcısı";
    case EFAULT:
        return "geçersiz bellek adresi";
    case EINTR:
        return "bir sinyalle kesildi";
    // On Linux EWOULDBLOCK has this same value, so a label of its own would be a duplicate case
    // and not compile.
    case EAGAIN:
        return "şu an yapılamıyor, yeniden deneyin";
    case ENXIO:
        return "aygıt ya da adres yok";
    case ENODEV:
        return "aygıt yok";
    case ESPIPE:
        return "boru ya da soket üzerinde konum değiştirilemez";
    // Linux gives ENOTSUP the same number, so this label answers for both.
    case EOPNOTSUPP:
        return "dosya sistemi bu işlemi desteklemiyor";
    case ENOSYS:
        return "sistem bu işlemi desteklemiyor";
    case ESTALE:
        return "ağ dosya sistemindeki dosya artık yok";
    case ENOLCK:
        return "kilit kalmadı";
    case EDEADLK:
        return "kilitlenme önlendi";
    case ETIMEDOUT:
        return "zaman aşımı";
    case EUCLEAN:
        return "dosya sisteminin yapısı bozuk";
    // Three network causes share one text, so the message no longer tells which of them occurred.
    case ENOTCONN:
    case ESHUTDOWN:
    case EHOSTDOWN:
        return "ağ bağlantısı yok";
    case ENODATA:
        return "veri yok";
    case ECANCELED:
        return "işlem iptal edildi";
    case EILSEQ:
        return "geçersiz bayt dizisi";
    // Zero and negative values land here too: 0 gives "sistem hatası 0", and a negated code such
    // as -EACCES is not matched to its text above.
    default:
        return "sistem hatası " + std::to_string(error);
    }
}

} // namespace telvira
