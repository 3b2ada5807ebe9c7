// Drawing API keys, and checking one against a stored hash.
#pragma once

#include "extension/py.h"

namespace kelvra::identity {

inline constexpr const char* API_KEY_PREFIX = "kelvra-mcp-";
inline constexpr int API_KEY_RANDOM_LENGTH = 32;

py::Str generate_api_key();

// Takes the same time wherever the two differ.
bool hashes_match(const py::Str& stored, const py::Str& presented);

}  // namespace kelvra::identity
