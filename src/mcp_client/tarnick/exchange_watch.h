// What one call sees of its HTTP exchanges, so that it ends at once when an answer cannot come.
//
// The SDK drops an answer's stream that breaks or ends early, and a message that it cannot read
// or that answers no request, without telling the session, which then waits for ever. The watch
// sees each request as it is posted (an httpx request hook, in the task that runs the exchange),
// each message as the session reads it (it stands between the transport and the session as the
// read stream), and each exchange's end (its task's done callback, after the SDK's own resumption
// attempts). A request whose exchange ended unanswered cancels the operation scope; the call's
// error is then the first unreadable message read since the last answer, if one came, else a
// closed stream. A silent server is left to the caller's own time-out.
#pragma once

#include "extension/py.h"

namespace kelvra::remote_mcp {

inline constexpr py::Global ExchangeWatchClass{"_ExchangeWatch"};

class ExchangeWatch : public py::Instance {
 public:
  static std::unique_ptr<ExchangeWatch> create() { return std::make_unique<ExchangeWatch>(); }
  ExchangeWatch();

  // A new watch, as the Python object that the hook and the session hold.
  static py::Object open();

  // The scope to run the operation in; the watch cancels it when an answer cannot come.
  const py::Object& scope() const { return scope_; }
  void start_operation() { operating_ = true; }
  // Ends the operation; returns the error that broke it, if one did.
  std::optional<py::Error> end_operation();

  // Marks the current task, and the tasks it starts from now on, as this call's; returns the
  // token that unmarks it.
  py::Object mark_current_task() const;
  void unmark_current_task(const py::Object& token) const;

  // Our hook on the call's HTTP client, put in and taken out without disturbing a list that a
  // request of another call is running through.
  void watch_requests_of(const py::Object& http_client) const;
  void stop_watching(const py::Object& http_client) const;

  // The read stream of the session, standing in front of the transport's.
  void read_from(py::Object stream) { stream_ = std::move(stream); }
  py::Task<py::Object> enter();
  py::Task<py::Object> exit(py::Object type, py::Object error, py::Object traceback);
  py::Object iter() const { return self(); }
  py::Task<py::Object> next();

  // The request hook and the end of an exchange.
  py::Task<void> request_sent(py::Object request);
  void exchange_ended(const py::Object& id, const py::Object& task);

  void traverse(py::Visitor& visit) const override {
    visit(scope_, marker_, stream_, awaited_, unreadable_, error_);
  }

 private:
  void fail(const py::Object& error);

  const py::Object scope_;   // an anyio CancelScope
  const py::Object marker_;  // a ContextVar of this call alone
  py::Object stream_;
  py::Set awaited_;        // ids of the requests posted and not yet answered
  py::Object unreadable_;  // the first message read since the last answer that could not be read
  py::Object error_;
  bool operating_ = false;
};

}  // namespace kelvra::remote_mcp
