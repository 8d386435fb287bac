// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The KORVA-TEX developers
// A file system for the tests: a folder shown again at a mount point, every
// operation passed through, except record locks, which it refuses (ENOLCK),
// as NFS without its lock service or CIFS mounted nobrl do.
// Usage: nolock_fs SOURCE MOUNTPOINT [fuse options]
#define FUSE_USE_VERSION 31
#include <dirent.h>
#include <fcntl.h>
#include <fuse.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Shows the folder SOURCE again at a mount point through FUSE and refuses every record lock. main
// stores SOURCE here before the FUSE loop starts, and each operation that works by path puts it in
// front of the path it is given. Opening or creating a file leaves a real descriptor in fi->fh,
// which reads, writes and syncs use until release closes it. Failures travel back as negative
// errno values, as FUSE expects.
std::string source;

// FUSE paths start with a slash at the mount point's root, so "/srv/a" and "/x" join to "/srv/a/x"
// without a separator.
std::string real(const char* path) { return source + path; }

// For calls that return -1 on failure. It must be handed the call's result directly, before
// anything else can change errno.
int result(int r) { return r == -1 ? -errno : 0; }

void* fs_init(fuse_conn_info*, fuse_config* cfg) {
    // What the tests see is what the folder holds, at once.
    cfg->use_ino = 1;
    // A file deleted while open goes at once, instead of staying in the folder under a
    // .fuse_hidden name.
    cfg->hard_remove = 1;
    // With the three timeouts at zero the kernel asks again each time, so a change made directly
    // in SOURCE is seen through the mount; the last one covers names that were not found.
    cfg->attr_timeout = 0;
    cfg->entry_timeout = 0;
    cfg->negative_timeout = 0;
    return nullptr;
}

int fs_getattr(const char* path, struct stat* st, fuse_file_info* fi) {
    // An open file is asked through its descriptor. By path it is lstat, so that a link shows as a
    // link and not as its target.
    return result(fi ? ::fstat(static_cast<int>(fi->fh), st) : ::lstat(real(path).c_str(), st));
}

// Passing offset 0 to fill hands over the whole listing in one call, which is why the offset
// argument can be ignored.
int fs_readdir(const char* path, void* buf, fuse_fill_dir_t fill, off_t, fuse_file_info*, fuse_readdir_flags) {
    DIR* dir = ::opendir(real(path).c_str());
    if (!dir) return -errno;
    while (dirent* e = ::readdir(dir)) fill(buf, e->d_name, nullptr, 0, static_cast<fuse_fill_dir_flags>(0));
    ::closedir(dir);
    return 0;
}

int fs_open(const char* path, fuse_file_info* fi) {
    // With O_NOFOLLOW kept, the open would fail with ELOOP where the last part of the real path is
    // a link.
    int fd = ::open(real(path).c_str(), fi->flags & ~O_NOFOLLOW);
    if (fd == -1) return -errno;
    fi->fh = static_cast<uint64_t>(fd);
    return 0;
}

int fs_create(const char* path, mode_t mode, fuse_file_info* fi) {
    int fd = ::open(real(path).c_str(), fi->flags, mode);
    if (fd == -1) return -errno;
    fi->fh = static_cast<uint64_t>(fd);
    return 0;
}

int fs_read(const char*, char* buf, size_t size, off_t offset, fuse_file_info* fi) {
    // pread takes the offset with the call and leaves the descriptor's position alone, so requests
    // running at once do not disturb each other.
    ssize_t n = ::pread(static_cast<int>(fi->fh), buf, size, offset);
    return n == -1 ? -errno : static_cast<int>(n);
}

int fs_write(const char*, const char* buf, size_t size, off_t offset, fuse_file_info* fi) {
    ssize_t n = ::pwrite(static_cast<int>(fi->fh), buf, size, offset);
    return n == -1 ? -errno : static_cast<int>(n);
}

int fs_release(const char*, fuse_file_info* fi) { return result(::close(static_cast<int>(fi->fh))); }
// Flush comes at each close of a duplicated descriptor, perhaps several times for one open, so it
// must not close fh; that belongs to release, which comes once.
int fs_flush(const char*, fuse_file_info*) { return 0; }
int fs_fsync(const char*, int, fuse_file_info* fi) { return result(::fsync(static_cast<int>(fi->fh))); }
int fs_fsyncdir(const char*, int, fuse_file_info*) { return 0; }

int fs_rename(const char* from, const char* to, unsigned int flags) {
    // Plain rename cannot honour flags such as "do not replace", so they are refused rather than
    // ignored.
    if (flags != 0) return -EINVAL;
    return result(::rename(real(from).c_str(), real(to).c_str()));
}

int fs_unlink(const char* path) { return result(::unlink(real(path).c_str())); }
int fs_mkdir(const char* path, mode_t mode) { return result(::mkdir(real(path).c_str(), mode)); }
int fs_rmdir(const char* path) { return result(::rmdir(real(path).c_str())); }
// The first argument is the text of the link and is stored as given; only the place of the link
// itself is mapped into SOURCE.
int fs_symlink(const char* to, const char* from) { return result(::symlink(to, real(from).c_str())); }
int fs_link(const char* from, const char* to) { return result(::link(real(from).c_str(), real(to).c_str())); }

int fs_readlink(const char* path, char* buf, size_t size) {
    // readlink writes no terminator, so one byte is kept back for it; a longer target is cut to
    // fit.
    ssize_t n = ::readlink(real(path).c_str(), buf, size - 1);
    if (n == -1) return -errno;
    buf[n] = '\0';
    return 0;
}

int fs_chmod(const char* path, mode_t mode, fuse_file_info* fi) {
    return result(fi ? ::fchmod(static_cast<int>(fi->fh), mode) : ::chmod(real(path).c_str(), mode));
}

int fs_chown(const char* path, uid_t uid, gid_t gid, fuse_file_info* fi) {
    // lchown changes a link itself, not what it points to.
    return result(fi ? ::fchown(static_cast<int>(fi->fh), uid, gid) : ::lchown(real(path).c_str(), uid, gid));
}

int fs_truncate(const char* path, off_t size, fuse_file_info* fi) {
    return result(fi ? ::ftruncate(static_cast<int>(fi->fh), size) : ::truncate(real(path).c_str(), size));
}

int fs_utimens(const char* path, const timespec ts[2], fuse_file_info*) {
    return result(::utimensat(AT_FDCWD, real(path).c_str(), ts, AT_SYMLINK_NOFOLLOW));
}

int fs_access(const char* path, int mask) { return result(::access(real(path).c_str(), mask)); }
int fs_statfs(const char* path, struct statvfs* st) { return result(::statvfs(real(path).c_str(), st)); }

// The point of it all.
int fs_lock(const char*, fuse_file_info*, int, struct flock*) { return -ENOLCK; }
int fs_flock(const char*, fuse_file_info*, int) { return -ENOLCK; }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: nolock_fs SOURCE MOUNTPOINT [fuse options]\n");
        return 2;
    }
    source = argv[1];
    fuse_operations ops{};
    ops.init = fs_init;
    ops.getattr = fs_getattr;
    ops.readdir = fs_readdir;
    ops.open = fs_open;
    ops.create = fs_create;
    ops.read = fs_read;
    ops.write = fs_write;
    ops.release = fs_release;
    ops.flush = fs_flush;
    ops.fsync = fs_fsync;
    ops.fsyncdir = fs_fsyncdir;
    ops.rename = fs_rename;
    ops.unlink = fs_unlink;
    ops.mkdir = fs_mkdir;
    ops.rmdir = fs_rmdir;
    ops.symlink = fs_symlink;
    ops.link = fs_link;
    ops.readlink = fs_readlink;
    ops.chmod = fs_chmod;
    ops.chown = fs_chown;
    ops.truncate = fs_truncate;
    ops.utimens = fs_utimens;
    ops.access = fs_access;
    ops.statfs = fs_statfs;
    // Both lock operations have to be set: without them the kernel would handle locks locally and
    // they would succeed.
    ops.lock = fs_lock;
    ops.flock = fs_flock;
    // SOURCE is left out because fuse_main takes the first plain argument as the mount point:
    // "nolock_fs /a /m -f" is passed on as "nolock_fs /m -f".
    std::vector<char*> args{argv[0]};
    for (int i = 2; i < argc; ++i) args.push_back(argv[i]);
    return fuse_main(static_cast<int>(args.size()), args.data(), &ops, nullptr);
}
