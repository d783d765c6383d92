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
