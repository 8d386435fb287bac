// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
#include "runtime/base/error.hpp"

#include <cerrno>

namespace korva {

int error_code_for_errno(int e) {
    switch (e) {
        case ENOENT: return err::file_not_found;
        case ENOTDIR: return err::path_not_found;
        case EMFILE: return err::too_many_files;
        case EACCES: case EPERM: return err::access_denied;
        case ENOMEM: return err::out_of_memory;
        case EXDEV: return err::rename_across_disks;
        case EROFS: return err::write_protected;
        case ENXIO: case ENODEV: case ENOMEDIUM: return err::drive_not_ready;
        // The network server no longer knows the file open (it was replaced
        // or removed there, or the server restarted): the drive must be
        // opened again.
        case ESTALE: return err::drive_not_ready;
        case EIO: return err::disk_media;
        case ENOSPC: case EDQUOT: case EFBIG: return err::disk_full;
        case ETIMEDOUT: return err::device_timeout;
        case ENAMETOOLONG: return err::bad_file_name;
        default: return err::other_failure;
    }
}

void raise_error(int code, Location location) { throw RunError(code, location); }

void raise_errno(int errno_value, Location location) {
    throw RunError(error_code_for_errno(errno_value), location, errno_value);
}

}  // namespace korva
