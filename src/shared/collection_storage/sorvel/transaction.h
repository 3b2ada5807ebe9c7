// One transaction on a connection of its own.
#pragma once

#include "extension/py.h"

namespace kelvra::collection_storage {

// Runs `work` with a cursor of the connection, closes the cursor and commits. An Exception rolls
// back and goes on unchanged; when the rollback fails too, its error goes on, caused by the first.
// The connection is closed on every way out, also for an error that is no Exception.
template <class Work>
void in_transaction(const py::Object& connection, Work work) {
  py::finally(
      [&] {
        const auto done = py::caught([&] {
          py::with(connection.call("cursor"), work);
          connection.call("commit");
        });
        if (done.ok()) return;
        const auto rolled_back = py::caught([&] { connection.call("rollback"); });
        if (!rolled_back.ok()) throw rolled_back.error().caused_by(done.error());
        throw done.error();
      },
      [&] { connection.call("close"); });
}

}  // namespace kelvra::collection_storage
