#include "credential_dirs.h"

namespace kelvra::identity {
namespace {

bool is_plain_component(const py::Str& name) {
  return !name.empty() && name != py::Str("..") && !name.contains(py::Str(U'\0')) &&
         py::Path(name).name() == name;
}

// Also when it existed: its mode may have been loosened since.
void make_private_directory(const py::Path& directory) {
  directory.make_directories(py::PRIVATE_DIRECTORY);
  directory.chmod_no_follow(py::PRIVATE_DIRECTORY);
}

// Links are removed, never followed.
void remove_tree(const py::Path& entry) {
  const py::RecursionGuard guard;
  if (entry.is_symlink() || entry.is_file()) {
    entry.remove_file();
  } else if (entry.is_dir()) {
    for (const py::Object& child : py::List::of(entry.call("iterdir"))) {
      remove_tree(py::Path(child));
    }
    entry.call("rmdir");
  }
}

}  // namespace

// A root that is a link was laid elsewhere on purpose, by whoever may write the base directory: it
// is used as it is, and the mode of what it leads to stays theirs.
CredentialDirs::CredentialDirs(py::Path root) : root_(std::move(root)) {
  root_.make_directories(py::PRIVATE_DIRECTORY);
  if (!root_.is_symlink()) root_.chmod_no_follow(py::PRIVATE_DIRECTORY);
}

std::optional<py::Path> CredentialDirs::of(const py::Str& user_id) const {
  if (!is_plain_component(user_id)) return py::None;
  return root_ / user_id;
}

bool CredentialDirs::ensure(const py::Str& user_id) const {
  const auto directory = of(user_id);
  if (!directory || directory->is_symlink()) return false;
  make_private_directory(*directory);
  return true;
}

void CredentialDirs::remove(const py::Str& user_id) const {
  if (const auto directory = of(user_id)) remove_tree(*directory);
}

}  // namespace kelvra::identity
