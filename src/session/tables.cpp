// The one place where the tables of this room's records are compiled.

#include "wire/boundary_messages.h"
#include "wire/session_messages.h"

#include "wire/record/compile_tables.h"

#include "session/duel_session.h"
#include "session/native/in_process_bot.h"
#include "session/native/in_process_replay.h"
