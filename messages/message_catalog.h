// Every message the two programs can print, in Japanese, the kit's own
// language, and in English, side by side.
//
// The programs print their Japanese text; where the user's language is not
// Japanese, the console looks each text up here by its Japanese bytes and
// prints the English one in its place. A Japanese text is looked up whole,
// exactly as the program passes it (a format, a usage text, a piece of a
// line printed on its own).
#pragma once

#include <cstddef>

struct CatalogEntry {
    const char* japanese;  // code page 932, as the programs print it
    const char* english;   // ASCII; the same conversions, in the same order
};

// The whole catalog, in the order the programs print: loadconv, its readers
// and passes, the S-record writer, then flashpack by stage.
extern const CatalogEntry MESSAGE_CATALOG[];
extern const std::size_t MESSAGE_CATALOG_SIZE;

// The English text of one of the programs' texts, or the text itself when
// the catalog has none (plain ASCII such as " %-3d : %c ").
const char* english_for(const char* japanese);
