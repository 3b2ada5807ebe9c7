// One transaction on a connection of its own.
#pragma once

#include "extension/py.h"

namespace kelvra::collection_storage {

// Runs `work` with a cursor of the connection, closes the cursor and commits. An Exception rolls
// back and goes on unchanged (or the rollback's own error does); the connection is closed on every
// way out, also for an error that is no Exception.
template <class Work>
void in_transaction(const py::Object& connection, Work work) {
  py::finally(
      [&] {
        const auto done = py::caught([&] {
          py::with(connection.call("cursor"), work);
          connection.call("commit");
        });
        if (done.ok()) return;
        connection.call("rollback");
        throw done.error();
      },
      [&] { connection.call("close"); });
}

}  // namespace kelvra::collection_storage
