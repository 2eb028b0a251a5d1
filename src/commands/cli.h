// CLI11 for the subcommands, without the standard streams' start-up cost.
//
// With g++ before 13, every file that includes <iostream> (as CLI11's
// headers do) starts the standard streams and the classic locale before
// main: a quarter of an empty program's start-up, paid by every dialogue
// that never parses a subcommand. Here <iostream> is only declared: the
// streams are started by `startStandardStreams` when a subcommand is parsed.
#pragma once

#include <ios>
#include <istream>
#include <ostream>

#if defined(__GLIBCXX__) && !defined(_GLIBCXX_IOSTREAM)
#define _GLIBCXX_IOSTREAM 1
namespace std {
extern istream cin;
extern ostream cout;
extern ostream cerr;
extern ostream clog;
extern wistream wcin;
extern wostream wcout;
extern wostream wcerr;
extern wostream wclog;
}  // namespace std
#endif

#include <CLI/CLI.hpp>

// Makes std::cout and the other standard streams ready for CLI11; call
// before the first CLI::App is made.
inline void startStandardStreams() { static const std::ios_base::Init streams; }
