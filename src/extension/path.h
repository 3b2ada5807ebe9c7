// A `pathlib.Path`, and the atomic replacement of a file. Texts are UTF-8; failures are OSErrors.
#pragma once

#include "extension/parameter.h"
#include "extension/str.h"

namespace kelvra::py {

inline constexpr int PRIVATE_FILE = 0600;
inline constexpr int PRIVATE_DIRECTORY = 0700;

class Path : public Object {
 public:
  explicit Path(const Object& text_or_path);
  static Path home();

  Path operator/(const Object& child) const { return derived("joinpath", child); }
  Path parent() const { return {Unchecked{}, attr("parent")}; }
  Path with_name(const Str& name) const { return derived("with_name", name); }
  Path expand_user() const { return derived("expanduser"); }
  Path resolve() const { return derived("resolve"); }
  Str name() const { return attr("name").as<Str>(); }
  Str stem() const { return attr("stem").as<Str>(); }
  Str as_uri() const { return call("as_uri").as<Str>(); }

  bool exists() const { return call("exists").truthy(); }
  bool is_file() const { return call("is_file").truthy(); }
  bool is_dir() const { return call("is_dir").truthy(); }
  bool is_symlink() const { return call("is_symlink").truthy(); }

  Str read_text() const;
  void write_text(const Str& text) const;
  // The same, of this entry itself: a link in its place is refused with an OSError, never
  // followed. Writing creates the file, of the usual mode, or empties the one there.
  Str read_own_text() const;
  void write_own_text(const Str& text) const;
  void write_bytes(const Bytes& content) const { call("write_bytes", content); }
  // With its missing parents, each new one of `mode` whatever the umask (none: the usual one). An
  // existing directory is fine and keeps its mode.
  void make_directories(std::optional<int> mode = None) const;
  // A new, empty file of `mode` whatever the umask (none: the usual one); FileExistsError when
  // there is one.
  void create(std::optional<int> mode = None) const;
  // The same, holding `text` in UTF-8. It is written through the descriptor that made the file, so
  // whatever takes the name meanwhile, a link included, gets none of it.
  void create_text(const Str& text, std::optional<int> mode = None) const;
  void chmod(int mode) const { call("chmod", mode); }
  // Of this entry itself: a link in its place is refused with an OSError, never followed.
  void chmod_no_follow(int mode) const;
  void remove_file() const;  // a missing file is fine
  // Takes the group's and others' rights from an existing file of ours, made before it was kept
  // private or copied in by hand. A missing one is fine; anything else than a regular file in its
  // place (a link, a folder, a FIFO) is refused with an OSError and left as it is, and so is
  // another user's file in a `shared` folder (see `private_place`), which they could swap.
  void keep_private(bool shared = false) const;

 private:
  Path(Unchecked, Object path) noexcept : Object(std::move(path)) {}

  template <class... Args>
  Path derived(const char* method, const Args&... args) const {
    return {Unchecked{}, call(method, args...)};
  }
};

// Where a private file may be kept: in a folder where no one but us or root can put a link, or
// anything else, in place of the file. Each folder of its real path, from the root down, must be
// ours or root's and writable by no one else, unless it is sticky like a temporary folder, whose
// entries only their owners may replace. Refused with an OSError that names the folder otherwise.
// Where files have no owners to tell (Windows), any folder will do.
struct PrivatePlace {
  Path file;    // the same file through its real folder, so that no link leads to it
  bool shared;  // others may write its folder, which is sticky: only entries of ours are safe
};
PrivatePlace private_place(const Path& file);

template <>
struct Parameter<Path> {
  static Path read(const Object& value, const char* name);
  static Object annotation();
};

// Lets `write` fill a temporary sibling, flushes that to disk, renames it over the target and
// flushes the directory, so a reader finds the old content or the new, after a power cut too. The
// sibling has its mode from the start (none: the mode of the file it replaces, or 0600 for a new
// one) and is removed on failure.
void replace_atomically(const Path& target, const std::function<void(const Path&)>& write,
                        std::optional<int> mode = None);
// The same through a sibling of the caller's naming, which must not exist yet.
void replace_through(const Path& sibling, const Path& target,
                     const std::function<void(const Path&)>& write, std::optional<int> mode = None);
void write_atomically(const Path& target, const Str& text, std::optional<int> mode = None);

}  // namespace kelvra::py
