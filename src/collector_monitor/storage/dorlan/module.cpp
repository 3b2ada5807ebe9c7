// dorlan, the collector's account monitor: masked account health and today's MCP quota use, read
// from the queue, account-binding and quota databases without ever writing to them.
#include "extension/module.h"

#include "repository.h"
#include "sources.h"

using namespace kelvra;
using namespace kelvra::dorlan;

KELVRA_MODULE(dorlan, m) {
  m.doc("Masked reports on Seller Sprite accounts and MCP quota use.");
  check_sqlite_access();
  m.type("AccountMonitorRepository", "Reads the account and quota reports for operations staff.")
      .init<&Repository::create>(py::keyword_only, "queue_db_path", "binding_db_path",
                                 "quota_db_path", py::arg("clock") = py::None)
      .property<&Repository::queue_db_path>("queue_db_path")
      .property<&Repository::binding_db_path>("binding_db_path")
      .property<&Repository::quota_db_path>("quota_db_path")
      .property<&Repository::clock>("clock")
      .def<&Repository::accounts>("accounts",
                                  "Returns the accounts with their masked identity and health.",
                                  py::keyword_only, py::arg("limit") = 100)
      .def<&Repository::usage_today>("usage_today",
                                     "Returns today's quota use per service and masked caller.",
                                     py::keyword_only, py::arg("limit") = 100);
}
