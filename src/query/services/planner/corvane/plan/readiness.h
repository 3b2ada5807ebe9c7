// No dataset is chosen without the account's metadata: an empty adapter is refreshed once, and
// metadata that stays empty gives the refresh contract, which tells the agent what to run.
#pragma once

#include "extension/py.h"

namespace kelvra::corvane {

inline constexpr const char* METADATA_UPGRADE_COMMAND = "kelvra skills upgrade vorn-dataset-query";

struct Readiness {
  py::Object adapter;  // the one passed in, or one built from the refreshed payload
  bool ready;          // it has dataset rows and field rows
  bool refreshed;      // the refresh callback was called
};

// Calls `refresh_fn` (when not None) at most once, and only when the adapter is not ready.
Readiness ensure_ready_adapter(const py::Object& adapter, const py::Object& refresh_fn);

py::Dict refresh_contract(const py::Str& recovery_state = "refresh_failed");

}  // namespace kelvra::corvane
