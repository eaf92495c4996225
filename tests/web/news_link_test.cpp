/*
 * Checks how the latest news post is asked for and read: the language in the query, the nested
 * post, and what each status means. The requests carry no session. The status is decided first:
 * 200 is read as a post, 404 means there is none, and the other statuses tried are protocol
 * errors, even when their body holds an error code.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/http.h"
#include "web/news_link.h"
#include "web/web_errors.h"
#include "web_server.h"

namespace quennath::web {
namespace {

// Notes occur at two depths, on the post and inside a group, so reading one in place of the other
// would show.
constexpr std::string_view kPost =
    R"({"id":"p7","lang":"en","title":"Season two","body":"It begins.","notes":["Thanks"],)"
    R"("sections":[{"label":"Cards","groups":[{"name":"New","notes":["Ember Drake","Tide"]}]}]})";

class News : public testing::Test {
 protected:
  // The server must be declared before `news`: members are initialised in that order, and `news`
  // takes the server's URL.
  WebServer server;
  NewsLink news{MakeHttpTransport(), server.Url()};
};

TEST_F(News, AsksForTheLatestPostInTheLanguageGiven) {
  // No language and an empty one both leave the query out, so `?lang=` is never sent bare. A space
  // is escaped as `%20`, while the hyphen stays.
  const std::pair<std::optional<std::string>, std::string> cases[] = {
      {std::nullopt, "/api/news/latest"},
      {"", "/api/news/latest"},
      {"pt-BR", "/api/news/latest?lang=pt-BR"},
      {"a b", "/api/news/latest?lang=a%20b"},
  };
  for (const auto& [language, target] : cases) {
    WebServer each;
    each.Answer(std::string(kPost));
    NewsLink(MakeHttpTransport(), each.Url()).LatestAsync(language).Get();
    const SeenRequest seen = each.Only();
    EXPECT_EQ(seen.Method, "GET");
    EXPECT_EQ(seen.Target, target);
    EXPECT_EQ(seen.Authorization, std::nullopt);
    EXPECT_EQ(seen.Body, "");
  }
}

TEST_F(News, ReadsThePost) {
  server.Answer(std::string(kPost));
  const auto post = news.LatestAsync(std::nullopt).Get();
  ASSERT_TRUE(post);
  EXPECT_EQ(post->Id, "p7");
  EXPECT_EQ(post->Lang, "en");
  EXPECT_EQ(post->Title, "Season two");
  EXPECT_EQ(post->Body, "It begins.");
  EXPECT_EQ(post->Notes.ToVector(), std::vector<std::string>{"Thanks"});
  ASSERT_EQ(post->Sections.size(), 1u);
  EXPECT_EQ(post->Sections[0].Label, "Cards");
  ASSERT_EQ(post->Sections[0].Groups.size(), 1u);
  EXPECT_EQ(post->Sections[0].Groups[0].Name, "New");
  EXPECT_EQ(post->Sections[0].Groups[0].Notes.ToVector(),
            (std::vector<std::string>{"Ember Drake", "Tide"}));

  server.Answer(R"({"id":"p","lang":"en","title":"t","body":"b","notes":[],"sections":[]})");
  EXPECT_TRUE(news.LatestAsync(std::nullopt).Get()->Sections.empty());
}

TEST_F(News, NoPostIsA404WhateverItsBody) {
  // The body is a complete post, which proves the status alone decides.
  server.Answer(Reply{.Status = 404, .Body = std::string(kPost)});
  EXPECT_EQ(news.LatestAsync("fr").Get(), std::nullopt);
}

TEST_F(News, EveryOtherStatusIsADisagreementNeverARefusal) {
  // A 204 is a success for `WebLink::SendAsync`, but here it brings no post and is refused. The
  // 500 has a code in its body and still does not become a `WebRefusedException`.
  for (const auto& reply :
       {Reply{.Status = 204, .Body = ""}, Reply{.Status = 500, .Body = R"({"error":"down"})"}}) {
    server.Answer(reply);
    // The sentence names the path without its query, though `pt-BR` was asked for.
    EXPECT_EQ(SentenceOf<WebProtocolException>(news.LatestAsync("pt-BR")),
              "the website answered " + std::to_string(reply.Status) +
                  " to `GET /api/news/latest`, where contract C-NEWS answers 200 or 404");
  }
}

TEST_F(News, RefusesAPostOfAnotherShape) {
  server.Answer(R"({"id":"p","title":"t","body":"b","notes":[],"sections":[]})");
  EXPECT_EQ(SentenceOf<WebProtocolException>(news.LatestAsync(std::nullopt)),
            "the web server's answer carries no `lang`, which `docs/WEB_SERVER.md` §10 says one "
            "of these answers carries. What it did carry: id, title, body, notes, sections");
  // A null in a list of strings is refused, not skipped or read as an empty string.
  server.Answer(R"({"id":"p","lang":"en","title":"t","body":"b","notes":[null],"sections":[]})");
  EXPECT_EQ(SentenceOf<WebProtocolException>(news.LatestAsync(std::nullopt)),
            "the web server answered a null inside `notes`, where the contract carries strings");
}

}  // namespace
}  // namespace quennath::web
