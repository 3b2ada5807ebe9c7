#include "credentials.h"
#include "extension/logger.h"
#include "outside.h"
#include "scheduler.h"

namespace kelvra::tiberon {
namespace {

constexpr py::Import replace{"dataclasses", "replace"};

py::Str text_field(const py::Object& record, const char* name) { return record.attr(name).text(); }

// A dedicated account's reference as it is stored: its claim compares the text exactly, against
// the trimmed reference that the binding resolves to.
std::optional<py::Str> reference(const std::optional<py::Str>& text) {
  if (!text) return text;
  return text->strip();
}

}  // namespace

py::Object Scheduler::normalize_request(const py::Object& request) const {
  const py::Str site =
      text_field(request, "site").or_text(text_field(settings, "default_site")).upper();
  const py::Str period =
      text_field(request, "period").or_text(text_field(settings, "default_period"));
  py::Str job_id = text_field(request, "job_id");
  if (job_id.empty()) job_id = build_job_id(request, site, period).str();
  return replace(request, py::arg("site") = site, py::arg("period") = period,
                 py::arg("job_id") = job_id);
}

// The task's directory: the job id below the request's output directory, or the configured one.
// A job id that climbs out of the root, or names the root itself, is refused.
py::Path Scheduler::build_root_dir(const py::Object& request) const {
  const py::Str output_dir = text_field(request, "output_dir");
  const py::Path root = (output_dir.empty() ? py::Path(settings.attr("output_dir"))
                                            : py::Path(output_dir).expand_user())
                            .resolve();
  const py::Str job_id = text_field(request, "job_id");
  const py::Path directory = root / job_id;
  const py::Path resolved = directory.resolve();
  if (resolved == root || !resolved.call("is_relative_to", root).truthy()) {
    throw py::Error(ZevuvuDpriteConfigError, "卖家精灵任务编号不能指向任务目录之外：" + job_id);
  }
  return directory;
}

bool Scheduler::has_mcp_run(const py::Str& job_id, bool fail_closed) const {
  const auto lookup = py::caught([&] { store.call("get_mcp_run", job_id); });
  if (lookup.ok()) return true;
  if (lookup.error().is(py::ValueError)) return false;
  if (fail_closed) throw lookup.error();
  py::log::warning("探测 MCP 调用记录失败，按普通旧任务继续执行：job_id=%s", job_id,
                   py::arg("exc_info") = lookup.error());
  return false;
}

std::optional<py::Tuple> Scheduler::held_runtime_auth(const py::Str& job_id) const {
  const auto held = runtime_auth_.find(job_id);
  return held == runtime_auth_.end() ? std::nullopt : std::optional<py::Tuple>(held->second);
}

// Explicit credentials are forgotten once their task has ended; an unreadable task keeps them.
void Scheduler::prune_runtime_auth() {
  std::vector<py::Str> job_ids;
  for (const auto& [job_id, credentials] : runtime_auth_) job_ids.push_back(job_id);
  for (const py::Str& job_id : job_ids) {
    const auto state = py::caught(
        [&] { return store.call("get_status", job_id).as<py::Dict>().get("state").text(); });
    if (state.ok() && state.value().is_one_of({"succeeded", "failed", "cancelled"})) {
      runtime_auth_.erase(job_id);
    }
  }
}

py::Task<py::Dict> Scheduler::enqueue(py::Object request, std::optional<py::Str> mcp_user_email,
                                      std::optional<py::Str> credential_scope,
                                      std::optional<py::Str> session_id, std::optional<py::Str> jwt,
                                      std::optional<py::Str> expected_user_email,
                                      py::Str account_route,
                                      std::optional<py::Str> requested_account_id,
                                      std::optional<py::Str> requested_account_key) {
  requested_account_id = reference(requested_account_id);
  requested_account_key = reference(requested_account_key);
  const py::Object normalized = normalize_request(request);
  get_scenario(normalized.attr("scenario"));
  const py::Path root_dir = build_root_dir(normalized);
  const bool from_mcp = mcp_user_email && !mcp_user_email->empty();
  const bool has_session = session_id && !session_id->empty();
  py::Dict status;
  if (from_mcp) {
    status = store
                 .call("enqueue_owned_mcp_run", py::arg("request") = normalized,
                       py::arg("queue_scope") = QUEUE_SCOPE, py::arg("root_dir") = root_dir,
                       py::arg("user_email") = *mcp_user_email,
                       py::arg("credential_scope") = credential_scope,
                       py::arg("expected_user_email") = expected_user_email,
                       py::arg("account_route") = account_route,
                       py::arg("requested_account_id") = requested_account_id,
                       py::arg("requested_account_key") = requested_account_key)
                 .as<py::Dict>();
  } else {
    const bool explicit_credentials = has_session || (jwt && !jwt->empty());
    status =
        store
            .call("enqueue", py::arg("request") = normalized, py::arg("queue_scope") = QUEUE_SCOPE,
                  py::arg("root_dir") = root_dir, py::arg("credential_scope") = credential_scope,
                  py::arg("runtime_auth_required") = explicit_credentials,
                  py::arg("expected_user_email") = expected_user_email,
                  py::arg("account_route") = account_route,
                  py::arg("requested_account_id") = requested_account_id,
                  py::arg("requested_account_key") = requested_account_key)
            .as<py::Dict>();
  }
  if (has_session) {
    runtime_auth_.insert_or_assign(normalized.attr("job_id").str(), py::Tuple{*session_id, jwt});
  }
  if (credential_scope && !credential_scope->empty()) {
    account_credential_scope_ = *credential_scope;
    account_expected_user_email_ =
        expected_user_email && !expected_user_email->empty() ? expected_user_email : mcp_user_email;
  }
  if (account_route == ACCOUNT_ROUTE_SHARED_POOL.get() &&
      marvost_.attr("working_accounts").size() == 0 &&
      marvost_.attr("standby_accounts").size() == 0) {
    last_account_refresh_at_ = 0.0;
  }
  if (auto_start) co_await start();
  co_return status;
}

py::Object Scheduler::ensure_account_provider(bool refresh_auth) {
  if (account_provider_injected_) return account_provider;
  if (!account_provider.is_none() && !refresh_auth) return account_provider;
  const py::Object client_class = IntegrationAccountClient.get();
  py::Object session_id;
  py::Object jwt;
  if (account_credential_scope_ && !account_credential_scope_->empty()) {
    const py::Dict context{{"credential_scope", *account_credential_scope_},
                           {"runtime_auth_required", false}};
    const py::Tuple credentials =
        resolve_task_auth(context, py::None, true, account_expected_user_email_);
    session_id = credentials[0];
    jwt = credentials[1];
  }
  const py::Object client = client_class(py::arg("jwt") = jwt, py::arg("session_id") = session_id);
  account_provider = ZevuvuDpriteAccountProvider(settings, py::arg("integration_client") = client,
                                                 py::arg("allow_local_fallback") = false);
  return account_provider;
}

// A succeeded task's answer includes its result file's top-level keys.
py::Dict Scheduler::job_status(py::Str job_id) const {
  const py::Dict status = store.call("get_status", job_id).as<py::Dict>();
  const py::Object result_path = status.get("result_path");
  if (status.get("state").text() != py::Str("succeeded") || !result_path.truthy()) return status;
  const py::Path path(result_path.str());
  if (!path.exists()) return status;
  const py::Object payload = json::parse(path.read_text());
  py::Dict merged = status.copy();
  merged.update(payload.as<py::Dict>());
  if (!merged.find("state")) merged.set("state", status.get("state"));
  if (!merged.find("stage")) merged.set("stage", status.get("stage"));
  if (!merged.find("position")) merged.set("position", py::None);
  return merged;
}

}  // namespace kelvra::tiberon
