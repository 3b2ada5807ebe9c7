#include "extension/path.h"

#include <algorithm>

#include "extension/clock.h"
#include "extension/scope.h"

namespace kelvra::py {
namespace {

constexpr Import PathClass{"pathlib", "Path"};
constexpr Import PathLike{"os", "PathLike"};
constexpr Late os_fsync{"os", "fsync"};

constexpr int ORDINARY_FILE = 0666;  // less the umask

// The bits of `st_mode`.
constexpr std::int64_t KIND = 0170000, LINK = 0120000, DIRECTORY = 0040000, REGULAR = 0100000;
constexpr std::int64_t PERMISSIONS = 0777, STICKY = 01000, OTHERS_WRITE = 0022, OTHERS_ANY = 0077;
constexpr std::int64_t ROOT = 0;

// What `lstat` tells of an entry itself, never of what a link in its place leads to.
struct Entry {
  std::int64_t mode;
  std::int64_t owner;

  std::int64_t kind() const { return mode & KIND; }
};

std::optional<Entry> entry_at(const Path& path) {
  const auto status =
      caught([&] { return import_module("os").call("lstat", path); }, FileNotFoundError);
  if (!status.ok()) return None;
  return Entry{status.value().attr("st_mode").to_int(), status.value().attr("st_uid").to_int()};
}

// The bytes of a code point of a file name in the file system's encoding: UTF-8, where the
// surrogates that stand for undecodable bytes take one each.
constexpr std::size_t file_name_bytes(char32_t c) {
  if (c < 0x80 || (c >= 0xDC80 && c <= 0xDCFF)) return 1;
  if (c < 0x800) return 2;
  return c < 0x10000 ? 3 : 4;
}

std::size_t file_name_bytes(const Str& name) {
  std::size_t bytes = 0;
  for (const char32_t c : name) bytes += file_name_bytes(c);
  return bytes;
}

// The longest file name that the directory takes; 255 where the system cannot tell.
std::size_t longest_name(const Path& directory) {
  constexpr std::size_t USUAL = 255;
  const Object os = import_module("os");
  if (!os.has_attr("pathconf")) return USUAL;
  const auto longest = caught(
      [&] { return os.call("pathconf", directory, "PC_NAME_MAX").to_int(); }, OSError, ValueError);
  return longest.ok() && longest.value() > 0 ? static_cast<std::size_t>(longest.value()) : USUAL;
}

// `<stem>.tmp-<nanoseconds>`, its stem shortened where the name would be too long for the
// directory: wherever the target's own name fits, so does this one.
Str sibling_name(const Path& target) {
  const Str tail = format(".tmp-{}", unix_time_ns());
  const std::size_t room =
      std::max({file_name_bytes(target.name()), longest_name(target.parent()), tail.size()}) -
      tail.size();
  const Str stem = target.stem();
  std::size_t kept = 0;
  for (std::size_t used = 0; kept < stem.size(); ++kept) {
    used += file_name_bytes(stem[kept]);
    if (used > room) break;
  }
  return stem.head(kept) + tail;
}

Path create_sibling(const Path& target, std::optional<int> mode) {
  for (;;) {
    const Path sibling = target.with_name(sibling_name(target));
    if (caught([&] { sibling.create(mode); }, FileExistsError).ok()) return sibling;
  }
}

// Opened for writing only: the umask may have left the owner no right to read it.
void flush_to_disk(const Path& file) {
  const Object os = import_module("os");
  const Object descriptor = os.call("open", file, os.attr("O_WRONLY").to_int());
  finally([&] { os_fsync(descriptor); }, [&] { os.call("close", descriptor); });
}

// A descriptor for writing to a new file of `mode` (none: the usual one), which it sets itself:
// opening the file again to set it would need rights that the umask may have taken.
Object create_file(const Path& path, std::optional<int> mode) {
  const Object os = import_module("os");
  std::int64_t flags =
      os.attr("O_WRONLY").to_int() | os.attr("O_CREAT").to_int() | os.attr("O_EXCL").to_int();
  if (os.has_attr("O_BINARY")) flags |= os.attr("O_BINARY").to_int();  // Windows: no line-end mix
  const Object descriptor = os.call("open", path, flags, mode.value_or(ORDINARY_FILE));
  if (!mode) return descriptor;
  try {
    if (os.has_attr("fchmod")) {
      os.call("fchmod", descriptor, *mode);
    } else {  // Windows, whose modes are barely more than read-only
      path.chmod_no_follow(*mode);
    }
  } catch (const std::exception&) {
    caught([&] { os.call("close", descriptor); }, OSError);
    caught([&] { path.remove_file(); }, OSError);
    throw;
  }
  return descriptor;
}

void refuse_a_link(const Path& path) {
  if (path.is_symlink())
    throw Error(OSError, "not changing the mode through a link: " + path.str());
}

// A descriptor of the entry itself, opened with `flags` of `os`: where the system cannot refuse a
// link as it opens (Windows), it is refused just before.
Object open_own(const Path& path, std::initializer_list<const char*> flags) {
  const Object os = import_module("os");
  std::int64_t bits = 0;
  for (const char* flag : flags) bits |= os.attr(flag).to_int();
  if (os.has_attr("O_NOFOLLOW")) {
    bits |= os.attr("O_NOFOLLOW").to_int();
  } else {
    refuse_a_link(path);
  }
  return os.call("open", path, bits, ORDINARY_FILE);
}

// Making the stream may fail before or after it has taken the descriptor, so it is given none:
// the descriptor stays ours, and is closed after the stream on every way out.
void write_and_close(const Object& descriptor, const Str& text) {
  const Object os = import_module("os");
  finally(
      [&] {
        const Object stream =
            os.call("fdopen", descriptor, "w", arg("encoding") = "utf-8", arg("closefd") = false);
        with(stream, [&](const Object& file) { file.call("write", text); });
      },
      [&] { os.call("close", descriptor); });
}

// A rename is durable once its directory is. Windows opens no directory, and needs no such flush.
void flush_directory(const Path& directory) {
  const Object os = import_module("os");
  if (!os.has_attr("O_DIRECTORY")) return;
  const Object descriptor =
      os.call("open", directory, os.attr("O_RDONLY").to_int() | os.attr("O_DIRECTORY").to_int());
  finally([&] { os_fsync(descriptor); }, [&] { os.call("close", descriptor); });
}

// `sibling` exists, and is removed unless it became the target.
void fill_and_replace(const Path& sibling, const Path& target,
                      const std::function<void(const Path&)>& write) {
  try {
    write(sibling);
    flush_to_disk(sibling);
    sibling.call("replace", target);
  } catch (const std::exception&) {
    caught([&] { sibling.remove_file(); }, OSError);
    throw;
  }
  // The new content is in place, so the write has succeeded: a directory that cannot be flushed
  // (some file systems refuse) must not make it look as if it had not.
  caught([&] { flush_directory(target.parent()); }, OSError);
}

}  // namespace

Path::Path(const Object& text_or_path) : Object(PathClass(text_or_path)) {}
Path Path::home() { return Path(PathClass.call("home")); }

Str Path::read_text() const { return call("read_text", arg("encoding") = "utf-8").as<Str>(); }
void Path::write_text(const Str& text) const {
  call("write_text", text, arg("encoding") = "utf-8");
}
// As in `write_and_close`, the stream is given no descriptor, which stays ours to close.
Str Path::read_own_text() const {
  const Object os = import_module("os");
  const Object descriptor = open_own(*this, {"O_RDONLY", "O_NONBLOCK"});  // no FIFO holds us up
  return finally(
      [&] {
        const Object stream =
            os.call("fdopen", descriptor, "r", arg("encoding") = "utf-8", arg("closefd") = false);
        return with(stream, [](const Object& file) { return file.call("read").as<Str>(); });
      },
      [&] { os.call("close", descriptor); });
}

void Path::write_own_text(const Str& text) const {
  write_and_close(open_own(*this, {"O_WRONLY", "O_CREAT", "O_TRUNC", "O_NONBLOCK"}), text);
}

void Path::make_directories(std::optional<int> mode) const {
  if (!mode) {
    call("mkdir", arg("parents") = true, arg("exist_ok") = true);
    return;
  }
  std::vector<Path> missing;
  for (Path directory = *this; !directory.is_dir(); directory = directory.parent()) {
    missing.push_back(directory);
    if (directory.parent() == directory) break;
  }
  for (auto directory = missing.rbegin(); directory != missing.rend(); ++directory) {
    // Another process may be faster; then the directory and its mode are its own.
    if (caught([&] { directory->call("mkdir", *mode); }, FileExistsError).ok()) {
      directory->chmod_no_follow(*mode);
    } else if (!directory->is_dir()) {
      directory->call("mkdir", *mode);  // raises what stands in the way
    }
  }
}

void Path::create(std::optional<int> mode) const {
  import_module("os").call("close", create_file(*this, mode));
}

void Path::create_text(const Str& text, std::optional<int> mode) const {
  write_and_close(create_file(*this, mode), text);
}

void Path::chmod_no_follow(int mode) const {
  const Object os = import_module("os");
  if (!os.has_attr("O_NOFOLLOW")) {  // Windows, whose modes are barely more than read-only
    refuse_a_link(*this);
    chmod(mode);
    return;
  }
  // This needs no right to read the entry, which the umask may have taken from its owner. Where
  // the system cannot change a mode without following a link (Linux, for a link), the entry is
  // opened without following one instead; where it changes the link's own (macOS, the BSDs), the
  // link is refused all the same.
  const auto changed = caught(
      [&] { os.call("chmod", *this, mode, arg("follow_symlinks") = false); }, NotImplementedError);
  if (changed.ok()) {
    refuse_a_link(*this);
    return;
  }
  const std::int64_t flags = os.attr("O_RDONLY").to_int() | os.attr("O_NOFOLLOW").to_int() |
                             os.attr("O_NONBLOCK").to_int();  // a FIFO must not hold us up
  const Object descriptor = os.call("open", *this, flags);
  finally([&] { os.call("fchmod", descriptor, mode); }, [&] { os.call("close", descriptor); });
}
void Path::remove_file() const { call("unlink", arg("missing_ok") = true); }

namespace {

// Whether others may write `folder`, which only we or root can change: each folder from the root
// down is ours or root's, and writable by no one else unless it is sticky. None where one of them
// is a link.
std::optional<bool> shared_if_safe(const Path& folder, std::int64_t us) {
  std::vector<Path> chain{folder};
  while (!(chain.back().parent() == chain.back())) chain.push_back(chain.back().parent());
  bool shared = false;
  for (auto directory = chain.rbegin(); directory != chain.rend(); ++directory) {
    const auto entry = entry_at(*directory);
    if (entry && entry->kind() == LINK) return None;
    if (!entry || entry->kind() != DIRECTORY) {
      throw Error(OSError,
                  "not keeping a private file in what is not a folder: " + directory->str());
    }
    // Whoever owns a folder may change what it holds, whatever its mode.
    if (entry->owner != us && entry->owner != ROOT) {
      throw Error(OSError,
                  "not keeping a private file in a folder of another user: " + directory->str());
    }
    shared = (entry->mode & OTHERS_WRITE) != 0;
    if (shared && (entry->mode & STICKY) == 0) {
      throw Error(OSError, "not keeping a private file in a folder that others may write: " +
                               directory->str());
    }
  }
  return shared;
}

}  // namespace

void Path::keep_private(bool shared) const {
  const auto entry = entry_at(*this);
  if (!entry) return;
  if (entry->kind() == LINK)
    throw Error(OSError, "not opening a private file through a link: " + str());
  if (entry->kind() != REGULAR)
    throw Error(OSError, "not opening a private file that is not a regular file: " + str());
  const Object os = import_module("os");
  if (shared && os.has_attr("geteuid") && entry->owner != ROOT &&
      entry->owner != os.call("geteuid").to_int()) {
    throw Error(OSError, "not opening a private file of another user in a shared folder: " + str());
  }
  if ((entry->mode & OTHERS_ANY) == 0) return;
  // Another owner's file is not ours to change.
  caught([&] { chmod_no_follow(static_cast<int>(entry->mode & PRIVATE_FILE)); }, PermissionError);
}

PrivatePlace private_place(const Path& file) {
  const Object os = import_module("os");
  if (!os.has_attr("geteuid")) return {file, false};
  const std::int64_t us = os.call("geteuid").to_int();
  // Through the real folders, as the system finds the file: "link/.." is the folder that holds
  // the link's target, not the one that holds the link.
  const Path folder = file.parent().resolve();
  const std::optional<bool> shared = shared_if_safe(folder, us);
  // A link here was put in since the folder was resolved.
  if (!shared)
    throw Error(OSError, "not keeping a private file in a folder that moved: " + folder.str());
  return {folder / file.name(), *shared};
}

Path Parameter<Path>::read(const Object& value, const char* name) {
  if (!value.is<Str>() && !value.is_instance(PathLike))
    detail::throw_wrong_type(name, "Path", value);
  return Path(value);
}

Object Parameter<Path>::annotation() { return PathClass; }

namespace {

// A replacement keeps the mode of the file that it replaces, and a new file is private.
int mode_to_keep(const Path& target) {
  const auto entry = entry_at(target);
  return entry && entry->kind() == REGULAR ? static_cast<int>(entry->mode & PERMISSIONS)
                                           : PRIVATE_FILE;
}

}  // namespace

void replace_atomically(const Path& target, const std::function<void(const Path&)>& write,
                        std::optional<int> mode) {
  fill_and_replace(create_sibling(target, mode ? mode : mode_to_keep(target)), target, write);
}

void replace_through(const Path& sibling, const Path& target,
                     const std::function<void(const Path&)>& write, std::optional<int> mode) {
  sibling.create(mode);
  fill_and_replace(sibling, target, write);
}

void write_atomically(const Path& target, const Str& text, std::optional<int> mode) {
  replace_atomically(target, [&](const Path& sibling) { sibling.write_text(text); }, mode);
}

}  // namespace kelvra::py
