# Every outside library the build uses, all from Debian's packages (see the README for why each).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED CONFIG)
find_package(glm REQUIRED CONFIG)
find_package(SQLite3 REQUIRED)
find_package(CLI11 REQUIRED CONFIG)
find_package(fmt REQUIRED CONFIG)
find_package(spdlog REQUIRED CONFIG)
# Bullet's own config file has broken relative paths on Debian: use CMake's module.
find_package(Bullet REQUIRED)
# Window, GL context and input; libepoxy loads GL entry points on desktop, EGL and offscreen contexts alike.
find_package(SDL2 REQUIRED CONFIG)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
# Text and pictures: fontconfig finds the system font, Debian's libstb has stb_truetype and stb_image(_write) compiled.
find_package(Fontconfig REQUIRED)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
# Sound: OpenAL Soft mixes on a loopback device that SDL's audio device pulls from.
find_package(OpenAL REQUIRED)
# Analytics upload: libcurl posts the queued events; the tests' local server is cpp-httplib, which Debian
# builds as a library with OpenSSL, zlib and brotli: its pkg-config flags change class layouts, so use them.
find_package(CURL REQUIRED)
pkg_check_modules(HTTPLIB IMPORTED_TARGET cpp-httplib)
