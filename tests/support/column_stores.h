// Runs a check once with each routine the adapter's column store has on this
// build and processor, so that every routine is held to the same results (the
// one picked for this processor is used again afterwards).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "pc/column_store.h"

namespace syn::test {

template <typename Check>
void WithEachColumnStore(Check check) {
  struct Restore {
    column_store::Routine before;
    ~Restore() { column_store::Use(before); }
  } restore{column_store::Use(column_store::Available().front())};
  for (const column_store::Routine routine : column_store::Available()) {
    SCOPED_TRACE(std::string("column store: ") + column_store::RoutineName(routine));
    column_store::Use(routine);
    check();
    if (::testing::Test::HasFatalFailure()) return;
  }
}

}  // namespace syn::test
