/*
 * Keeps the users as a JSON array that is read in full when needed. A change takes the file lock,
 * loads the records, alters them in memory and saves the whole array, with the lock held to the
 * end of the method. Lookups take no lock, since a save replaces the file atomically. Keys are
 * stored as hashes, so verify_api_key hashes what it is given and compares.
 */
#include "registry.h"

#include <set>

#include "api_key.h"
#include "extension/clock.h"
#include "extension/lock.h"
#include "mcp/common/host.h"
#include "mcp/common/identifiers.h"

namespace kelvra::identity {
namespace {

constexpr py::Late token_hex{"secrets", "token_hex"};

// Four bytes give eight hex digits, so an id is "u_" and eight digits, ten characters.
constexpr int USER_ID_BYTES = 4;
constexpr int LOCK_FILE_MODE = 0666;  // less the umask

// Must be taken before load() and live past save(): otherwise two concurrent add_user calls could
// read the same array, and the later save would drop the other's user.
class ChangeLock {
 public:
  explicit ChangeLock(const py::Path& file) : lock_(file, LOCK_FILE_MODE) { lock_.acquire(); }

 private:
  py::FileLock lock_;
};

py::Str now_iso() { return py::DateTime::now(py::utc_zone()).iso(); }

py::Object id_of(const py::Object& record) { return record.as<py::Dict>().get("user_id"); }

// A credential directory as the answers give it: text, or None for an id that can have none.
py::Object as_text(const py::Object& directory) {
  return directory.is_none() ? py::None : py::Object(directory.str());
}

py::Str new_user_id(const py::List& records) {
  std::set<py::Str> taken;
  // Ids are compared as text here, so one that was edited into a number still counts as taken.
  for (const py::Object& record : records) taken.insert(id_of(record).str());
  for (;;) {
    const py::Str user_id = "u_" + token_hex(USER_ID_BYTES).as<py::Str>();
    if (!taken.contains(user_id)) return user_id;
  }
}

}  // namespace

py::Dict user_to_dict(const py::Object& user) {
  return {{"user_id", user.attr("user_id")},
          {"description", user.attr("description")},
          {"created_at", user.attr("created_at")},
          {"credential_dir", as_text(user.attr("credential_dir"))}};
}

std::unique_ptr<Registry> Registry::create(const py::Object& base_dir) {
  return std::make_unique<Registry>(py::Path(base_dir.or_else(CONFIG_DIR)));
}

// credential_dirs_ is built from base_dir_, so base_dir_ has to be declared first in the class.
// Building it also creates the users directory.
Registry::Registry(py::Path base_dir)
    : base_dir_(std::move(base_dir)), credential_dirs_(base_dir_ / "users") {}

py::List Registry::list_users() const {
  return py::List::from(load(), [&](const py::Object& item) {
    const auto record = item.as<py::Dict>();
    return user_of(record.at("user_id").as<py::Str>(), record);
  });
}

py::Dict Registry::add_user(const py::Str& description) const {
  const ChangeLock lock(lock_path());
  py::List records = load();
  const py::Str user_id = new_user_id(records);
  const py::Str api_key = generate_api_key();
  const py::Str now = now_iso();
  records.append(py::Dict{{"user_id", user_id},
                          {"api_key_hash", hash_api_key(api_key)},
                          {"description", description},
                          {"created_at", now}});
  save(records);
  // After the save, so a failed save leaves no directory behind.
  credential_dirs_.ensure(user_id);
  return {{"user_id", user_id},
          {"api_key", api_key},
          {"description", description},
          {"created_at", now},
          {"credential_dir", as_text(credential_dir(user_id))}};
}

bool Registry::remove_user(const py::Str& user_id, bool keep_credentials) const {
  const ChangeLock lock(lock_path());
  const py::List records = load();
  py::List kept;
  for (const py::Object& record : records) {
    if (id_of(record) != user_id) kept.append(record);
  }
  // Equal sizes mean that no record matched, and then the file stays unwritten. Records that share
  // the id all go.
  if (kept.size() == records.size()) return false;
  save(kept);
  // Last, so that a save that throws leaves the credentials in place.
  if (!keep_credentials) credential_dirs_.remove(user_id);
  return true;
}

py::Dict Registry::rotate_api_key(const py::Str& user_id) const {
  const ChangeLock lock(lock_path());
  const py::List records = load();
  for (const py::Object& record : records) {
    if (id_of(record) != user_id) continue;
    const py::Str api_key = generate_api_key();
    const py::Str now = now_iso();
    // Overwrites the old hash, so the old key stops matching once this is saved.
    record.set_item("api_key_hash", hash_api_key(api_key));
    record.set_item("rotated_at", now);
    save(records);
    return {{"user_id", user_id},
            {"api_key", api_key},
            {"rotated_at", now},
            {"credential_dir", as_text(credential_dir(user_id))}};
  }
  throw py::Error(py::ValueError, "未找到 MCP 用户: " + user_id);
}

py::Object Registry::verify_api_key(const std::optional<py::Str>& api_key) const {
  if (!api_key || api_key->empty()) return py::None;
  // A key with a lone surrogate has no UTF-8 form, so it is nobody's.
  const auto presented =
      py::caught([&] { return hash_api_key(normalize_api_key(*api_key)); }, py::ValueError);
  if (!presented.ok()) return py::None;

  for (const py::Object& item : load()) {
    const auto record = item.as<py::Dict>();
    if (!hashes_match(record.get("api_key_hash").text(), presented.value())) continue;
    const py::Str user_id = record.at("user_id").str();
    // A matching key is still refused when the id can have no directory or its directory is a
    // link; otherwise the directory is created if needed.
    return credential_dirs_.ensure(user_id) ? user_of(user_id, record) : py::None;
  }
  return py::None;
}

py::List Registry::load() const {
  const py::Path file = path();
  // No file yet means no users; the first save creates it.
  if (!file.exists()) return {};
  file.keep_private();
  const auto parsed =
      py::caught([&] { return json::parse(file.read_own_text()); }, json::DecodeError);
  // Damaged text raises instead of counting as empty, since the next add_user would then save over
  // every user.
  if (!parsed.ok()) {
    throw py::Error(py::ValueError, "MCP 用户注册表 JSON 损坏: " + file.str())
        .caused_by(parsed.error());
  }
  if (const auto records = parsed.value().try_as<py::List>()) return *records;
  throw py::Error(py::ValueError, "MCP 用户注册表必须是数组: " + file.str());
}

void Registry::save(const py::List& records) const {
  py::write_atomically(path(), json::dump(records, {.indent = 2}), py::PRIVATE_FILE);
}

py::Object Registry::user_of(const py::Str& user_id, const py::Dict& record) const {
  return MCPUser(user_id, record.get("description", ""), record.get("created_at", ""),
                 credential_dir(user_id));
}

}  // namespace kelvra::identity
