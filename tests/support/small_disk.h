// A small tmpfs mounted on a fresh folder, for what a full or read-only disk does; unmounted at scope exit.
#pragma once

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace ck::testing {

class SmallDisk {
public:
    // Mounting needs privileges a test may lack: check Mounted() and skip with Problem() otherwise.
    explicit SmallDisk(std::size_t bytes) {
        const std::string options = "size=" + std::to_string(bytes);
        if (::mount("tmpfs", dir.Path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0)
            mounted = true;
        else
            problem = "cannot mount a tmpfs of " + std::to_string(bytes) + " bytes on " +
                      dir.Path().string() + " (" + std::strerror(errno) +
                      "); run the test as root to see a small disk";
    }
    ~SmallDisk() {
        if (mounted) ::umount2(dir.Path().c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted; }
    const std::string& Problem() const { return problem; }
    const std::filesystem::path& Path() const { return dir.Path(); }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return dir / name; }

    // Makes the disk read-only (even for root) or writable again; false when the remount failed.
    bool SetReadOnly(bool readOnly) {
        const unsigned long flags = MS_REMOUNT | MS_NOSUID | MS_NODEV | (readOnly ? MS_RDONLY : 0);
        return ::mount("tmpfs", dir.Path().c_str(), "tmpfs", flags, nullptr) == 0;
    }

private:
    TempDir dir;
    bool mounted = false;
    std::string problem;
};

}  // namespace ck::testing
