# `cpack -G DEB` in the build folder: a Debian package made from the install rules in
# Install.cmake, mirelock_<version>_<arch>.deb. The libraries it needs are read from the game's
# binary by dpkg-shlibdeps rather than listed by hand; only what the binary cannot show is named
# here (the Japanese fonts it finds through fontconfig).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mirelock)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "AOKIRI WORKS")
set(CPACK_PACKAGE_CONTACT ${MIRELOCK_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "escape adventure: a modified tiger escapes a laboratory")
set(CPACK_PACKAGE_DESCRIPTION
    "MIRELOCK is a point-and-click escape adventure. You are a modified tiger
shut up in a research laboratory. Five floors of puzzles stand between you and
the way out: act on the laboratory's objects with a skill chosen by the mouse
wheel, break the capsules of the other tigers to gain their skills, find the
five memo notes that tell the laboratory's story, and face the boss's timed
quiz.
.
All text in the game is Japanese.")
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/build.*/;/\\\\.git/")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${MIRELOCK_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# IPAex Gothic draws Japanese, English and Spanish, Noto Sans CJK SC Simplified Chinese.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipaexfont-gothic, fonts-noto-cjk")
# The texts the game sets in a serif (mincho) face; without it they fall back to gothic.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ipaexfont-mincho")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Folders 0755 whatever the packager's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

include(CPack)
