#pragma once

#include <exception>
#include <span>
#include <string_view>
#include <utility>

#include "core/log.h"
#include "web/web_errors.h"

namespace quennath::menus::detail {

/// What the web client's failures mean to one operation of the menu session.
template <class Outcome>
struct FailureMap {
  /// The refusal codes that the operation names.
  std::span<const std::pair<std::string_view, Outcome>> Codes;
  /// The warning for any other code, which follows it: "the web server refused ... with ".
  std::string_view Refused;
  Outcome Unreachable;
  Outcome Unreadable;
};

/// The outcome of `failure`, logging what the operation does not name. Anything other than the
/// web client's three failures is thrown on.
template <class Outcome>
Outcome OutcomeOf(const std::exception_ptr& failure, const FailureMap<Outcome>& map) {
  try {
    std::rethrow_exception(failure);
  } catch (const web::WebRefusedException& refused) {
    for (const auto& [code, outcome] : map.Codes) {
      if (refused.Code() == code) return outcome;
    }
    log::Warning("{}{}", map.Refused, refused.Code());
    return map.Unreadable;
  } catch (const web::WebUnreachableException&) {
    return map.Unreachable;
  } catch (const web::WebProtocolException& unreadable) {
    log::Warning("{}", unreadable.what());
    return map.Unreadable;
  }
}

}  // namespace quennath::menus::detail
