// The Japanese texts of the programs' code, read from their sources.
#pragma once

#include <map>
#include <set>
#include <string>

// Every string literal of the programs' code that holds a character outside
// ASCII, as UTF-8 (the sources' own encoding), with the source files that
// hold it (relative to the source tree, "converter/elf_reader.cpp"). The
// literals are read as the compiler reads them: adjacent ones joined,
// comments left out.
std::map<std::string, std::set<std::string>> japanese_texts_in_sources();
