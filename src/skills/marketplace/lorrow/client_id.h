// The machine's client id, kept in a small file in the user's kelvra directory.
#pragma once

#include "extension/py.h"

namespace kelvra::marketplace {

// The id file, fixed when the module loads; read at each call so that tests may point it elsewhere.
inline constexpr py::Global CLIENT_ID_FILE{"_CLIENT_ID_FILE"};

py::Path client_id_file_at_load();

// The id that the file holds, or a new one, which is stored when the file can be written. File
// problems never reach the caller.
py::Str client_id();

}  // namespace kelvra::marketplace
