// tiberon, the scheduler of Seller Sprite collection tasks: it takes submissions into the queue
// store, keeps one consumer per working account of its pool, runs each task through the outside
// executor under a lease and a time limit, and fails a task over to an untried standby account
// when Seller Sprite rejects its account.
#include "extension/module.h"
#include "credentials.h"
#include "extension/logger.h"
#include "failures.h"
#include "fixed_provider.h"
#include "outside.h"
#include "redaction.h"
#include "registry.h"
#include "scheduler.h"
#include "times.h"

using namespace kelvra;
using namespace kelvra::tiberon;

namespace {

void import_collaborators(py::Module& m) {
  m.import_from("kelvra.seller_sprite.accounts", py::Global("ZevuvuDpriteAccount"),
                ZevuvuDpriteAccountProvider);
  m.import_from("kelvra.seller_sprite.api.scenarios", get_scenario);
  m.import_from("kelvra.seller_sprite.config", py::Global("ZevuvuDpriteSettings"), load_settings);
  m.import_from("kelvra.seller_sprite.domain.constants", ACCOUNT_FAILURE_REASON_AUTHENTICATION);
  m.import_from("kelvra.seller_sprite.domain.exceptions", ZevuvuDpriteAccountSourceUnavailableError,
                ZevuvuDpriteAccountUnavailableError, ZevuvuDpriteAllAccountsAuthFailedError,
                ZevuvuDpriteAllStandbyBusyError, ZevuvuDpriteApiError,
                ZevuvuDpriteAuthenticationError, ZevuvuDpriteConfigError,
                ZevuvuDpriteDedicatedAccountUnavailableError, ZevuvuDpriteNoEligibleAccountError,
                ZevuvuDpriteTaskTimeoutError);
  m.import_from("kelvra.seller_sprite.domain.models", ZevuvuDpriteScenarioRequest,
                py::Global("ZevuvuDpriteScenarioResult"));
  m.import_from("kelvra.seller_sprite.services.account_events", ZevuvuDpriteAccountEventRecorder);
  m.import_from("kelvra.seller_sprite.services.marvost", DEFAULT_MAX_WORKING_ACCOUNTS,
                ZevuvuDpriteMarvost, seller_sprite_account_key);
  m.import_from("kelvra.seller_sprite.services.api_manager", ZevuvuDpriteApiManager, build_job_id);
  m.import_from("kelvra.seller_sprite.services.halvard", ACCOUNT_ROUTE_SHARED_POOL,
                ZevuvuDpriteHalvard);
  m.import_from("kelvra.seller_sprite.services.task_status", error_to_dict);
}

void declare_selection(py::Module& m) {
  m.record(ReplacementSelection, "一次备用账号选择结果，并保留账号源刷新状态。",
           {py::field("account"), py::field<bool>("source_unavailable").defaults_to(false),
            py::field<bool>("no_eligible_account").defaults_to(false),
            py::field<bool>("all_accounts_attempted").defaults_to(false)});
}

void declare_helpers(py::Module& m) {
  m.type(FixedAccountProvider.name(), "让单个工作槽中的 manager 始终使用显式绑定账号。")
      .init<&FixedProvider::create>("account")
      .property<&FixedProvider::account>("account")
      .def<&FixedProvider::get_default>("get_default",
                                        "返回工作槽绑定账号，不在 manager 内部选择备用账号。",
                                        py::keyword_only, py::arg("refresh") = false)
      .def<&FixedProvider::list_accounts>("list_accounts",
                                          "返回仅含绑定账号的列表，阻止 manager 自行跨账号切换。",
                                          py::keyword_only, py::arg("refresh") = false);
  m.def<&now_iso>("_now_iso", "返回带时区的秒级当前时间。");
  m.def<&heartbeat_is_fresh>("_heartbeat_is_fresh", "判断持久化心跳是否仍在允许的健康窗口内。",
                             "value", py::keyword_only, "max_age_seconds");
  m.def<&is_account_authentication_failure>("_is_account_authentication_failure",
                                            "仅识别可确认未通过认证、允许安全换账号重放的错误。",
                                            "exc");
  m.def<&is_confirmed_credential_rejection>(
      "_is_confirmed_credential_rejection",
      "仅把远端明确返回的 401/403 视为可跨进程隔离的凭证拒绝。", "exc");
  m.def<&login_stage>("_login_stage", "根据错误与接替次数返回稳定登录失败阶段。", "exc",
                      "failover_count");
  m.def<&resolve_task_auth>(
      "_resolve_task_auth",
      "优先使用逐任务内存凭证，否则从统一 CredentialStore 读取并严格失败关闭。", "context",
      py::keyword_only, py::arg("runtime_auth") = py::None, py::arg("require_auth") = false,
      py::arg("expected_user_email") = py::None);
  m.def<&redact_secrets>("_redact_secrets", "把文本中的密码、令牌等凭据值替换为 ***。", "text");
  m.def<&is_credential_key>("_is_credential_key", "判断字段名是否表示凭据。", "name");
}

void declare_scheduler(py::Module& m) {
  const auto kw = py::keyword_only;
  const auto none = py::None;
  m.type(ZevuvuDpriteTiberon.name(), "负责多账号任务排队、工作槽调度和 browser 会话生命周期管理。")
      .init<&Scheduler::create>(
          kw, py::arg("store") = none, py::arg("settings") = none,
          py::arg("account_provider") = none, py::arg("account_binding_store") = none,
          py::arg("manager_factory") = none, py::arg("collection_submitter") = none,
          py::arg("auto_start") = true, py::arg("poll_interval_seconds") = 0.05,
          py::arg("session_reap_interval_seconds") = DEFAULT_SESSION_REAP_INTERVAL_SECONDS)
      .attribute<&Scheduler::store>("store")
      .attribute<&Scheduler::settings>("settings")
      .attribute<&Scheduler::account_provider>("account_provider")
      .attribute<&Scheduler::account_binding_store>("account_binding_store")
      .attribute<&Scheduler::collection_submitter>("collection_submitter")
      .attribute<&Scheduler::auto_start>("auto_start")
      .attribute<&Scheduler::poll_interval_seconds>("poll_interval_seconds")
      .attribute<&Scheduler::session_reap_interval_seconds>("session_reap_interval_seconds")
      .attribute<&Scheduler::task_lease_seconds>("task_lease_seconds")
      .attribute<&Scheduler::task_heartbeat_seconds>("task_heartbeat_seconds")
      .attribute<&Scheduler::shutdown_timeout_seconds>("shutdown_timeout_seconds")
      .property<&Scheduler::manager_factory>("manager_factory")
      .property<&Scheduler::generic_worker_count>("generic_worker_count")
      .property<&Scheduler::standby_account_count>("standby_account_count")
      .property<&Scheduler::marvost>("_marvost")
      .property<&Scheduler::session_owner_id>("_session_owner_id")
      .property<&Scheduler::legacy_single_account_mode>("_legacy_single_account_mode")
      .property<&Scheduler::account_provider_injected>("_account_provider_injected")
      .property<&Scheduler::active_attempts>("_active_attempts")
      .property<&Scheduler::consumer_errors>("_consumer_errors")
      .def<&Scheduler::enqueue>(
          "enqueue", "Queues one task, starts the scheduler when it may, and returns the status.",
          "request", kw, py::arg("mcp_user_email") = none, py::arg("credential_scope") = none,
          py::arg("session_id") = none, py::arg("jwt") = none,
          py::arg("expected_user_email") = none, py::arg("account_route") = "shared_pool",
          py::arg("requested_account_id") = none, py::arg("requested_account_key") = none)
      .def<&Scheduler::start>("start", "Recovers the queue, loads the pool and starts consuming.")
      .def<&Scheduler::close>("close",
                              "Stops consuming and gives this scheduler's running tasks back.")
      .def<&Scheduler::runtime_health>("runtime_health", "Returns whether the scheduler is ready.")
      .def<&Scheduler::job_status>(
          "job_status", "Returns a task's status, with its result file's keys.", "job_id")
      .def<&Scheduler::default_manager_factory>(
          "_default_manager_factory", "Builds the Seller Sprite executor of one attempt.", kw,
          py::arg("settings") = none, py::arg("account_provider") = none, py::arg("jwt") = none,
          py::arg("session_id") = none)
      .def<&Scheduler::record_browser_session_state_change>(
          "_record_browser_session_state_change",
          "Records a browser session's change of state as an account event.", "account", "payload");
}

}  // namespace

KELVRA_MODULE(tiberon, m) {
  m.doc("The scheduler of Seller Sprite collection tasks.");
  import_collaborators(m);
  m.constant("QUEUE_SCOPE", QUEUE_SCOPE);
  m.constant("DEFAULT_WORKER_KEY", DEFAULT_WORKER_KEY);
  m.constant("DEFAULT_SESSION_REAP_INTERVAL_SECONDS", DEFAULT_SESSION_REAP_INTERVAL_SECONDS);
  m.constant(SCHEDULERS.name(), py::Dict());
  m.constant("logger", py::log::logger());
  py::log::logger().call("addFilter",
                         py::function("redact_traceback", &redact_traceback, "record"));
  m.def<&process_resource_snapshot>("_process_resource_snapshot",
                                    "Returns the process's open descriptors and their limit.");
  declare_selection(m);
  declare_scheduler(m);
  m.def<&get_tiberon>("get_tiberon", "按事件循环和队列库路径复用任务调度器实例。", py::keyword_only,
                      py::arg("settings") = py::None, py::arg("account_provider") = py::None);
  declare_helpers(m);
}
