/*
 * Reads a news post from the outside in: ReadNewsPost passes its sections to ReadSection, which
 * passes its groups to ReadGroup.
 */
#include "web/news_post.h"

#include "web/web_json.h"

namespace quennath::web {
namespace {

NewsGroup ReadGroup(const json::Value& element) {
  return {.Name = WebJson::Text(element, "name"), .Notes = WebJson::Texts(element, "notes")};
}

NewsSection ReadSection(const json::Value& element) {
  return {.Label = WebJson::Text(element, "label"),
          .Groups = WebJson::List(WebJson::Field(element, "groups"), &ReadGroup)};
}

}  // namespace

// The key "notes" occurs at two depths, in the post and in each group; the two are kept in
// separate lists.
NewsPost ReadNewsPost(const json::Value& element) {
  return {.Id = WebJson::Text(element, "id"),
          .Lang = WebJson::Text(element, "lang"),
          .Title = WebJson::Text(element, "title"),
          .Body = WebJson::Text(element, "body"),
          .Notes = WebJson::Texts(element, "notes"),
          .Sections = WebJson::List(WebJson::Field(element, "sections"), &ReadSection)};
}

}  // namespace quennath::web
