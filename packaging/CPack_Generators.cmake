# Read by cpack for each package it makes: where in the package the install tree goes.
if(CPACK_GENERATOR STREQUAL "DEB")
  # Debian's own prefix: /usr/games/buzzoff, /usr/share/games/buzzoff.
  set(CPACK_INSTALL_PREFIX /usr)
else()
  # An archive is an install tree to unpack anywhere: games/ and share/ at its top.
  set(CPACK_INSTALL_PREFIX /)
endif()
