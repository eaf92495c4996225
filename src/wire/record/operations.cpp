/*
 * Runs a type's table against a fresh string or JSON writer and returns the finished text, and
 * turns a failed read into its final error.
 */
#include "wire/record/operations.h"

#include <ostream>

#include "core/json.h"
#include "core/json_writer.h"
#include "wire/record/mismatch.h"

namespace quennath::wire::record {

std::string Printed(const Type& type, const void* value) {
  std::string text;
  type.Print(text, value);
  return text;
}

std::ostream& Streamed(std::ostream& stream, const Type& type, const void* value) {
  return stream << Printed(type, value);
}

void ReadRoot(const Type& type, const json::Value& source, void* value) {
  try {
    type.Read(source, value);
  } catch (const Mismatch& mismatch) {
    // The path is empty when the root itself does not fit, so the message then ends in `at $`.
    throw json::JsonError(fmt::format("{} at ${}", mismatch.what(), mismatch.Path()));
  }
}

std::string Written(const Type& type, const void* value) {
  json::Writer writer;
  type.Write(writer, value);
  return writer.Take();
}

}  // namespace quennath::wire::record
