// The table of `compare --vs` as Markdown, for a forum post: its title, the
// table (figures/markdown_table.h) with the enemies' armour class, hit
// points and weights above the set-ups' rows and the best of each column in
// bold, then with weights the line naming the set-up best for the mix, as
// the text says them (compare/versus_text_output.h).
#pragma once

#include <string>

#include "compare/versus_table.h"

std::string versusMarkdown(const VersusTable& table);
