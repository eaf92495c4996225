// The one place where the tables of this room's records are compiled.

#include "wire/record/compile_tables.h"

#include "web/account_answers.h"
#include "web/duel_answers.h"
#include "web/matchmaking_answers.h"
#include "web/news_post.h"
#include "web/player_answers.h"
