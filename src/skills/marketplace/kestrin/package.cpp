#include "package.h"

#include <memory>

#include "extension/clock.h"
#include "identifier.h"

namespace kelvra::marketplace {
namespace {

constexpr py::Import HttpClient{"httpx", "Client"};
constexpr py::Import BytesIO{"io", "BytesIO"};
constexpr py::Import ZipFile{"zipfile", "ZipFile"};
constexpr py::Import TemporaryDirectory{"tempfile", "TemporaryDirectory"};
constexpr py::Import copyfile{"shutil", "copyfile"};
constexpr py::Import Thread{"threading", "Thread"};
constexpr py::Import Event{"threading", "Event"};
constexpr py::Import TIMEOUT_MAX{"threading", "TIMEOUT_MAX"};
constexpr py::Import SHUT_RDWR{"socket", "SHUT_RDWR"};
constexpr py::Import urlsplit{"urllib.parse", "urlsplit"};

// Any address in an error's text, up to where a quote or a blank ends it.
constexpr py::Regex URL_IN_TEXT{R"([A-Za-z][A-Za-z0-9+.-]*://[^\s'"<>]+)"};

constexpr double READ_TIMEOUT_SECONDS = 60.0;

// A download address may be signed: its user info and query are secrets, and its fragment says
// nothing. What an error shows of it is the scheme, the host (with its port) and the path.
py::Str shown_url(const py::Str& url) {
  const auto parts = py::caught([&] { return urlsplit(url); }, py::ValueError);
  if (!parts.ok()) return "";
  const py::Str netloc = parts.value().attr("netloc").str();
  const auto at = netloc.rfind("@");
  const py::Str host = at ? netloc.slice(*at + 1) : netloc;
  return parts.value().attr("scheme").str() + "://" + host + parts.value().attr("path").str();
}

// The texts of an error and of the errors that led to it, with every address in them shown as
// above. The error keeps its kind, and its request and response for whoever handles it.
void hide_addresses(const py::Error& error) {
  const py::Object shown = py::function(
      "shown_url", [](const py::Object& match) { return shown_url(match.call("group").str()); },
      "match");
  py::Object link = error.value();
  for (int depth = 0; depth < 8 && !link.is_none(); ++depth) {
    py::List arguments;
    for (const py::Object& argument : py::each(link.attr("args"))) {
      arguments.append(argument.is<py::Str>()
                           ? py::Object(URL_IN_TEXT.replace(argument.str(), shown))
                           : argument);
    }
    link.set_attr("args", py::Tuple::of(arguments));
    link = link.attr("__cause__").is_none() ? link.attr("__context__") : link.attr("__cause__");
  }
}

py::Error past_limit(const py::Str& url, const py::Str& message) {
  return py::Error(SkillRemoteError(message, py::arg("endpoint") = shown_url(url)));
}

py::Error past_deadline(const py::Str& url) {
  return past_limit(url, py::format("技能包下载超过总时限 DOWNLOAD_DEADLINE_SECONDS（{} 秒）",
                                    DOWNLOAD_DEADLINE_SECONDS.get()));
}

// The deadline of a whole download: the host-name lookup, status lines, headers and redirects
// included. A server that trickles them passes every read's time-out, and a lookup has no time-out
// of its own. So the request runs in a thread of its own, which the caller waits for until the
// deadline. Then the caller shuts down every connection that httpcore named to the request's trace
// callback, so that a read blocked on one returns at once, and goes; a connection opened after
// that is shut down as it opens, and a lookup that still hangs ends the abandoned request whenever
// the resolver lets go. Both threads run under the GIL, and share what they know through
// `Connections` and `Result`, which lead back to no callback.
class Download {
 public:
  explicit Download(double seconds) : seconds_(seconds), at_(py::monotonic() + seconds) {}

  // The request's extensions, which make its connections known. A TLS connection is another
  // socket than the one it was made on, which it leaves unusable: so both are known.
  py::Dict extensions() const {
    const auto trace = [connections = connections_](const py::Str& event, const py::Dict& info) {
      if (!(event == py::Str("connection.connect_tcp.complete") ||
            event == py::Str("connection.start_tls.complete"))) {
        return;
      }
      const py::Object socket = info.at("return_value").call("get_extra_info", "socket");
      if (socket.is_none()) return;
      connections->sockets.append(socket);
      if (connections->ended) shut(socket);
    };
    return {{"trace", py::function("trace_download", trace, "event", "info")}};
  }

  // What `request()` returned, if it returned in time; the deadline's SkillRemoteError otherwise.
  // Past the deadline, the deadline is the failure, whatever the shut connections made of the
  // rest: a body cut short there may look complete.
  template <class Request>
  py::Bytes run(const py::Str& url, Request request) const {
    const auto result = std::make_shared<Result>();
    const py::Object worker =
        Thread(py::arg("target") =
                   py::function("download",
                                [result, request = std::move(request)] {
                                  result->outcome.emplace(py::caught(request, py::BaseException));
                                  result->done.call("set");
                                }),
               py::arg("daemon") = true);
    worker.call("start");
    const auto finished = py::caught(
        [&] {
          const double most = std::min(seconds_, TIMEOUT_MAX.get().to_double());
          return result->done.call("wait", most).truthy();
        },
        py::BaseException);
    if (!finished.ok() || !finished.value()) end();
    if (!finished.ok()) throw finished.error();
    if (!finished.value() || py::monotonic() >= at_) throw past_deadline(url);
    return std::move(*result->outcome).take();
  }

 private:
  struct Connections {
    bool ended = false;
    py::List sockets;
  };
  struct Result {
    py::Object done = Event();
    std::optional<py::Outcome<py::Bytes>> outcome;
  };

  // One that is closed already has nothing to end.
  static void shut(const py::Object& socket) {
    py::caught([&] { socket.call("shutdown", SHUT_RDWR); }, py::OSError);
  }

  void end() const {
    connections_->ended = true;
    for (const py::Object& socket : connections_->sockets) shut(socket);
  }

  const double seconds_;
  const double at_;
  std::shared_ptr<Connections> connections_ = std::make_shared<Connections>();
};

// The body, read while it stays within the size limit.
py::Bytes read_body(const py::Object& response, const py::Str& url) {
  const std::int64_t most = MAX_PACKAGE_BYTES.get().to_int();
  const auto too_large = [&] {
    return past_limit(url, py::format("技能包超过下载大小上限 MAX_PACKAGE_BYTES（{} 字节）", most));
  };
  // A stated length past the limit fails at once; one that is wrong is no harm, as the count is
  // of what arrives.
  const py::Object stated = response.attr("headers").call("get", "content-length");
  const auto length = py::caught([&] { return py::Int::of(stated).clamp(0, most + 1); });
  if (length.ok() && length.value() > most) throw too_large();
  py::List chunks;
  std::int64_t received = 0;
  for (const py::Object& chunk : py::each(response.call("iter_bytes"))) {
    received += static_cast<std::int64_t>(chunk.as<py::Bytes>().size());
    if (received > most) throw too_large();
    chunks.append(chunk);
  }
  return py::Bytes("").call("join", chunks).as<py::Bytes>();
}

// `check_status(response)` refuses a status before the body is read.
template <class CheckStatus>
py::Bytes fetch(const py::Str& url, CheckStatus check_status) {
  const double seconds = DOWNLOAD_DEADLINE_SECONDS.get().to_double();
  const Download download(seconds);
  auto fetched = py::caught(
      [&] {
        return download.run(url, [url, check_status, extensions = download.extensions(), seconds] {
          const py::Object client =
              HttpClient(py::arg("follow_redirects") = true,
                         py::arg("timeout") = std::min(READ_TIMEOUT_SECONDS, seconds));
          return py::with(client, [&](const py::Object& session) {
            const py::Object stream =
                session.call("stream", "GET", url, py::arg("extensions") = extensions);
            return py::with(stream, [&](const py::Object& response) {
              check_status(response);
              return read_body(response, url);
            });
          });
        });
      },
      py::BaseException);
  if (!fetched.ok()) hide_addresses(fetched.error());
  return std::move(fetched).take();
}

// The members, within the limits on their number and on the size that they unpack to. zipfile
// writes no more of a member than its stated size, so the stated sizes bound the whole.
py::List checked_members(const py::Object& archive) {
  const py::List members = py::List::of(archive.call("infolist"));
  const std::int64_t most_members = MAX_PACKAGE_MEMBERS.get().to_int();
  if (static_cast<std::int64_t>(members.size()) > most_members) {
    throw py::Error(py::ValueError,
                    py::format("技能包成员数超过上限 MAX_PACKAGE_MEMBERS（{} 个）", most_members));
  }
  const std::int64_t most_bytes = MAX_UNPACKED_BYTES.get().to_int();
  double unpacked = 0;  // stated sizes reach 2**64, which no limit comes near
  for (const py::Object& member : members) unpacked += member.attr("file_size").to_double();
  if (unpacked > static_cast<double>(most_bytes)) {
    throw py::Error(
        py::ValueError,
        py::format("技能包解压后超过总大小上限 MAX_UNPACKED_BYTES（{} 字节）", most_bytes));
  }
  return members;
}

// zipfile drops drive letters, leading slashes and "." and ".." components from member names
// (and on Windows replaces the characters that names may not hold), creates no links and applies
// no modes. Into a new, empty directory it writes through no link either.
void extract_archive(const py::Bytes& content, const py::Path& directory) {
  py::with(ZipFile(BytesIO(content)), [&](const py::Object& archive) {
    const py::List members = checked_members(archive);
    directory.make_directories();
    for (const py::Object& member : members) archive.call("extract", member, directory);
  });
}

}  // namespace

py::Bytes zip_magic() { return py::Bytes(std::string_view("PK\x03\x04", 4)); }

void stage(const py::Path& directory, const py::Str& skill_name, const py::Bytes& content,
           const py::Str& version) {
  if (content.call("startswith", zip_magic()).truthy()) {
    extract_archive(content, directory);
  } else {
    directory.make_directories();
    (directory / "SKILL.md").write_bytes(content);
  }
  const py::Path data = directory / "data";
  data.make_directories();
  (data / "VERSION.json")
      .write_text(json::dump(py::Dict{{"version", version}, {"name", skill_name}}));
}

void overlay(const py::Path& source, const py::Path& target) {
  const py::RecursionGuard guard;
  target.make_directories();
  for (const py::Object& child : py::each(source.call("iterdir"))) {
    const py::Path entry(child);
    const py::Path destination = target / entry.name();
    if (entry.is_dir()) {
      if (destination.is_symlink()) destination.remove_file();
      overlay(entry, destination);
    } else {
      destination.remove_file();
      copyfile(entry, destination);
    }
  }
}

void refuse_linked_skill_dir(const py::Path& directory) {
  if (directory.is_symlink()) {
    throw py::Error(py::OSError, "技能目录是符号链接，拒绝安装到它指向的位置: " + directory.str());
  }
}

py::Path build_skill_dir(const py::Str& skill_name, const py::Bytes& content,
                         const py::Str& version) {
  require_safe_skill_name(skill_name);
  const py::Path directory = py::Path(get_central_skills_dir()) / skill_name;
  refuse_linked_skill_dir(directory);
  py::with(TemporaryDirectory(), [&](const py::Object& scratch) {
    const py::Path staged = py::Path(scratch) / skill_name;
    stage(staged, skill_name, content, version);
    overlay(staged, directory);
  });
  return directory;
}

py::Bytes download(const py::Str& url) {
  return fetch(url, [](const py::Object& response) { response.call("raise_for_status"); });
}

void download_skill_file(const py::Str& download_url, const py::Path& dest_path) {
  // The request may outlive this call, past the deadline: what it needs, it keeps.
  const py::Bytes content = fetch(download_url, [download_url](const py::Object& response) {
    const py::Object status = response.attr("status_code");
    if (status.to_int() != 200) {
      throw py::Error(SkillRemoteError("下载技能文件失败，HTTP " + status.str(),
                                       py::arg("endpoint") = shown_url(download_url),
                                       py::arg("status_code") = status));
    }
  });
  dest_path.parent().make_directories();
  dest_path.write_bytes(content);
}

}  // namespace kelvra::marketplace
