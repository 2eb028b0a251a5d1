// The host's atomic writer as the program hands it to the saved files'
// stores, for the tests of those stores.
#pragma once

#include <string>
#include <string_view>

#include "host/atomic_file.h"
#include "setups/saved_folder.h"

inline WriteFileFunction atomicWriter() {
  return
      [](const std::string& path, std::string_view contents, bool createOnly, std::string& error) {
        return writeFileAtomically(path, contents, error, AtomicWriteOptions{createOnly});
      };
}
