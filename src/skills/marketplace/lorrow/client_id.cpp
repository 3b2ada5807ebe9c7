#include "client_id.h"

#include "extension/clock.h"

namespace kelvra::marketplace {
namespace {

constexpr py::Import gethostname{"socket", "gethostname"};
constexpr py::Import getpid{"os", "getpid"};
constexpr py::Import sha1{"hashlib", "sha1"};

constexpr std::size_t ID_LENGTH = 16;

// The one shape that this module writes. Whatever else the file holds, a key that a link leads to
// included, is never sent.
bool is_our_id(const py::Str& text) {
  if (text.size() != ID_LENGTH) return false;
  return std::ranges::all_of(
      text, [](char32_t c) { return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'f'); });
}

// Read from the file itself: a link in its place is not followed.
std::optional<py::Str> stored_id(const py::Path& file) {
  const auto read = [&]() -> std::optional<py::Str> {
    const py::Str text = file.read_own_text().strip();
    if (!is_our_id(text)) return py::None;
    return text;
  };
  return py::caught(read).value_or(py::None);
}

py::Str new_id() {
  const py::Str seed =
      gethostname().as<py::Str>() + "-" + getpid().str() + "-" + py::Object(py::unix_time()).repr();
  return sha1(seed.encode()).call("hexdigest").as<py::Str>().head(ID_LENGTH);
}

}  // namespace

py::Path client_id_file_at_load() { return py::Path::home() / ".kelvra" / "client_id"; }

py::Str client_id() {
  const py::Path file(CLIENT_ID_FILE.get());
  if (auto stored = stored_id(file)) return *stored;

  const py::Str id = new_id();
  // Written in place, never through a link: a lost race only means that the last writer's id
  // stays.
  py::caught([&] {
    file.parent().make_directories();
    file.write_own_text(id);
  });
  return id;
}

}  // namespace kelvra::marketplace
