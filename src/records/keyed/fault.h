// Inside the handler an error is thrown, since almost every step reads bytes that may be damaged. `attempt`
// turns it back into a status before it leaves this folder.
#pragma once

#include <new>
#include <type_traits>

#include "records/errors.h"

namespace sw::records::keyed {

struct Fault {
  Status status;
};

inline void require(bool condition, Status otherwise) {
  if (!condition) [[unlikely]] {
    throw Fault{otherwise};
  }
}

/// The status that `steps` give, or the fault that stops them.
template <class Steps>
[[nodiscard]] Status attempt(Steps steps) {
  try {
    if constexpr (std::is_void_v<decltype(steps())>) {
      steps();
      return Status::ok;
    } else {
      return steps();
    }
  } catch (const Fault& fault) {
    return fault.status;
  } catch (const std::bad_alloc&) {
    return Status::reported;
  }
}

}  // namespace sw::records::keyed
