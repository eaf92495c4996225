#pragma once

#include "core/errors.h"

namespace quennath {

/// The program did not do, or did not let the `Driver` do, what was expected of it.
class DriverError : public Error {
 public:
  using Error::Error;
};

}  // namespace quennath
