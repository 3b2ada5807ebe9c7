// A new task enters the queue "queued", with its routing and the references to its credentials.
#include "clocks.h"
#include "schema.h"
#include "store.h"
#include "vocabulary.h"

namespace kelvra::halvard {
namespace {

// Thirteen values are bound; the rest is fixed for a new task. The session and token columns start
// as NULL, and the progress sequence starts at 0, so each later stage that adds one gives the row
// a higher number.
constexpr const char* INSERT_TASK = R"(
  INSERT INTO seller_sprite_task_queue (
    job_id, queue_scope, task_kind, status, request_json, root_dir, created_at, started_at,
    finished_at, assigned_account, worker_key, result_path, row_count, export_json, error_json,
    credential_scope, runtime_auth_required, expected_user_email, account_route,
    requested_account_id, requested_account_key, session_id, jwt, progress_stage, progress_at,
    progress_sequence)
  VALUES (?, ?, ?, 'queued', ?, ?, ?, NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL, ?, ?, ?, ?, ?,
    ?, NULL, NULL, 'queued', ?, 0))";

// Only the two routes are ever claimed: a task on any other would wait in the queue for ever.
py::Str known_route(const py::Str& route) {
  // The comparison is exact, so an empty route or one in another case is refused as well.
  if (route == py::Str(ACCOUNT_ROUTE_SHARED_POOL) || route == py::Str(ACCOUNT_ROUTE_USER_BINDING)) {
    return route;
  }
  // Both enqueue methods call this before they open a connection, so a refused route leaves
  // nothing behind in the store.
  throw py::Error(py::ValueError,
                  py::format("account_route must be {!r} or {!r}, not {!r}",
                             ACCOUNT_ROUTE_SHARED_POOL, ACCOUNT_ROUTE_USER_BINDING, route));
}

// Gathers the values of one queue row. The factory fills what comes from the request, the enqueue
// method then sets credentials and routing, and insert writes the row.
struct NewTask {
  // Kept as the object that the request supplies; the enqueue methods turn it into text only to
  // read the status back.
  py::Object job_id;
  py::Str queue_scope;
  py::Str task_kind;
  py::Str request_json;
  py::Str root_dir;
  std::optional<py::Str> credential_scope;
  bool runtime_auth_required;
  std::optional<py::Str> expected_user_email;
  // Starts as empty text, which known_route would refuse, so each enqueue method must set it
  // before insert.
  py::Str account_route;
  std::optional<py::Str> requested_account_id;
  std::optional<py::Str> requested_account_key;

  // Any request object will do that has job_id, scenario and to_dict. The task kind is derived
  // from the scenario, and the whole request is stored as JSON.
  static NewTask of(const py::Object& request, const py::Str& queue_scope,
                    const py::Object& root_dir) {
    return {.job_id = request.attr("job_id"),
            .queue_scope = queue_scope,
            .task_kind = task_kind_for_scenario(request.attr("scenario")),
            .request_json = json::dump(request.call("to_dict")),
            .root_dir = root_dir.str(),
            .credential_scope = py::None,
            .runtime_auth_required = false,
            .expected_user_email = py::None,
            .account_route = "",
            .requested_account_id = py::None,
            .requested_account_key = py::None};
  }

  // Binds the same time as creation and first progress, so both agree on a new row. The arguments
  // must stay in the order of the placeholders in INSERT_TASK.
  void insert(sql::Connection& db, const py::Str& now) const {
    db.execute(INSERT_TASK, job_id, queue_scope, task_kind, request_json, root_dir, now,
               credential_scope, runtime_auth_required ? 1 : 0, expected_user_email, account_route,
               requested_account_id, requested_account_key, now);
  }
};

}  // namespace

// The route is checked and the request converted before the connection opens, so a request that
// cannot be converted fails without touching the database.
py::Dict Store::enqueue(py::Object request, py::Str queue_scope, py::Object root_dir,
                        std::optional<py::Str> credential_scope, bool runtime_auth_required,
                        std::optional<py::Str> expected_user_email, py::Str account_route,
                        std::optional<py::Str> requested_account_id,
                        std::optional<py::Str> requested_account_key) const {
  const py::Str route = known_route(account_route);
  const py::Str now = now_iso();
  NewTask task = NewTask::of(request, queue_scope, root_dir);
  task.credential_scope = credential_scope;
  task.runtime_auth_required = runtime_auth_required;
  task.expected_user_email = expected_user_email;
  task.account_route = route;
  task.requested_account_id = requested_account_id;
  task.requested_account_key = requested_account_key;
  sql::Connection db = connect();
  task.insert(db, now);
  return committed_status(db, task.job_id.str());
}

// Queues a task together with the run record that belongs to a user. Runtime authentication is not
// a parameter here, so the flag keeps the false set by the factory.
py::Dict Store::enqueue_owned_mcp_run(py::Object request, py::Str queue_scope, py::Object root_dir,
                                      py::Str user_email, std::optional<py::Str> credential_scope,
                                      std::optional<py::Str> expected_user_email,
                                      py::Str account_route,
                                      std::optional<py::Str> requested_account_id,
                                      std::optional<py::Str> requested_account_key) const {
  const py::Str route = known_route(account_route);
  const py::Str now = now_iso();
  NewTask task = NewTask::of(request, queue_scope, root_dir);
  task.credential_scope = credential_scope;
  // A missing or empty expected user falls back to the owner of the run, so the task is tied to
  // that user unless another is named.
  task.expected_user_email =
      expected_user_email && !expected_user_email->empty() ? *expected_user_email : user_email;
  task.account_route = route;
  task.requested_account_id = requested_account_id;
  task.requested_account_key = requested_account_key;
  sql::Connection db = connect();
  // Both rows are written in one immediate transaction, so a worker can never claim the task
  // before its run record exists.
  db.immediate([&] {
    task.insert(db, now);
    insert_mcp_run(db, request, user_email, now);
  });
  return committed_status(db, task.job_id.str());
}

}  // namespace kelvra::halvard
