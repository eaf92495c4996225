/*
 * Builds the one-line JSON form of a letter, with HTML escaping off and the code member left out
 * altogether when the letter carries none.
 */
#include "sandbox/web/mail.h"

#include "core/json_writer.h"

namespace quennath::sandbox {

std::string Printed(const Mail& mail) {
  json::Writer writer({.EscapeForHtml = false});
  writer.BeginObject().Name("mail").BeginObject();
  writer.Name("to").String(mail.To).Name("subject").String(mail.Subject);
  writer.Name("body").String(mail.Body);
  if (mail.Code) writer.Name("code").String(*mail.Code);
  writer.EndObject().EndObject();
  return writer.Take();
}

}  // namespace quennath::sandbox
