// Whether the user's locale speaks UTF-8, which decides how glyphs are sent
// to a terminal and how typed bytes are read.
#pragma once

// Asks the locale of the environment without leaving it in force; a locale
// that is not installed here (common over ssh and in containers) is told by
// its name.
bool localeIsUtf8();
