#pragma once

#include <string>

#include "core/json.h"
#include "wire/record/declare.h"

namespace quennath::web {

QUENNATH_RECORD(NewsGroup,
    (std::string, Name),
    (wire::List<std::string>, Notes));

QUENNATH_RECORD(NewsSection,
    (std::string, Label),
    (wire::List<NewsGroup>, Groups));

/// The website's latest post. It is shown as the body, then each section (its label, then each
/// group's name and notes), then the post's own notes.
QUENNATH_RECORD(NewsPost,
    (std::string, Id),
    (std::string, Lang),
    (std::string, Title),
    (std::string, Body),  // the opening paragraph
    (wire::List<std::string>, Notes),
    (wire::List<NewsSection>, Sections));

NewsPost ReadNewsPost(const json::Value& element);

}  // namespace quennath::web
