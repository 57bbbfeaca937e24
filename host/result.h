// How every host service reports: the value it gives, or why it could not
// give one. One convention for the files, the results file, the folders and
// the program's place, on every host.
#pragma once
#include <string>
#include <utility>
#include <variant>

namespace syn {

// Why a host service failed.
struct HostError {
  int code = 0;         // the host's error number (errno), 0 when none applies
  std::string message;  // what went wrong, in words naming the file or folder
                        // (DataFile's: the reason alone, shown by its caller beside the name)
};

// The value of a service that worked, or its HostError.
template <class T>
class [[nodiscard]] HostResult {
 public:
  HostResult(T value) : outcome_(std::move(value)) {}          // NOLINT: a value converts
  HostResult(HostError error) : outcome_(std::move(error)) {}  // NOLINT: so does an error

  bool ok() const { return outcome_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // Only when ok().
  const T& value() const& { return std::get<0>(outcome_); }
  T& value() & { return std::get<0>(outcome_); }
  T&& value() && { return std::get<0>(std::move(outcome_)); }
  // Only when !ok().
  const HostError& error() const { return std::get<1>(outcome_); }

 private:
  std::variant<T, HostError> outcome_;
};

// What a service that gives no value returns: HostDone{} when it worked.
struct HostDone {};
using HostStatus = HostResult<HostDone>;

}  // namespace syn
