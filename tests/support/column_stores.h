// Runs a check once with each routine the adapter's column store has on this
// build and processor, so that every routine is held to the same results (the
// one picked for this processor is used again afterwards).
#pragma once

#include <gtest/gtest.h>

#include "platform/column_store.h"

namespace syn::test {

inline const char* ColumnStoreName(column_store::Routine routine) {
  switch (routine) {
    case column_store::Routine::kPortable: return "column store: portable 8 x 8";
    case column_store::Routine::kSse2: return "column store: SSE2 16 x 16";
    case column_store::Routine::kVbmi: return "column store: AVX-512 VBMI 16 x 16";
  }
  return "column store: ?";
}

template <typename Check>
void WithEachColumnStore(Check check) {
  struct Restore {
    column_store::Routine before;
    ~Restore() { column_store::Use(before); }
  } restore{column_store::Use(column_store::Available().front())};
  for (const column_store::Routine routine : column_store::Available()) {
    SCOPED_TRACE(ColumnStoreName(routine));
    column_store::Use(routine);
    check();
    if (::testing::Test::HasFatalFailure()) return;
  }
}

}  // namespace syn::test
