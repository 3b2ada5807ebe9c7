#include "api_key.h"

namespace kelvra::identity {
namespace {

constexpr py::Late secure_choice{"secrets", "choice"};
constexpr py::Import compare_digest{"hmac", "compare_digest"};

constexpr const char* ALPHABET = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

}  // namespace

py::Str generate_api_key() {
  py::Str key = API_KEY_PREFIX;
  for (int drawn = 0; drawn < API_KEY_RANDOM_LENGTH; ++drawn) {
    key += secure_choice(ALPHABET).as<py::Str>();
  }
  return key;
}

// compare_digest raises for other text, and one damaged record must not lock out the later ones.
bool hashes_match(const py::Str& stored, const py::Str& presented) {
  return stored.is_ascii() && compare_digest(stored, presented).is_true();
}

}  // namespace kelvra::identity
