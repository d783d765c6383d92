// Any bytes as the store file found at start: opening must never crash, and a store that opens keeps
// what is saved to it.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/prefs_store.h"

namespace {

namespace fs = std::filesystem;

void Expect(bool condition) {
    if (!condition) __builtin_trap();
}

// One folder for the whole run, on tmpfs where there is one: every input is opened, saved and reopened.
const fs::path& Folder() {
    static const fs::path folder = [] {
        std::string pattern = (fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                              "crowdkit-fuzz-store-XXXXXX";
        if (!mkdtemp(pattern.data())) __builtin_trap();
        return fs::path(pattern);
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ck::SetLogLevel("off");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path file = Folder() / ck::PrefsStore::FileName;
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        auto store = ck::PrefsStore::Open(file);
        if (store && !store->ReadOnly()) {
            // Whatever was read, the store takes a change and commits it.
            store->SetString("fuzz", "kept");
            Expect(store->Save());
            store.reset();
            auto reopened = ck::PrefsStore::Open(file);
            Expect(reopened && reopened->GetString("fuzz") == "kept");
        }
    }
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(Folder(), ignored))
        fs::remove(entry.path(), ignored);
    return 0;
}
