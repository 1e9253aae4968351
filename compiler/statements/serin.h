// SERIN: characters received on a pin named in the statement.
// compile_serin is declared in statements.h.
#pragma once
