/*
 * Runs an install as a chain of steps in which a failure caught at one step ends the run with a
 * failure payload. The identifier is parsed before a client is made, since its skill name later
 * becomes a directory name. The central store is touched only after the package has been
 * downloaded and staged in a scratch directory. Linking follows and reads from what was placed, so
 * a failure there leaves the placed files in the store. The install report goes out last and does
 * not change the result.
 */
#include "installer.h"

#include "extension/logger.h"
#include "identifier.h"
#include "package.h"

namespace kelvra::marketplace {
namespace {

constexpr py::Late SkillsManager{"kelvra.skills.services.manager", "SkillsManager"};
constexpr py::Import TemporaryDirectory{"tempfile", "TemporaryDirectory"};
constexpr py::Import copytree{"shutil", "copytree"};
constexpr py::Import rmtree{"shutil", "rmtree"};
constexpr py::Import expanduser{"os.path", "expanduser"};
constexpr py::Import platform_system{"platform", "system"};

constexpr const char* DEFAULT_VERSION = "1.0.0";
constexpr const char* DEFAULT_RUNTIME = "claude";

// Empty text counts as absent: a version of "" falls back to the record's, and a runtime of "" is
// reported as DEFAULT_RUNTIME.
bool given(const std::optional<py::Str>& text) { return text && !text->empty(); }

py::Dict payload(const py::Str& command, const py::Object& data, const py::Object& error) {
  // Success is derived from the error, so the two cannot disagree: None as the error means
  // success.
  return {{"success", error.is_none()}, {"command", command}, {"data", data}, {"error", error}};
}

py::Dict failure(const py::Str& command, const py::Error& error) {
  return payload(command, py::None, error_to_dict(error));
}

// The version asked for wins, then the record's latest, then DEFAULT_VERSION. The record's value
// is passed on unchecked, even when it is None; place() turns one that is not text into a failure.
py::Object target_version(const py::Object& record, const std::optional<py::Str>& version) {
  if (given(version)) return *version;
  if (record.contains("latest_version")) return record.item("latest_version");
  return DEFAULT_VERSION;
}

// Whether an existing installation was removed to make room. One of the same version is kept,
// and the new package is laid over it.
bool clear_for(const py::Path& directory, const py::Object& version, bool force) {
  if (!directory.exists()) return false;
  const py::Path version_file = directory / "data" / "VERSION.json";
  if (force || !version_file.exists()) {
    rmtree(directory);
    return true;
  }
  // With "1.2.0" stored and "1.2.0" wanted, the directory stays, and so do old files that the new
  // package lacks, because overlay() deletes no extra entries. A file without a version reads as
  // "", which differs from "1.2.0" and so clears the directory.
  const auto removed = py::caught([&] {
    const py::Dict stored = json::parse(version_file.read_text()).as<py::Dict>();
    if (stored.get("version", "") == version) return false;
    rmtree(directory);
    return true;
  });
  if (removed.ok()) return removed.value();
  // Reached when the version could not be read or parsed: an installation whose version is unknown
  // is replaced, as one of another version is.
  rmtree(directory);
  return true;
}

struct Placed {
  bool replaced;
  py::Path central_dir;
};

// The package is laid out in a scratch directory first, so that a damaged one, or one past the
// limits, leaves the store as it was.
py::Outcome<Placed> place(const py::Str& skill_name, const py::Bytes& content,
                          const py::Object& version, bool force) {
  return py::with(TemporaryDirectory(), [&](const py::Object& scratch) {
    const py::Path staged = py::Path(scratch) / skill_name;
    const auto staging = py::caught([&] {
      // stage() writes the version into VERSION.json as text, so another type is refused before
      // anything is unpacked.
      const auto text = version.try_as<py::Str>();
      if (!text)
        throw py::Error(py::TypeError, "技能版本必须是文本，而不是 " + version.type_name());
      stage(staged, skill_name, content, *text);
    });
    if (!staging.ok()) return py::Outcome<Placed>(staging.error());

    const py::Path central_dir = py::Path(get_central_skills_dir()) / skill_name;
    // The link check has to come before clear_for() and overlay(), which remove and write at this
    // path.
    const auto unlinked = py::caught([&] { refuse_linked_skill_dir(central_dir); });
    if (!unlinked.ok()) return py::Outcome<Placed>(unlinked.error());
    // Clearing has to precede the overlay, or it would delete the files just copied.
    const bool replaced = clear_for(central_dir, version, force);
    const auto copying = py::caught([&] { overlay(staged, central_dir); });
    if (!copying.ok()) return py::Outcome<Placed>(copying.error());
    return py::Outcome<Placed>(Placed{replaced, central_dir});
  });
}

// None stands for no directory of the caller's choice; otherwise the list holds one target,
// labelled "custom".
py::Object link_targets(const std::optional<py::Str>& expanded) {
  if (!expanded) return py::None;
  return py::List{py::Tuple{"custom", py::Path(*expanded)}};
}

// The skills manager works from a copy, never from the central directory itself.
py::Object link(const py::Object& manager, const py::Str& skill_name, const py::Path& central_dir,
                const py::Object& targets, const std::optional<py::Str>& runtime, bool force) {
  return py::with(TemporaryDirectory(), [&](const py::Object& scratch) {
    const py::Path copy = py::Path(scratch) / skill_name;
    // copytree creates its destination and fails on an existing one, hence a new name below the
    // scratch directory.
    copytree(central_dir, copy);
    // The copy is deleted when the scratch directory closes, so the manager must be done with it
    // by the time this call returns.
    return manager.call("_install_central", skill_name, py::arg("template_dir") = copy,
                        py::arg("link_targets") = targets, py::arg("cwd") = py::Path::home(),
                        py::arg("runtime") = runtime, py::arg("force") = force);
  });
}

void report_install(const py::Object& client, const py::Object& skill_id, const py::Object& version,
                    const std::optional<py::Str>& runtime,
                    const std::optional<py::Str>& share_code) {
  // The fields are gathered inside the guarded call too, so that a failing client id or platform
  // lookup is logged like a failed request and does not undo a finished install.
  const auto report = [&] {
    py::Dict callback{{"version", version},
                      {"runtime", given(runtime) ? *runtime : py::Str(DEFAULT_RUNTIME)},
                      {"platform", platform_system().as<py::Str>().lower()},
                      {"cli_version", get_version()},
                      {"client_id", get_client_id()}};
    // Without a share code the key is left out, not sent as None or "".
    if (given(share_code)) callback.set("share_code", *share_code);
    client.call("record_install", skill_id, callback);
  };
  if (const auto outcome = py::caught(report); !outcome.ok()) {
    py::log::debug("安装回调失败（忽略）: %s", outcome.error().message());
  }
}

}  // namespace

py::Dict install_remote_skill(const py::Str& identifier, const std::optional<py::Str>& version,
                              const std::optional<py::Str>& skills_dir,
                              const std::optional<py::Str>& runtime, bool force,
                              const std::optional<py::Str>& share_code) {
  const py::Str command = "skills install " + identifier;
  // Only a ValueError, which is how a malformed identifier shows itself, becomes a payload here.
  const auto parsed = py::caught([&] { return parse_identifier(identifier); }, py::ValueError);
  if (!parsed.ok()) return failure(command, parsed.error());
  const auto& [user_name, skill_name] = parsed.value();

  const py::Object client = MarketplaceClient();
  const auto found = py::caught([&] {
    return client.call("get_by_identifier", user_name, skill_name,
                       py::arg("share_code") = share_code);
  });
  if (!found.ok()) return failure(command, found.error());
  const py::Object skill_id = found.value().call("get", "id");
  const py::Object target = target_version(found.value(), version);

  const auto located = py::caught([&] {
    // The service gets the caller's own choice, not the resolved target: with no version asked for
    // and a latest of "2.1.0", it receives None while the package is recorded as "2.1.0".
    const py::Object wanted = given(version) ? py::Object(*version) : py::None;
    return client.call("get_download_url", skill_id, wanted, py::arg("share_code") = share_code);
  });
  if (!located.ok()) return failure(command, located.error());
  // None and "" both count as no address. No exception was raised that error_to_dict could
  // convert, so the error is built by hand.
  if (!located.value().truthy()) {
    const py::Dict error{{"type", "SkillRemoteError"}, {"message", "服务端未返回下载地址"}};
    return payload(command, py::None, error);
  }

  const auto downloaded = py::caught([&] { return download(located.value().as<py::Str>()); });
  if (!downloaded.ok()) return failure(command, downloaded.error());

  const auto placed = place(skill_name, downloaded.value(), target, force);
  if (!placed.ok()) return failure(command, placed.error());
  const auto [replaced, central_dir] = placed.value();

  const py::Object manager = SkillsManager();
  // A leading "~" is expanded once here, so the link target and the skills_dir in the result are
  // the same path.
  const auto expanded =
      given(skills_dir) ? std::optional(expanduser(*skills_dir).as<py::Str>()) : std::nullopt;
  const auto linked = py::caught([&] {
    return link(manager, skill_name, central_dir, link_targets(expanded), runtime, force);
  });
  if (!linked.ok()) return failure(command, linked.error());

  report_install(client, skill_id, target, runtime, share_code);

  py::List installs;
  for (const py::Object& entry : py::each(linked.value().attr("installs"))) {
    installs.append(entry.call("to_dict"));
  }
  const py::Dict data{
      {"identifier", identifier}, {"skill_name", skill_name},         {"version", target},
      {"replaced", replaced},     {"central_dir", central_dir.str()}, {"skills_dir", expanded},
      {"installs", installs}};
  return payload(command, data, py::None);
}

}  // namespace kelvra::marketplace
