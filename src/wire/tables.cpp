// The one place where the tables of the wire model are compiled.

#include "wire/record/compile_tables.h"

#include "wire/boundary_messages.h"
#include "wire/server_messages.h"
#include "wire/session_messages.h"
