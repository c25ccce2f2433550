#pragma once
// The progress store's file in its data folder, written so that no crash loses a good
// copy: the new text goes to "<name>.tmp", is flushed to disk, the current file becomes
// "<name>.bak", and the temporary file is renamed over "<name>". A damaged file is moved
// aside as "<name>.corrupt-YYYYmmdd-HHMMSS" and the backup is used when it is good.
//
// A store that writes on a worker loads on the game thread and afterwards saves only on its
// worker, one save at a time; nothing else touches the file then.
#include <ctime>
#include <functional>
#include <string>

#include "runtime/services/StoreCodec.h"

namespace rt {

class StoreFile {
public:
    StoreFile(std::string dir, std::string name);
    virtual ~StoreFile() = default;
    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;

    // What is stored, recovering from damage (see above); never throws.
    StoreMap load();
    // False with the reason when the new copy could not be put in place; the old copy
    // (or its backup) is then still there.
    bool save(const StoreMap& values, std::string& error);
    // The same for values already encoded (storecodec::encode). Virtual so that tests can
    // hold a write back or make it fail.
    virtual bool saveText(const std::string& text, std::string& error);

    const std::string& path() const { return path_; }
    const std::string& backupPath() const { return bak_; }
    const std::string& tempPath() const { return tmp_; }
    const std::string& dir() const { return dir_; }
    // Time used for the names of files moved aside (tests pin it, before any write).
    void setClock(std::function<std::time_t()> clock) { clock_ = std::move(clock); }

private:
    enum class Read { Good, Missing, Damaged };
    Read read(const std::string& path, StoreMap& out);
    void moveAside(const std::string& path);
    // Makes room for a file of ours at path: anything there that is not a regular file (a
    // folder left by someone else) is set aside under a new name. False when it stays.
    bool makeRoom(const std::string& path);
    bool writeSynced(const std::string& path, const std::string& text, std::string& error);

    std::string dir_, name_, path_, bak_, tmp_;
    std::function<std::time_t()> clock_;
};

}  // namespace rt
