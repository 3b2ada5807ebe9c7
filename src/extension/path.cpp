#include "extension/path.h"

#include "extension/clock.h"
#include "extension/scope.h"

namespace kelvra::py {
namespace {

constexpr Import PathClass{"pathlib", "Path"};
constexpr Import PathLike{"os", "PathLike"};
constexpr Late os_fsync{"os", "fsync"};

constexpr int ORDINARY_FILE = 0666;  // less the umask

void create_file(const Path& file, std::optional<int> mode) {
  file.call("touch", mode.value_or(ORDINARY_FILE), arg("exist_ok") = false);
}

Path create_sibling(const Path& target, std::optional<int> mode) {
  for (;;) {
    const Path sibling = target.with_name(format("{}.tmp-{}", target.stem(), unix_time_ns()));
    if (caught([&] { create_file(sibling, mode); }, FileExistsError).ok()) return sibling;
  }
}

void flush_to_disk(const Path& file) {
  with(file.call("open", "rb+"), [](const Object& stream) { os_fsync(stream); });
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
                      const std::function<void(const Path&)>& write, std::optional<int> mode) {
  try {
    if (mode) sibling.chmod(*mode);  // whatever the umask
    write(sibling);
    flush_to_disk(sibling);
    sibling.call("replace", target);
  } catch (const std::exception&) {
    caught([&] { sibling.remove_file(); }, OSError);
    throw;
  }
  flush_directory(target.parent());
}

}  // namespace

Path::Path(const Object& text_or_path) : Object(PathClass(text_or_path)) {}
Path Path::home() { return Path(PathClass.call("home")); }

Str Path::read_text() const { return call("read_text", arg("encoding") = "utf-8").as<Str>(); }
void Path::write_text(const Str& text) const {
  call("write_text", text, arg("encoding") = "utf-8");
}
void Path::make_directories() const {
  call("mkdir", arg("parents") = true, arg("exist_ok") = true);
}
void Path::remove_file() const { call("unlink", arg("missing_ok") = true); }

Path Parameter<Path>::read(const Object& value, const char* name) {
  if (!value.is<Str>() && !value.is_instance(PathLike))
    detail::throw_wrong_type(name, "Path", value);
  return Path(value);
}

Object Parameter<Path>::annotation() { return PathClass; }

void replace_atomically(const Path& target, const std::function<void(const Path&)>& write,
                        std::optional<int> mode) {
  fill_and_replace(create_sibling(target, mode), target, write, mode);
}

void replace_through(const Path& sibling, const Path& target,
                     const std::function<void(const Path&)>& write, std::optional<int> mode) {
  create_file(sibling, mode);
  fill_and_replace(sibling, target, write, mode);
}

void write_atomically(const Path& target, const Str& text, std::optional<int> mode) {
  replace_atomically(target, [&](const Path& sibling) { sibling.write_text(text); }, mode);
}

}  // namespace kelvra::py
