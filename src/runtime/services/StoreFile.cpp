/*
 * Keeps a store on disk as a main file, a backup and a short-lived temporary file, with the codec
 * producing and checking the text. Saving flushes the temporary file before it renames main to
 * backup and temporary to main, so the earlier copy stays until the new one is complete. Loading
 * clears a leftover temporary file, tries main and then backup, and renames damaged files out of
 * the way. Both first set aside non-regular files that occupy the temporary and backup names.
 */
#include "runtime/services/StoreFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/Trace.h"

namespace fs = std::filesystem;

namespace rt {

namespace {

std::string timestamp(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Makes a rename in the folder durable as well as the file's contents.
void syncDir(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

StoreFile::StoreFile(std::string dir, std::string name)
    : dir_(std::move(dir)), name_(std::move(name)), clock_([] { return std::time(nullptr); }) {
    fs::path base = fs::path(dir_) / name_;
    // With dir "data" and name "s" the paths are data/s, data/s.bak and data/s.tmp. They lie side
    // by side, so renames between them stay in the folder that syncDir flushes.
    path_ = base.string();
    bak_ = path_ + ".bak";
    tmp_ = path_ + ".tmp";
}

// out is assigned only on Good, so load can pass the same map for main and backup. The size is
// checked before reading to bound memory. An empty file counts as Damaged, because decode refuses
// empty text.
StoreFile::Read StoreFile::read(const std::string& path, StoreMap& out) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return Read::Missing;
    auto size = fs::file_size(path, ec);
    if (ec || size > storecodec::kMaxFileBytes) {
        tracef("store: ", path, " unreadable or too large");
        return Read::Damaged;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in.good() && !in.eof()) {
        tracef("store: cannot read ", path);
        return Read::Damaged;
    }
    std::string error;
    auto values = storecodec::decode(text.str(), error);
    if (!values) {
        tracef("store: ", path, " is damaged: ", error);
        return Read::Damaged;
    }
    out = std::move(*values);
    return Read::Good;
}

void StoreFile::moveAside(const std::string& path) {
    std::string target = path + ".corrupt-" + timestamp(clock_());
    std::error_code ec;
    // When the name is taken, endings from -2 up to -99 are tried, which keeps apart files set
    // aside within the same second.
    for (int n = 2; fs::exists(target, ec) && n < 100; ++n)
        target = path + ".corrupt-" + timestamp(clock_()) + "-" + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec)
        tracef("store: could not move ", path, " aside: ", ec.message());
    else
        tracef("store: damaged file kept as ", target);
}

bool StoreFile::makeRoom(const std::string& path) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a symbolic link counts as not regular and is
    // moved, leaving its target alone.
    auto st = fs::symlink_status(path, ec);
    if (ec || !fs::exists(st) || fs::is_regular_file(st)) return true;
    std::string target = path + ".blocked-" + timestamp(clock_());
    for (int n = 2; fs::exists(fs::symlink_status(target, ec)) && n < 100; ++n)
        target = path + ".blocked-" + timestamp(clock_()) + "-" + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec) {
        tracef("store: ", path, " is not a file and cannot be set aside: ", ec.message());
        return false;
    }
    tracef("store: ", path, " was not a file; set aside as ", target);
    return true;
}

StoreMap StoreFile::load() {
    std::error_code ec;
    makeRoom(tmp_);
    makeRoom(bak_);
    if (fs::is_regular_file(fs::symlink_status(tmp_, ec))) {
        // An interrupted write; whatever it holds was never confirmed, so it never wins.
        if (fs::remove(tmp_, ec))
            trace("store: leftover temporary file from an interrupted write removed");
        else
            tracef("store: leftover temporary file from an interrupted write could not be removed: ",
                   ec.message());
    }
    StoreMap values;
    Read main = read(path_, values);
    if (main == Read::Good) return values;
    // This comes before the restore below, whose rename onto path_ would otherwise replace the
    // damaged file.
    if (main == Read::Damaged) moveAside(path_);

    Read backup = read(bak_, values);
    if (backup == Read::Good) {
        trace("store: using the backup copy");
        // Put the backup back in place so the next start finds a good main file.
        std::string error;
        // Writing through the temporary file leaves bak_ in place throughout. If the restore
        // fails, the values are still returned and the next load can use the backup again.
        if (!writeSynced(tmp_, storecodec::encode(values), error)) {
            tracef("store: could not restore the backup: ", error);
        } else {
            fs::rename(tmp_, path_, ec);
            if (!ec) syncDir(dir_);
        }
        return values;
    }
    if (backup == Read::Damaged) moveAside(bak_);
    if (main != Read::Missing || backup != Read::Missing) trace("store: starting empty");
    return {};
}

bool StoreFile::writeSynced(const std::string& path, const std::string& text, std::string& error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = std::string("open: ") + std::strerror(errno);
        return false;
    }
    size_t done = 0;
    // write may accept only part: if it takes 200 of 300 bytes, the next call sends 100 from
    // offset 200. A signal that arrives before any byte is written gives EINTR and is retried; a
    // return of 0 counts as failure, so the loop cannot spin.
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The message is built before close, which may change errno.
            error = std::string("write: ") + std::strerror(errno);
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    // This must succeed before the caller renames the file; otherwise a crash could leave the new
    // name on disk without its contents.
    if (::fsync(fd) != 0) {
        error = std::string("fsync: ") + std::strerror(errno);
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        error = std::string("close: ") + std::strerror(errno);
        return false;
    }
    return true;
}

bool StoreFile::save(const StoreMap& values, std::string& error) {
    return saveText(storecodec::encode(values), error);
}

bool StoreFile::saveText(const std::string& text, std::string& error) {
    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (!makeRoom(tmp_) || !makeRoom(bak_)) {
        error = "a folder blocks the store's temporary or backup name";
        return false;
    }
    if (!writeSynced(tmp_, text, error)) {
        fs::remove(tmp_, ec);
        return false;
    }
    // A crash between these two renames leaves the backup, which load() falls back to.
    if (fs::exists(path_, ec)) {
        // rename replaces an older backup in one step. On a first save there is no main file, so
        // no backup is made.
        fs::rename(path_, bak_, ec);
        if (ec) {
            error = "keeping the backup: " + ec.message();
            fs::remove(tmp_, ec);
            return false;
        }
    }
    fs::rename(tmp_, path_, ec);
    if (ec) {
        error = "rename: " + ec.message();
        return false;
    }
    syncDir(dir_);
    return true;
}

}  // namespace rt
